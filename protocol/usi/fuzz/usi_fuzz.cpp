#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/players/classic_time_plan.h"
#include "protocol/usi/go_reader.h"
#include "protocol/usi/usi_engine.h"
#include "rules/notation.h"

// One input is a session: its lines go to a fresh engine, searches and all; its words also go
// straight to the move, SFEN and go parsers and to the time limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = SplitWords(text);

    std::string error;
    Move move;
    for (const std::string& word : words) ParseMove(word, move, error);
    for (std::size_t i = 0; i + 4 <= words.size() && i < 8; ++i) {
        SfenPosition sfen;
        ParseSfen(words[i], words[i + 1], words[i + 2], words[i + 3], sfen, error);
    }
    words.insert(words.begin(), "go");
    GoCommand go;
    if (ParseGo(words, go, error)) {
        for (int ply : {0, 37, 1 << 30}) {
            TimeLimitSeconds(go, SENTE, ply);
            TimeLimitSeconds(go, GOTE, ply);
        }
    }

    static ProtocolOutput output([](std::string_view) {});
    UsiEngine engine(output);
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        if (!engine.HandleLine(text.substr(begin, end - begin))) break;
        begin = end + 1;
    }
    return 0;
}
