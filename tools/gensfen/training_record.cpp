/*
 * Turns a rules position into a training record, and a record into its bytes and back. Encode and
 * Decode place each field byte by byte, the low byte first, so the files depend neither on the
 * machine's byte order nor on the struct's padding. The two must change together.
 */
#include "tools/gensfen/training_record.h"

#include <algorithm>
#include <string>

TrainingRecord RecordOf(const Position& position, int value, int ply)
{
    BoardCodes codes;
    HandCounts hands;
    position.GetBoard(codes, hands);
    TrainingRecord r;
    // File x = 2 and rank y = 3 land on square 17. Codes below FIRST_PIECE_CODE become 0.
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y)
            r.board[5 * y + x] = std::uint8_t(codes[x][y] >= FIRST_PIECE_CODE ? codes[x][y] : 0);
    // Counts are cut at 15 because Encode packs each into four bits.
    for (int side = 0; side < 2; ++side)
        for (int type = FU; type <= KI; ++type)
            r.hands[side * 5 + type - FU] =
                std::uint8_t(std::min(hands[PieceCode(type, side)], 15));
    r.sideToMove = std::uint8_t(position.SideToMove());
    // Clamped first, since a value such as 40000 would wrap to a negative number in 16 bits.
    r.value = std::int16_t(std::clamp(value, -32000, 32000));
    r.ply = std::uint16_t(std::clamp(ply, 0, 65535));
    return r;
}

std::array<std::uint8_t, RECORD_BYTES> Encode(const TrainingRecord& r)
{
    std::array<std::uint8_t, RECORD_BYTES> bytes{};
    std::copy(r.board.begin(), r.board.end(), bytes.begin());
    // Side 0's count takes the low four bits and side 1's the high four: 2 and 1 give 0x12.
    for (int type = 0; type < 5; ++type)
        bytes[25 + type] = std::uint8_t(r.hands[type] | r.hands[5 + type] << 4);
    bytes[30] = r.sideToMove;
    bytes[31] = std::uint8_t(r.result);
    bytes[32] = std::uint8_t(std::uint16_t(r.value) & 0xFF);
    bytes[33] = std::uint8_t(std::uint16_t(r.value) >> 8);
    bytes[34] = std::uint8_t(r.ply & 0xFF);
    bytes[35] = std::uint8_t(r.ply >> 8);
    return bytes;
}

// r is filled while the checks run, so after false it may be partly overwritten.
bool Decode(const std::uint8_t* bytes, TrainingRecord& r)
{
    for (int s = 0; s < 25; ++s) {
        if (bytes[s] != 0 && (bytes[s] < FIRST_PIECE_CODE || bytes[s] > MAX_PIECE_CODE))
            return false;
        r.board[s] = bytes[s];
    }
    for (int type = 0; type < 5; ++type) {
        r.hands[type] = bytes[25 + type] & 15;
        r.hands[5 + type] = bytes[25 + type] >> 4;
    }
    if (bytes[30] > 1) return false;
    r.sideToMove = bytes[30];
    r.result = std::int8_t(bytes[31]);
    if (r.result < -1 || r.result > 1) return false;
    // The bytes FE FF join to 0xFFFE, which narrows back to -2.
    r.value = std::int16_t(bytes[32] | bytes[33] << 8);
    r.ply = std::uint16_t(bytes[34] | bytes[35] << 8);
    return true;
}

bool ReadRecords(std::istream& in, std::vector<TrainingRecord>& records, std::string& error)
{
    std::array<std::uint8_t, RECORD_BYTES> bytes;
    while (in.read(reinterpret_cast<char*>(bytes.data()), RECORD_BYTES)) {
        TrainingRecord r;
        if (!Decode(bytes.data(), r)) {
            error = "bad record " + std::to_string(records.size());
            return false;
        }
        records.push_back(r);
    }
    // The last read fails at a clean end as well; only leftover bytes tell a cut record from it.
    if (in.gcount() != 0) {
        error = "cut short after record " + std::to_string(records.size());
        return false;
    }
    return true;
}
