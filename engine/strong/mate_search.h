#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/strong/strong_position.h"

namespace strong {

// The longest mate looked for, in moves of the mating side (the line has twice as many plies
// less one); it keeps the line well inside the board's stack.
constexpr int MAX_MATE_MOVES = 48;

struct MateResult {
    enum class Outcome {
        MATE,     // line holds a shortest mate against the longest defence
        NO_MATE,  // no sequence of checks mates, however long
        UNKNOWN   // stopped (time, request or node limit) before either was proved
    };
    Outcome outcome = Outcome::UNKNOWN;
    std::vector<SMove> line;
    std::int64_t nodes = 0;
};

// The mate search behind "go mate": an AND/OR search in which the side to move gives check with
// every move, drops included, and the other side tries every legal reply. It deepens by one
// move of the mating side at a time, so the first mate it proves is a shortest one. A line that
// repeats a position is no mate (perpetual check loses for the checking side). Its own table of
// proved and disproved positions is taken at each search. Runs on the calling thread; stop may be
// set from another thread.
class MateSearcher {
public:
    // maxNodes 0: no limit. deadlineNs 0: no deadline, else a steady clock time in nanoseconds.
    MateResult Search(SPosition& position, int maxMoves, std::int64_t maxNodes,
                      std::int64_t deadlineNs);

    std::atomic<bool> stop{false};
    // Called after each completed depth with the moves of the mating side searched so far.
    std::function<void(int moves, std::int64_t nodes)> onDepth;

    static std::int64_t NowNs();

private:
    // A position's results by budget (moves of the mating side still allowed): the attacker
    // wins at every budget from proven on (0: none known) and fails at every budget up to
    // disproven (NEVER: at any budget).
    struct Entry {
        std::uint64_t key = 0;
        std::uint8_t proven = 0;
        std::uint8_t disproven = 0;
    };
    static constexpr std::uint8_t NEVER = 255;

    bool AttackerWins(int budget);
    bool DefenderLoses(int budget);
    bool Repeats() const;
    bool Stopped();
    Entry* Find();
    bool KnownFromTable(int budget, bool& mate);
    void Record(bool wins, int budget, bool horizonHere, bool taintedHere);
    void OrderChecks(MoveList& checks);
    void OrderEvasions(MoveList& evasions) const;
    int Fastest(bool attackerToMove, int budget);
    bool ExtractLine(int budget, std::vector<SMove>& line);

    SPosition* pos = nullptr;
    std::vector<Entry> table;
    std::int64_t nodes = 0;
    std::int64_t nodeLimit = 0;
    std::int64_t deadline = 0;
    bool aborted = false;
    // Whether a failure met the budget's end (a longer budget might win) or a repetition (a
    // result of the line, not of the position alone).
    bool horizon = false;
    bool tainted = false;
};

}  // namespace strong
