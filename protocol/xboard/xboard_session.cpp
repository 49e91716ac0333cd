#include "protocol/xboard/xboard_session.h"

#include "platform/input_lines.h"
#include "protocol/xboard/xboard_engine.h"

int RunXboardSession(ProtocolOutput& output, std::FILE* input, const std::string& firstLine)
{
    // Never destroyed: the input's reader, left blocked in its read after "quit", may still push.
    static InputEvents& events = *new InputEvents;
    XboardEngine engine(output, [] { events.Wake(); });
    engine.HandleLine(firstLine);
    events.StartReading(input);

    std::string line;
    for (;;) {
        switch (events.Next(line)) {
        case InputEvents::Kind::END: engine.HandleLine("quit"); return 0;
        case InputEvents::Kind::WAKE: engine.Update(); break;
        case InputEvents::Kind::TOO_LONG: engine.RejectLongLine(); break;
        case InputEvents::Kind::LINE:
            // The reader may wait for input that never comes; the process ends without it.
            if (!engine.HandleLine(line)) return 0;
            break;
        }
    }
}
