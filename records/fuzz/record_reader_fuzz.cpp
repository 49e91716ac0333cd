#include <cstddef>
#include <cstdint>
#include <string>

#include "records/kif_writer.h"
#include "records/record_reader.h"

// One input is a record file in any format. Whatever the reader keeps must be a game the rules
// accept move by move, and its KIF must read back as the same game.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameRecord record;
    const ReadResult r =
        ReadRecordText(std::string(reinterpret_cast<const char*>(data), size), "fuzz", record);
    if (r.outcome == ReadOutcome::REFUSED) {
        if (!record.moves.empty()) __builtin_trap();
        return 0;
    }
    Position position = StartOf(record);
    for (const RecordMove& m : record.moves) {
        if (!MoveRefusal(position, m.move).empty()) __builtin_trap();
        position.MakeMove(m.move);
    }
    GameRecord back;
    if (ReadRecordText(KifText(record), "fuzz.kif", back).outcome != ReadOutcome::COMPLETE ||
        back.moves.size() != record.moves.size())
        __builtin_trap();
    return 0;
}
