/*
 * Joins the pieces of output handed to Append into whole lines and queues them for NextLine,
 * whatever the places where the pieces were cut.
 */
#include "tools/usi_client/engine_lines.h"

void EngineLineReader::Append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!dropping) {
            if (partial.size() + piece.size() > MAX_LINE_BYTES) {
                dropping = true;
                partial.clear();
                partial.shrink_to_fit();
            } else {
                partial.append(piece);
            }
        }
        // Without a newline the piece stays in partial, or dropping stays set, for the next call
        // to go on from.
        if (end == std::string_view::npos) return;
        if (dropping)
            ++dropped;
        else
            lines.push_back(std::move(partial));
        // A moved-from string has no specified content, so it is cleared before the next line.
        partial.clear();
        dropping = false;
        bytes.remove_prefix(end + 1);
    }
}

std::optional<std::string> EngineLineReader::NextLine()
{
    if (lines.empty()) return std::nullopt;
    std::string line = std::move(lines.front());
    lines.pop_front();
    return line;
}
