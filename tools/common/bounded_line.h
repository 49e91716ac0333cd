#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Reads text files of lines whose length has a bound, so that a file with no newline (/dev/zero,
// a binary file) is refused instead of filling the memory.
enum class LineRead {
    LINE,      // line holds the next line, without its newline
    END,       // no more lines
    TOO_LONG,  // the next line passes maxBytes; the stream is left past those bytes
};

LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes);
