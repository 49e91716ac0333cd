/*
 * Writes protocol lines whole, one at a time, whichever thread sends them.
 */
#include "tools/usi/usi_output.h"

void CUsiOutput::Line(std::string_view text)
{
    std::lock_guard<std::mutex> guard(lock);
    writer(text);
}

CUsiOutput::Writer StreamWriter(std::FILE* stream)
{
    return [stream](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        // A piped stream is usually block-buffered and would hold answers back.
        std::fflush(stream);
    };
}
