/*
 * Passes protocol lines one at a time to a caller-supplied writer and makes echoed input
 * printable.
 */
#include "protocol/protocol_output.h"

void ProtocolOutput::Line(std::string_view text)
{
    // The mutex is not recursive, so a writer must not call Line itself.
    std::lock_guard<std::mutex> guard(lock);
    writer(text);
}

ProtocolOutput::Writer StreamWriter(std::FILE* stream)
{
    return [stream](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    };
}

std::string Printable(std::string_view text)
{
    constexpr std::size_t MAX_LENGTH = 200;
    std::string out;
    for (char c : text) {
        if (out.size() >= MAX_LENGTH) return out + "...";
        // Unsigned, because a negative char would compare below 0x20 and become '?'.
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return out;
}
