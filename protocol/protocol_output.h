#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

// The engine's side of the protocol stream: whole lines, each handed to the writer under one
// lock, so the searching threads' info and bestmove lines and the reader thread's answers never
// mix within a line. Used from any thread; it must outlive every thread that writes to it.
class ProtocolOutput {
public:
    // Receives one line without its line end; called under the lock.
    using Writer = std::function<void(std::string_view line)>;

    explicit ProtocolOutput(Writer lineWriter) : writer(std::move(lineWriter)) {}
    ProtocolOutput(const ProtocolOutput&) = delete;
    ProtocolOutput& operator=(const ProtocolOutput&) = delete;

    void Line(std::string_view text);

private:
    std::mutex lock;
    Writer writer;
};

// Writes each line and a newline to the stream and flushes it, so the GUI sees every line at
// once. Write errors (a GUI that has gone) are ignored: the engine ends when its input ends.
ProtocolOutput::Writer StreamWriter(std::FILE* stream);

// A piece of the input echoed in an answer stays one short line of printable text, whatever the
// input held: control characters become '?', and past 200 characters it ends with "...".
std::string Printable(std::string_view text);
