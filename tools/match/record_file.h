#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/match/game_end.h"

// The record file of a match holds its games in a PGN-like form, each as tags, a blank line, its
// moves numbered by full moves and closed by the result, and a blank line:
//   [Game "1"] [Sente "NAME"] [Gote "NAME"] [TimeControl "movetime 200 ms"] [Opening "MOVES"]
//   [Result "1-0"] [Termination "gote mated"], and [Fault "..."] when the referee found one.
// hadrik-match writes it; hadrik-tune learns from the games it reads back.

// One game of a record file.
struct RecordEntry {
    std::string number;                // the game's number in its match
    std::string sente, gote;           // the engines' names
    std::string timeControl;           // as the match describes it
    std::vector<std::string> opening;  // the moves given to both engines before the game
    std::vector<std::string> moves;    // the moves the engines played
    Outcome outcome = Outcome::DRAW;
    std::optional<GameEnd> end;  // nothing when the record names no end the match gives
    std::string fault;           // the referee's first fault; empty when the game was sound

    bool operator==(const RecordEntry&) const = default;
};

void WriteRecordEntry(const RecordEntry& entry, std::ostream& out);

// A game as the reader found it, whole or not.
struct ReadEntry {
    RecordEntry entry;
    int line = 0;  // where its [Game] tag stands
    // Why its result cannot be trusted: no [Result] or an unknown one, cut off before the result
    // that ends its moves, or moves that end with another result than the tag's. Empty when whole.
    std::string problem;
};

// The longest line a record file may have, far past any the match writes (a fault quotes at most
// one engine line, which its reader bounds at 64 KiB): a file without newlines is refused at once.
constexpr std::size_t MAX_RECORD_LINE_BYTES = 256 * 1024;

// Reads every game of a record file, those with a problem included. False, with error naming the
// line, when the file is not a record file: it has a line that belongs to no game, or one past
// MAX_RECORD_LINE_BYTES.
bool ReadRecordFile(std::istream& in, std::vector<ReadEntry>& entries, std::string& error);
