#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tools/usi_client/engine_lines.h"

using Milliseconds = std::chrono::milliseconds;

// A USI engine in a child process, spoken to through pipes: its standard input and output; its
// standard error goes to ours. Every read has a deadline that holds however the engine writes
// (silent, hung, or pouring out bytes without a newline), so a faulty engine is noticed instead
// of stalling the caller. The engine runs in a process group of its own, ended with it, so that
// what it starts does not outlive it. One thread uses an instance; several may run side by side.
class UsiProcess {
public:
    UsiProcess() = default;
    UsiProcess(const UsiProcess&) = delete;
    UsiProcess& operator=(const UsiProcess&) = delete;
    // Kills the engine if it still runs.
    ~UsiProcess();

    // False, with the reason in error, when the program cannot be started. The command is the
    // program's path followed by its arguments.
    bool Start(const std::vector<std::string>& command, std::string& error);
    bool Start(const std::string& path, std::string& error)
    {
        return Start(std::vector<std::string>{path}, error);
    }
    void Send(const std::string& line);
    // Ends the engine's input, as a GUI that closes does.
    void CloseInput();

    // The next line, or nothing when none came in time or the output has ended. A line too long
    // for EngineLineReader is skipped.
    std::optional<std::string> ReadLine(Milliseconds timeout);
    // Reads until a line that starts with prefix and returns it; the lines before it are added to
    // skipped when it is given (their first 16 MiB). Nothing when no such line came in time.
    std::optional<std::string> ReadUntil(const std::string& prefix, Milliseconds timeout,
                                         std::vector<std::string>* skipped = nullptr);
    // Every line until the output ends (the engine has closed it or exited), within the timeout
    // (the first 16 MiB of them).
    std::vector<std::string> ReadToEnd(Milliseconds timeout);
    bool OutputEnded() const { return ended; }

    // The exit status once the engine has exited, -1 if it has not exited in time (it is then
    // killed), 128 + the signal when a signal ended it. Whatever is left of its process group is
    // killed either way.
    int WaitForExit(Milliseconds timeout);
    // The process's id while it runs, -1 before Start.
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int input = -1;   // the engine's standard input
    int output = -1;  // the engine's standard output
    EngineLineReader reader;
    bool ended = false;

    void KillGroupAndReap();
};
