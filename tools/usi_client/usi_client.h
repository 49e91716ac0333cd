#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/usi_client/usi_messages.h"
#include "tools/usi_client/usi_process.h"

// An engine's answer to one go: the bestmove and the lines before it, read into values too.
struct EngineAnswer {
    std::string line;                // the bestmove line as it came
    std::optional<BestMove> best;    // nothing when the line names no move
    std::vector<std::string> lines;  // the lines before it (their first 16 MiB)
    // The info lines among them read into values; those that do not read are left out.
    std::vector<InfoLine> infos;
};

// The conversation a GUI holds with one USI engine in a child process: the handshake, new games,
// positions from the start, go, ponderhit and stop, and the answers read into values. Every read
// waits at most the time the caller gives, cut by the bound given at construction (a game's
// watchdog, say). One thread uses an instance.
class UsiClient {
public:
    // The most a read may wait when it is asked to wait so long.
    using ReadBound = std::function<Milliseconds(Milliseconds wanted)>;
    explicit UsiClient(ReadBound readBound = nullptr) : bound(std::move(readBound)) {}

    // False, with the reason in error, when the program cannot be started.
    bool Start(const std::vector<std::string>& command, std::string& error)
    {
        return process.Start(command, error);
    }
    // usi, then the setup lines ("setoption ...") after usiok, then isready: empty once readyok
    // has come, else what did not come ("no usiok", "no readyok").
    std::string Handshake(const std::vector<std::string>& setup, Milliseconds wait);
    void NewGame() { process.Send("usinewgame"); }
    // isready; whether readyok came in time.
    bool Ready(Milliseconds wait);
    // The position reached by moves from the start, and extra (one more move) when given.
    void SetPosition(const std::vector<std::string>& moves, const std::string& extra = "")
    {
        process.Send(PositionCommand(moves, extra));
    }
    // "go " and the words of the search: "movetime 200", "ponder btime ...", "nodes 1000".
    void Go(const std::string& search) { process.Send("go " + search); }
    void PonderHit() { process.Send("ponderhit"); }
    void Stop() { process.Send("stop"); }
    // The answer to the last go, once its bestmove has come; nothing when none came in time.
    std::optional<EngineAnswer> ReadAnswer(Milliseconds wait);
    // "gameover RESULT" (win, lose or draw), then "quit".
    void Leave(const std::string& result);
    void Quit() { process.Send("quit"); }

    // The engine's ending, as UsiProcess sees it.
    std::vector<std::string> ReadToEnd(Milliseconds wait)
    {
        return process.ReadToEnd(Bounded(wait));
    }
    bool OutputEnded() const { return process.OutputEnded(); }
    void CloseInput() { process.CloseInput(); }
    int WaitForExit(Milliseconds wait) { return process.WaitForExit(Bounded(wait)); }

private:
    UsiProcess process;
    ReadBound bound;

    Milliseconds Bounded(Milliseconds wanted) const { return bound ? bound(wanted) : wanted; }
};
