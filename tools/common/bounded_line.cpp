/*
 * Reads one line byte by byte straight from the stream's buffer, checking the length as it grows.
 */
#include "tools/common/bounded_line.h"

LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!in || !buffer) return LineRead::END;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // The last line may lack its newline.
            return line.empty() ? LineRead::END : LineRead::LINE;
        }
        if (c == '\n') return LineRead::LINE;
        // Checked before storing, so a line of exactly maxBytes passes; the extra byte is already
        // consumed.
        if (line.size() == maxBytes) return LineRead::TOO_LONG;
        line.push_back(char(c));
    }
}
