#pragma once

#include <istream>
#include <string>
#include <vector>

// One game of a hadrik-match record file: its opening and played moves in USI notation and its
// result from sente's view (1 won, 0 lost, 0.5 drawn).
struct RecordedGame {
    std::vector<std::string> moves;  // the opening's moves, then the played ones
    double senteScore = 0.5;
};

// Reads every game of a record file that ended without a fault. Fails with a message naming the
// line when the file is not a record file.
bool ReadRecordedGames(std::istream& in, std::vector<RecordedGame>& games, std::string& error);
