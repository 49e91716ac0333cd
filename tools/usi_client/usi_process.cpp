#include "tools/usi_client/usi_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a line may wait for room in the engine's full input pipe.
constexpr Milliseconds UNREAD_INPUT_WAIT(5000);
// The most of an engine's lines that one read keeps for its caller; an engine that writes more
// before its answer has the rest read and let go.
constexpr std::size_t MAX_KEPT_BYTES = 16 << 20;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(left);
}

}  // namespace

UsiProcess::~UsiProcess()
{
    if (input >= 0) close(input);
    if (pid > 0) KillGroupAndReap();
    if (output >= 0) close(output);
}

// The group's id is the engine's pid, which stays taken until the engine is reaped: the group is
// killed first, so the signal cannot reach a stranger that got the number since.
void UsiProcess::KillGroupAndReap()
{
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool UsiProcess::Start(const std::vector<std::string>& command, std::string& error)
{
    if (command.empty() || command[0].empty()) return error = "no program to start", false;
    const std::string& path = command[0];
    // A closed pipe must fail the write, not end the process.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return error = std::strerror(errno), false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return error = std::strerror(errno), false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, named by its pid
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int status =
        posix_spawnp(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(toChild[0]);
    close(fromChild[1]);
    input = toChild[1];
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);
    output = fromChild[0];
    if (status != 0) {
        pid = -1;
        return error = "cannot start " + path + ": " + std::strerror(status), false;
    }
    return true;
}

void UsiProcess::Send(const std::string& line)
{
    // The pipe does not block: an engine that stops reading its input cannot stall the caller;
    // when it has not taken the line in a while, its input is closed.
    const std::string data = line + "\n";
    std::size_t done = 0;
    while (input >= 0 && done < data.size()) {
        const ssize_t n = write(input, data.data() + done, data.size() - done);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        pollfd fd{input, POLLOUT, 0};
        if (n < 0 && errno == EAGAIN && poll(&fd, 1, int(UNREAD_INPUT_WAIT.count())) > 0) continue;
        CloseInput();
    }
}

void UsiProcess::CloseInput()
{
    if (input >= 0) close(input);
    input = -1;
}

std::optional<std::string> UsiProcess::ReadLine(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    bool waited = false;
    for (;;) {
        if (std::optional<std::string> line = reader.NextLine()) return line;
        if (ended || output < 0) return std::nullopt;
        // Bytes that keep coming without a newline do not extend the wait: past the deadline
        // the read ends whether or not the pipe has more.
        const int left = MillisecondsLeft(deadline);
        if (waited && left == 0) return std::nullopt;
        waited = true;
        pollfd fd{output, POLLIN, 0};
        const int ready = poll(&fd, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[65536];
        const ssize_t n = read(output, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
            continue;
        }
        reader.Append(std::string_view(chunk, std::size_t(n)));
    }
}

std::optional<std::string> UsiProcess::ReadUntil(const std::string& prefix, Milliseconds timeout,
                                                 std::vector<std::string>* skipped)
{
    const auto deadline = Clock::now() + timeout;
    std::size_t kept = 0;
    for (;;) {
        std::optional<std::string> line = ReadLine(Milliseconds(MillisecondsLeft(deadline)));
        if (!line) return std::nullopt;
        if (line->rfind(prefix, 0) == 0) return line;
        if (skipped && (kept += line->size()) <= MAX_KEPT_BYTES) skipped->push_back(*line);
        // Lines that keep coming do not extend the wait either.
        if (Clock::now() >= deadline) return std::nullopt;
    }
}

std::vector<std::string> UsiProcess::ReadToEnd(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::vector<std::string> lines;
    std::size_t kept = 0;
    while (std::optional<std::string> line = ReadLine(Milliseconds(MillisecondsLeft(deadline)))) {
        if ((kept += line->size()) <= MAX_KEPT_BYTES) lines.push_back(*line);
        if (Clock::now() >= deadline) break;
    }
    return lines;
}

int UsiProcess::WaitForExit(Milliseconds timeout)
{
    if (pid <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Looked at, not yet reaped: the group keeps its id until its leftovers are killed.
        siginfo_t info{};
        const int seen = waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (seen == 0 && info.si_pid == pid) {
            KillGroupAndReap();
            if (info.si_code == CLD_EXITED) return info.si_status;
            return info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED ? 128 + info.si_status
                                                                            : -1;
        }
        if (seen != 0 && errno != EINTR) break;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(Milliseconds(5));  // polling a process, with the bound above
    }
    KillGroupAndReap();
    return -1;
}
