#include "tools/usi/xboard_session.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "tools/usi/usi_engine.h"
#include "tools/usi/xboard_engine.h"

namespace {

// What the reader thread and the engine's moves hand to the main thread.
class CEventQueue {
public:
    // A line, or nothing for a line that was too long.
    void PushLine(std::optional<std::string> line)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            lines.push_back(std::move(line));
        }
        signal.notify_one();
    }
    void PushEnd()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            ended = true;
        }
        signal.notify_one();
    }
    void PushMove()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            moved = true;
        }
        signal.notify_one();
    }

    enum class Kind { LINE, MOVE, END };
    // Waits for the next event; an engine move goes before the lines waiting.
    Kind Next(std::optional<std::string>& line)
    {
        std::unique_lock<std::mutex> guard(lock);
        signal.wait(guard, [this] { return moved || !lines.empty() || ended; });
        if (moved) {
            moved = false;
            return Kind::MOVE;
        }
        if (lines.empty()) return Kind::END;
        line = std::move(lines.front());
        lines.pop_front();
        return Kind::LINE;
    }

private:
    std::mutex lock;
    std::condition_variable signal;
    std::deque<std::optional<std::string>> lines;
    bool moved = false;
    bool ended = false;
};

}  // namespace

int RunXboardSession(CUsiOutput& output, std::FILE* input, const std::string& firstLine)
{
    // Never destroyed: the reader thread, left blocked in its read after "quit", may still push.
    static CEventQueue& events = *new CEventQueue;
    CXboardEngine engine(output, [] { events.PushMove(); });
    engine.HandleLine(firstLine);

    std::thread reader([input] {
        std::string line;
        for (;;) {
            const LineStatus status = ReadCommandLine(input, line);
            if (status == LineStatus::END) break;
            events.PushLine(status == LineStatus::TOO_LONG ? std::nullopt
                                                           : std::optional<std::string>(line));
        }
        events.PushEnd();
    });

    bool quit = false;
    for (;;) {
        std::optional<std::string> line;
        const CEventQueue::Kind kind = events.Next(line);
        if (kind == CEventQueue::Kind::END) break;
        if (kind == CEventQueue::Kind::MOVE) {
            engine.Update();
        } else if (!line) {
            engine.RejectLongLine();
        } else if (!engine.HandleLine(*line)) {
            quit = true;
            break;
        }
    }
    if (quit) {
        // The reader may wait for input that never comes; the process ends without it.
        reader.detach();
        return 0;
    }
    reader.join();
    engine.HandleLine("quit");
    return 0;
}
