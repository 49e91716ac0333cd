/*
 * Turns a file or a block of bytes into a game record. The bytes are decoded to UTF-8, split into
 * lines and handed to the one reader that the first non-blank line selects. The record is emptied
 * at the start and again on refusal, so it holds neither a former game nor half of a refused one.
 */
#include "records/record_reader.h"

#include <fstream>
#include <sstream>

#include "records/csa_reader.h"
#include "records/kif_reader.h"
#include "records/reader_support.h"
#include "records/record_text.h"
#include "records/usi_reader.h"

namespace {

// Far beyond any game's record; a larger file is not one.
constexpr std::streamoff MAX_RECORD_BYTES = 16 << 20;

}  // namespace

RecordFormat DetectFormat(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        // Tried before the CSA letters, as a bare SFEN board can begin with one of them, such as
        // P.
        if (StartsUsiLine(line)) return RecordFormat::USI;
        // CSA's statements all begin with an ASCII letter or sign of their own; KIF's lines are
        // headers, comments (# and *) and numbered moves.
        const char c = line[start];
        // These signs count only in the first column; an indented one falls through to KIF.
        if (start == 0 && (c == 'V' || c == 'N' || c == 'P' || c == '$' || c == '\'' || c == '+' ||
                           c == '-' || c == '%'))
            return RecordFormat::CSA;
        return RecordFormat::KIF;
    }
    return RecordFormat::KIF;
}

ReadResult ReadRecordText(std::string_view bytes, const std::string& fileName, GameRecord& record)
{
    record = {};
    std::string text, error;
    if (!DecodeRecordText(bytes, text, error)) return Refused(fileName, 1, error);
    const std::vector<std::string> lines = SplitLines(text);
    ReadResult result;
    switch (DetectFormat(lines)) {
    case RecordFormat::CSA: result = ReadCsa(lines, fileName, record); break;
    case RecordFormat::KIF: result = ReadKif(lines, fileName, record); break;
    case RecordFormat::USI: result = ReadUsi(lines, fileName, record); break;
    }
    // A reader may have added moves before it refused, as ReadUsi does on a word it cannot parse.
    // A cut record keeps its moves.
    if (result.outcome == ReadOutcome::REFUSED) record = {};
    return result;
}

ReadResult ReadRecordFile(const std::string& path, GameRecord& record)
{
    record = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadOutcome::REFUSED, path + ": cannot be opened"};
    std::ostringstream bytes;
    char buffer[1 << 16];
    std::streamoff total = 0;
    // A short last block makes read fail although bytes arrived; gcount keeps them from being
    // lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        total += in.gcount();
        if (total > MAX_RECORD_BYTES)
            return {ReadOutcome::REFUSED, path + ": too large for a game record"};
        bytes.write(buffer, in.gcount());
    }
    if (in.bad()) return {ReadOutcome::REFUSED, path + ": cannot be read"};
    return ReadRecordText(bytes.str(), path, record);
}
