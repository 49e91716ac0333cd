#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/protocol_output.h"
#include "protocol/xboard/xboard_engine.h"
#include "protocol/xboard/xboard_notation.h"
#include "rules/notation.h"

// One input is an XBoard session: its lines go to a fresh engine, searches and all, with the
// engine's moves played in between as the reader's loop does; its words also go straight to the
// move and FEN parsers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = SplitWords(text);

    std::string error;
    Move move;
    for (const std::string& word : words)
        if (ParseXboardMove(word, move, error)) FormatXboardMove(move);
    for (std::size_t i = 0; i < words.size() && i < 8; ++i) {
        SfenPosition fen;
        ParseXboardFen(words, i, fen, error);
    }

    static ProtocolOutput output([](std::string_view) {});
    XboardEngine engine(output);
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        if (!engine.HandleLine(text.substr(begin, end - begin))) break;
        engine.Update();
        begin = end + 1;
    }
    return 0;
}
