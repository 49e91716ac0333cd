#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

// The longest command line read; a longer one is refused whole.
constexpr std::size_t MAX_LINE_LENGTH = 1 << 16;

enum class LineStatus { LINE, TOO_LONG, END };
// Reads one line without its end. A line longer than MAX_LINE_LENGTH is read to its end and
// dropped (TOO_LONG); END when the input has ended and nothing was read.
LineStatus ReadCommandLine(std::FILE* input, std::string& line);

// The command lines of an input, read on a thread of their own, and the wake-ups of whoever else
// has news (a search that has answered), handed to one consuming thread in order. StartReading
// starts the reader; Next runs on the consuming thread; Wake on any thread.
class InputEvents {
public:
    enum class Kind { LINE, TOO_LONG, WAKE, END };

    // Starts the thread that reads input to its end. It is never joined: left blocked in its
    // read after the consumer has stopped, it ends with the process, so the queue must outlive
    // it (make it once, never destroy it).
    void StartReading(std::FILE* input);
    void Wake();
    // Waits for the next event; a wake-up goes before the lines waiting. With LINE, line is the
    // line read.
    Kind Next(std::string& line);

private:
    void Push(std::optional<std::string> line);
    void PushEnd();

    std::mutex lock;
    std::condition_variable signal;
    std::deque<std::optional<std::string>> lines;  // none for a line that was too long
    bool woken = false;
    bool ended = false;
};
