#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// Splits an engine's output into lines as its bytes arrive, in bounded memory: each byte is looked
// at once, and a line longer than MAX_LINE_BYTES is dropped whole (its bytes are not kept while
// they keep coming), so that an engine that writes without end cannot fill the memory. One
// thread uses an instance.
class EngineLineReader {
public:
    // Far beyond any line of the protocol.
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    void Append(std::string_view bytes);
    // The oldest complete line not yet taken, without its newline.
    std::optional<std::string> NextLine();
    // Lines dropped for their length so far.
    int DroppedLines() const { return dropped; }

private:
    std::deque<std::string> lines;  // complete, not yet taken
    std::string partial;            // the line still arriving
    bool dropping = false;          // the line still arriving is too long and is being skipped
    int dropped = 0;
};
