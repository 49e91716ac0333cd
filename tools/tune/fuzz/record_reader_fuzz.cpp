#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tune/game_records.h"
#include "tools/tune/texel.h"

// One input is a record file: its games are read, and those it keeps are turned into training
// positions as hadrik-tune turns them, capture searches and all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<RecordedGame> games;
    std::vector<std::string> warnings;
    std::string error;
    if (!ReadRecordedGames(in, games, warnings, error)) return 0;
    for (const RecordedGame& game : games) {
        std::vector<Position> positions;
        // The reader keeps only games whose moves are legal.
        if (!GamePositions(game.moves, positions, error)) __builtin_trap();
    }
    TrainingPositions(games, 0);
    return 0;
}
