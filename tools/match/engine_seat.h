#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rules/position.h"
#include "tools/match/match_clock.h"
#include "tools/match/game_end.h"
#include "tools/usi_client/usi_client.h"

// Looks at an engine's answer to one go: the lines before its bestmove, the bestmove line and the
// position it was asked about. An error it returns is recorded as a fault of the game; it does
// not decide the game.
using AnswerCheck = std::function<std::string(const std::vector<std::string>& lines,
                                              const std::string& bestmove, const Position&)>;

// One USI engine as a game starts it afresh.
struct EngineSpec {
    std::string name;
    std::vector<std::string> command;  // the program and its arguments
    std::vector<std::string> setup;    // lines sent after usiok, before isready ("setoption ...")
    bool ponder = false;  // goes on with "go ponder" after each bestmove that names a reply
    std::int64_t timeMarginMs = 0;  // time past its clock it may use before it loses on time
    std::int64_t moveTimeMs = 0;    // its own fixed time per move (time odds); 0: the match's
    AnswerCheck check;              // optional
};

// The game's bound on every read from its engines: none waits past the game's start plus the
// watchdog's time.
class Watchdog {
public:
    explicit Watchdog(Milliseconds limit) : deadline(std::chrono::steady_clock::now() + limit) {}
    // wanted, or what is left before the deadline when that is less; never below zero.
    Milliseconds Within(Milliseconds wanted) const;

private:
    std::chrono::steady_clock::time_point deadline;
};

// The faults of one game, of any kind, as they are found; the first is the game's.
class FaultLog {
public:
    void Note(const std::string& why)
    {
        if (first.empty()) first = why;
    }
    const std::string& First() const { return first; }

private:
    std::string first;
};

// A loss by an engine's own fault: how it ends the game, and the details.
struct Forfeit {
    GameEnd end = GameEnd::TIME_LOSS;
    std::string why;
};

// An engine's answer to its turn, in time.
struct TurnAnswer {
    std::string line;              // the bestmove line
    std::optional<BestMove> best;  // nothing when the line names no move
    std::int64_t usedMs = 0;
};

// One side of a game: its engine's process, started afresh for the game, and the protocol around
// it: the handshake, each turn's go (or ponderhit) and its bestmove within the clock, the ponder
// search between turns, and a clean end (every go answered once, the output closed, exit status
// 0). The faults that do not decide the game go to the game's FaultLog. The game's thread uses it.
class EngineSeat {
public:
    EngineSeat(const EngineSpec& engine, int seatSide, const Watchdog& gameWatchdog,
               FaultLog& gameFaults)
        : spec(engine),
          side(seatSide),
          faults(gameFaults),
          client([&gameWatchdog](Milliseconds wanted) { return gameWatchdog.Within(wanted); })
    {
    }

    const EngineSpec& Spec() const { return spec; }
    // False, with the reason in error, when the program cannot be started.
    bool Start(std::string& error);
    // usi, the setup lines, isready and usinewgame; a forfeit when usiok or readyok does not come.
    std::optional<Forfeit> Handshake();

    // The engine's move in position, reached by line (its moves from the start position). A ponder
    // search on the last move of line becomes the turn's search (ponderhit); one on another move
    // is stopped and its answer read first. A forfeit when the engine crashes, or does not answer
    // within its clock and margin.
    std::variant<TurnAnswer, Forfeit> Turn(const std::vector<std::string>& line,
                                           const Position& position, const MatchClock& clock);
    // Starts a ponder search on reply, the opponent's move the engine expects after line, which
    // leads to afterReply.
    void Ponder(const std::vector<std::string>& line, const std::string& reply,
                const Position& afterReply, const MatchClock& clock);

    // Ends a ponder search, if any, then tells the engine the game is over (result: "win", "lose"
    // or "draw") and to quit. forfeited: it has lost by a fault of its own, and its answers are
    // no longer asked for.
    void Leave(const std::string& result, bool forfeited);
    // Waits for the engine to end, and records as faults what was not clean about it. One that
    // forfeited is only made to end.
    void Close(bool forfeited);

    int PonderHits() const { return ponderHits; }
    int PonderMisses() const { return ponderMisses; }
    // The closest the engine came to losing on time, -1 before its first move.
    std::int64_t LeastTimeLeftMs() const { return leastTimeLeftMs; }

private:
    const EngineSpec& spec;
    const int side;
    FaultLog& faults;
    UsiClient client;  // every read bounded by the game's watchdog
    bool pondering = false;
    std::string expected;     // the reply it ponders on
    Position ponderPosition;  // the position after that reply
    int gos = 0, answers = 0;
    int ponderHits = 0, ponderMisses = 0;
    std::int64_t leastTimeLeftMs = -1;

    // Stops the search and reads its answer.
    std::optional<EngineAnswer> Stop();
    // An engine that stays silent: it crashed when its output has ended, else it is out of time.
    Forfeit Silent(const std::string& why) const;
    void Check(const EngineAnswer& answer, const Position& about);
};
