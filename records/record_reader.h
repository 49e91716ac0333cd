#pragma once

#include <string>
#include <string_view>

#include "records/game_record.h"

// Reading a game record in any of the formats the program knows: CSA (as the window writes it,
// or with a start position), KIF and a USI position line. The format is told by the text itself.
enum class RecordFormat { CSA, KIF, USI };

enum class ReadOutcome {
    COMPLETE,  // the whole record was read
    CUT,       // a move the rules refuse ends it: the record holds the moves before that one
    REFUSED,   // the text is not a record: the record is left empty
};

// error names the file, the line and, for a cut record, the move: "game.kif:12: move 7 ...".
struct ReadResult {
    ReadOutcome outcome = ReadOutcome::COMPLETE;
    std::string error;
};

RecordFormat DetectFormat(const std::vector<std::string>& lines);

// fileName is only for the messages.
ReadResult ReadRecordText(std::string_view bytes, const std::string& fileName, GameRecord& record);
ReadResult ReadRecordFile(const std::string& path, GameRecord& record);
