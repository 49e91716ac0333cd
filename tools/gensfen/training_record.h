#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <vector>

#include "rules/position.h"

// One position of the training data, as the generator writes it: RECORD_BYTES bytes, the
// layout in docs/nnue.md (board codes by square 5 * rank + file, hands, side to move, the game's
// result and the search's value for the side to move, the game ply). Files of records simply
// concatenate.
constexpr std::size_t RECORD_BYTES = 36;

struct TrainingRecord {
    std::array<std::uint8_t, 25> board{};     // piece codes, 0 for an empty square
    std::array<std::uint8_t, 2 * 5> hands{};  // [side * 5 + type - FU]
    std::uint8_t sideToMove = SENTE;
    std::int8_t result = 0;  // for the side to move: 1 won, 0 drawn, -1 lost
    std::int16_t value = 0;  // the search's, in centipawns for the side to move
    std::uint16_t ply = 0;
};

TrainingRecord RecordOf(const Position& position, int value, int ply);
std::array<std::uint8_t, RECORD_BYTES> Encode(const TrainingRecord& record);
// False when the bytes hold no record (a piece code, count, side or result out of range).
bool Decode(const std::uint8_t* bytes, TrainingRecord& record);
// Reads every record of a stream; false with the record's index when one is bad or cut short.
bool ReadRecords(std::istream& in, std::vector<TrainingRecord>& records, std::string& error);
