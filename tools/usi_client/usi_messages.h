#pragma once

#include <optional>
#include <string>
#include <vector>

// The messages of the USI protocol as a GUI writes and reads them: the commands it sends, built
// from values, and the engine's bestmove and info lines read into values. Numbers are read by the
// strict reader (the whole word, within range), so that a malformed number is noticed.

// "position startpos", then " moves ..." with moves and extra (one more move) when there are any.
std::string PositionCommand(const std::vector<std::string>& moves, const std::string& extra = "");
// "setoption name NAME value VALUE".
std::string SetOptionCommand(const std::string& name, const std::string& value);

// What a bestmove line says.
struct BestMove {
    std::string move;    // a move, "resign" or "win"
    std::string ponder;  // the reply it expects when it names one ("ponder MOVE" ends the line)

    bool operator==(const BestMove&) const = default;
};

// "bestmove MOVE [ponder MOVE]"; words past those that do not make "ponder MOVE" are let go.
// Nothing when the line is not a bestmove or names no move.
std::optional<BestMove> ReadBestMove(const std::string& line);

// The score of an info line: centipawns, or plies to mate (negative: the engine is mated).
struct InfoScore {
    bool mate = false;
    long long value = 0;  // 0 for a mate given as "+" or "-" alone, whose sign is in mateSign
    int mateSign = 0;     // +1 or -1 for a mate, 0 for centipawns
    bool lowerBound = false, upperBound = false;

    bool operator==(const InfoScore&) const = default;
};

// What an info line says; what it does not give is left out.
struct InfoLine {
    std::optional<long long> depth, selDepth, multiPv, timeMs, nodes, nps, hashFull;
    std::optional<InfoScore> score;
    std::string currMove;
    std::vector<std::string> pv;
    std::string text;  // after "string", the rest of the line as it stands

    bool operator==(const InfoLine&) const = default;
};

// An info line's fields. Words it does not know are let go; nothing, with the fault in error, when
// the line is not an info line or a field's value is missing or malformed.
std::optional<InfoLine> ReadInfo(const std::string& line, std::string& error);
