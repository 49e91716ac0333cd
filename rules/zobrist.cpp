#include "rules/zobrist.h"

#include <random>

std::uint64_t squareKeys[BOARD_SIZE][8][32];
std::uint64_t handKeys[HAND_CODES][HASHED_HAND_COUNTS];
std::uint64_t sideKey;

namespace {

// The one generator of the process; std::mt19937's default seed is 5489 and it initialises the
// state with the reference recurrence. Constructed on the first request for a number.
std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

// A key takes two outputs: the first is the high half, the second the low half.
std::uint64_t NextKey()
{
    const std::uint64_t high = Generator()();
    const std::uint64_t low = Generator()();
    return high << 32 | low;
}

}  // namespace

void DrawZobristKeys()
{
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            squareKeys[x][y][0] = 0;
            squareKeys[x][y][1] = 0;
            for (int code = 2; code < 32; ++code) squareKeys[x][y][code] = NextKey();
        }
    for (int code = 0; code < HAND_CODES; ++code) {
        handKeys[code][0] = 0;
        for (int count = 1; count < HASHED_HAND_COUNTS; ++count) handKeys[code][count] = NextKey();
    }
    sideKey = NextKey();
}

std::uint64_t FullHash(const BoardCodes& codes, const HandCounts& hands)
{
    std::uint64_t h = 0;
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = codes[x][y];
            if (unsigned(code) < 32u) h ^= squareKeys[x][y][code];
        }
    for (int code = 0; code < HAND_CODES; ++code)
        if (hands[code] > 0) h ^= HandKey(code, hands[code]);
    return h;
}
