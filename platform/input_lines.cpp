/*
 * Splits an input into lines on a detached reader thread and hands them, with wake-ups and the end
 * of input, through one mutex-guarded state to a consumer. Push, PushEnd and Wake change that
 * state under the lock and notify after releasing it, and Next sleeps until one of the three has
 * something to report.
 */
#include "platform/input_lines.h"

#include <thread>

LineStatus ReadCommandLine(std::FILE* input, std::string& line)
{
    line.clear();
    bool tooLong = false, any = false;
    for (int c; (c = std::getc(input)) != EOF;) {
        any = true;
        if (c == '\n') return tooLong ? LineStatus::TOO_LONG : LineStatus::LINE;
        if (line.size() < MAX_LINE_LENGTH)
            line += char(c);
        else
            tooLong = true;
    }
    // A last line without a newline still counts as a line, and an empty line sets any, so neither
    // is taken for the end.
    if (!any) return LineStatus::END;
    return tooLong ? LineStatus::TOO_LONG : LineStatus::LINE;
}

void InputEvents::StartReading(std::FILE* input)
{
    std::thread([this, input] {
        std::string line;
        for (;;) {
            const LineStatus status = ReadCommandLine(input, line);
            if (status == LineStatus::END) break;
            Push(status == LineStatus::TOO_LONG ? std::nullopt : std::optional<std::string>(line));
        }
        PushEnd();
    }).detach();
}

void InputEvents::Push(std::optional<std::string> line)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        lines.push_back(std::move(line));
    }
    signal.notify_one();
}

void InputEvents::PushEnd()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        ended = true;
    }
    signal.notify_one();
}

void InputEvents::Wake()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // A flag, not a count: several calls before Next runs give one WAKE.
        woken = true;
    }
    signal.notify_one();
}

InputEvents::Kind InputEvents::Next(std::string& line)
{
    std::unique_lock<std::mutex> guard(lock);
    signal.wait(guard, [this] { return woken || !lines.empty() || ended; });
    if (woken) {
        woken = false;
        return Kind::WAKE;
    }
    // Reached with an empty queue only when ended is set, so lines read before the end are
    // delivered first.
    if (lines.empty()) return Kind::END;
    std::optional<std::string> next = std::move(lines.front());
    lines.pop_front();
    if (!next) return Kind::TOO_LONG;
    line = std::move(*next);
    return Kind::LINE;
}
