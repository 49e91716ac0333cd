#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/notation.h"
#include "tools/usi_client/engine_lines.h"
#include "tools/match/openings.h"
#include "tools/match/referee.h"
#include "tools/usi_client/usi_messages.h"

// One input is an engine's output as it arrives: byte 0xFF ends a read (the bytes so far arrive
// together), and 0xFE followed by a count n stands for n KiB of 'x' (so that short inputs reach
// the longest line). The lines must be exactly those of a plain split at the newlines, without
// the ones too long; each line is then read by the USI client as a bestmove and as an info line,
// and its words go to the referee's move check, as a bestmove's do.
// The same bytes are then read as a file of openings, whose reader must refuse what it cannot
// take (a line past its bound, a bad move, a game over) without reading out of bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EngineLineReader reader;
    std::string all, chunk;
    std::vector<std::string> lines;
    const auto take = [&] {
        reader.Append(chunk);
        all += chunk;
        chunk.clear();
        while (auto line = reader.NextLine()) lines.push_back(*line);
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            take();
        } else if (data[i] == 0xFE && i + 1 < size) {
            chunk.append(std::size_t(data[++i]) * 1024, 'x');
        } else {
            chunk.push_back(char(data[i]));
        }
    }
    take();

    std::vector<std::string> expected;
    int dropped = 0;
    for (std::size_t begin = 0, end; (end = all.find('\n', begin)) != std::string::npos;
         begin = end + 1) {
        if (end - begin > EngineLineReader::MAX_LINE_BYTES)
            ++dropped;
        else
            expected.push_back(all.substr(begin, end - begin));
    }
    if (lines != expected || reader.DroppedLines() != dropped) __builtin_trap();

    Position start;
    start.SetStartPosition();
    for (const std::string& line : lines) {
        // The client reads every line as a bestmove and as an info line would be read.
        std::string fault;
        const std::optional<InfoLine> info = ReadInfo(line, fault);
        if (info.has_value() == !fault.empty()) __builtin_trap();
        if (const std::optional<BestMove> best = ReadBestMove(line); best && best->move.empty())
            __builtin_trap();
        if (line.size() > 256) continue;
        for (const std::string& word : SplitWords(line)) {
            Move move;
            CheckMove(word, start, move);
        }
    }
    std::istringstream openingsFile(all);
    std::vector<Opening> openings;
    std::string error;
    if (ReadOpenings(openingsFile, 40, openings, error) != error.empty()) __builtin_trap();
    return 0;
}
