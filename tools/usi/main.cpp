#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/version.h"
#include "protocol/usi/usi_engine.h"
#include "protocol/xboard/xboard_session.h"
#include "rules/notation.h"

// hadrik-usi: the computer player as an engine for 5x5 shogi. Commands come on standard input,
// one a line; the answers go to standard output. The first command chooses the protocol:
// "xboard" the XBoard protocol, anything else USI. The end of the input ends the engine as
// "quit" does. "--version" prints the version instead.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("hadrik-usi %s\n", HADRIK_VERSION);
        return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a GUI that has gone away ends the input, not the engine
    ProtocolOutput output(StreamWriter(stdout));
    std::string line;
    LineStatus status = ReadCommandLine(stdin, line);
    while (status == LineStatus::LINE && SplitWords(line).empty())
        status = ReadCommandLine(stdin, line);
    if (status == LineStatus::LINE && SplitWords(line)[0] == "xboard")
        return RunXboardSession(output, stdin, line);

    UsiEngine engine(output);
    for (; status != LineStatus::END; status = ReadCommandLine(stdin, line)) {
        if (status == LineStatus::TOO_LONG) {
            engine.RejectLongLine();
            continue;
        }
        if (!engine.HandleLine(line)) break;
    }
    return 0;
}
