#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/move.h"

// What the players report while they search and when they answer, as values: each protocol
// formats them in its own way (usi_report.h, xboard_notation.h), so that no protocol reads
// another's text back.

// A search value from the side to move at the searched root: centipawns, or a mate.
struct SearchScore {
    enum class Kind { CENTIPAWNS, MATE_WON, MATE_LOST };
    Kind kind = Kind::CENTIPAWNS;
    long long centipawns = 0;
    // With a mate: the plies to the mating move; none when the search proved the result without
    // its distance.
    std::optional<int> matePlies;

    static SearchScore Centipawns(long long value) { return {Kind::CENTIPAWNS, value, {}}; }
    static SearchScore Mate(bool won, std::optional<int> plies)
    {
        return {won ? Kind::MATE_WON : Kind::MATE_LOST, 0, plies};
    }
    bool operator==(const SearchScore&) const = default;
};

// How a reported score bounds the true value: a pondering iteration, or one cut off after a new
// best move, may only have proved a bound.
enum class ScoreBound { EXACT, LOWER, UPPER };

// One completed iteration, or one cut off after a new best move (or, for the mate search, one
// depth).
struct SearchIteration {
    int depth = 0;
    int selDepth = 0;
    long long milliseconds = 0;  // since the go, or the ponder hit
    long long nodes = 0;
    // With several best lines searched: this line's rank among them, from 1; 0 with one line.
    int multiPv = 0;
    // None when no root move was searched to the end; then no line either.
    std::optional<SearchScore> score;
    ScoreBound bound = ScoreBound::EXACT;
    // The root move searched last, when the player tells it.
    std::optional<Move> currentMove;
    std::vector<Move> pv;  // from the position the GUI sees
};

// The speed the protocols report: nodes per second, over at least a millisecond.
inline long long NodesPerSecond(long long nodes, long long milliseconds)
{
    return nodes * 1000 / std::max(milliseconds, 1LL);
}

// The whole search's time and nodes, when the player reports them with its answer.
struct SearchTotals {
    long long milliseconds = 0;
    long long nodes = 0;
};

// The one answer to a go.
struct BestMove {
    Move move = Move::NoMove();    // none: the player resigns
    Move ponder = Move::NoMove();  // the reply it expects, none when it names none
    std::optional<SearchTotals> totals;
};

// The answer to a search for a mate by checks.
struct MateAnswer {
    enum class Outcome { MATE, NO_MATE, TIMEOUT };
    Outcome outcome = Outcome::NO_MATE;
    std::vector<Move> line;  // with MATE: the mating line
};

// Receives a player's reports. Called on the searching threads, and for an answer given while
// stopping, on the thread that stops the search; an implementation serialises what it writes.
class CSearchListener {
public:
    virtual ~CSearchListener() = default;
    virtual void OnIteration(const SearchIteration& iteration) = 0;
    // Exactly one for each go that is not a search for a mate.
    virtual void OnBestMove(const BestMove& answer) = 0;
    // Exactly one for each search for a mate.
    virtual void OnMateAnswer(const MateAnswer& answer) = 0;
    // A remark for whoever reads the engine's output, such as a thread that could not start.
    virtual void OnNote(std::string_view text) = 0;
};
