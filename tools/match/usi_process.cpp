/*
 * Runs a child program and exchanges text lines with it over two pipes, one into its standard
 * input and one from its standard output. Start must come first: it sets the process id and the
 * pipe ends the other methods use. ReadLine gathers bytes in a buffer and cuts lines from it;
 * ReadUntil and ReadToEnd loop over it under a single deadline. WaitForExit and the destructor
 * both reap the child, with pid showing whether that is still to be done.
 */
#include "tools/match/usi_process.h"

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

// Never negative, since poll would take that as waiting without limit. Fractions are cut: 0.7 ms
// left gives 0.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(left);
}

}  // namespace

UsiProcess::~UsiProcess()
{
    if (input >= 0) close(input);
    // WaitForExit sets pid to -1 after reaping, so a number the system may have reused is not
    // killed here.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (output >= 0) close(output);
}

bool UsiProcess::Start(const std::vector<std::string>& command, std::string& error)
{
    if (command.empty() || command[0].empty()) return error = "no program to start", false;
    const std::string& path = command[0];
    // A closed pipe must fail the write, not end the process.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    // The child keeps just the copies dup2 makes, which lack the close-on-exec flag. Were it to
    // inherit the write end of its own input, it would not see the end of input after CloseInput.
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
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const int status = posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While this copy stayed open, read would not report the end of output when the child exits.
    close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
    // posix_spawnp returns the error number itself. The pipe ends stay in the members for the
    // destructor to close.
    if (status != 0) {
        pid = -1;
        return error = "cannot start " + path + ": " + std::strerror(status), false;
    }
    return true;
}

void UsiProcess::Send(const std::string& line)
{
    const std::string data = line + "\n";
    std::size_t done = 0;
    while (input >= 0 && done < data.size()) {
        // A pipe may take part of the data, so done marks where the next write resumes.
        const ssize_t n = write(input, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += std::size_t(n);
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
    for (;;) {
        // Looked at before the clock, so a line already held is returned even with a timeout of 0.
        // From "a\nb\nc" it returns "a" and keeps "b\nc".
        const std::size_t end = buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        if (ended || output < 0) return std::nullopt;
        pollfd fd{output, POLLIN, 0};
        const int ready = poll(&fd, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = read(output, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
            continue;
        }
        buffer.append(chunk, std::size_t(n));
    }
}

std::optional<std::string> UsiProcess::ReadUntil(const std::string& prefix, Milliseconds timeout,
                                                 std::vector<std::string>* skipped)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::optional<std::string> line = ReadLine(Milliseconds(MillisecondsLeft(deadline)));
        if (!line) return std::nullopt;
        // Searching backwards from position 0 can match only at the line's start.
        if (line->rfind(prefix, 0) == 0) return line;
        if (skipped) skipped->push_back(*line);
    }
}

std::vector<std::string> UsiProcess::ReadToEnd(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::vector<std::string> lines;
    while (std::optional<std::string> line = ReadLine(Milliseconds(MillisecondsLeft(deadline))))
        lines.push_back(*line);
    return lines;
}

int UsiProcess::WaitForExit(Milliseconds timeout)
{
    if (pid <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // A child ended by SIGKILL, signal 9, gives 137.
            return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(Milliseconds(5));  // polling a process, with the bound above
    }
}
