#include <csignal>
#include <cstdio>
#include <cstring>

#include "tools/usi/usi_engine.h"

// hadrik-usi: the computer player as a USI engine for 5x5 shogi. Commands come on standard input,
// one a line; the answers go to standard output. The end of the input ends the engine as "quit"
// does. "--version" prints the version instead.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("hadrik-usi " HADRIK_VERSION);
        return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a GUI that has gone away ends the input, not the engine
    CUsiOutput output(StreamWriter(stdout));
    CUsiEngine engine(output);
    std::string line;
    for (;;) {
        const LineStatus status = ReadCommandLine(stdin, line);
        if (status == LineStatus::END) break;
        if (status == LineStatus::TOO_LONG) {
            engine.RejectLongLine();
            continue;
        }
        if (!engine.HandleLine(line)) break;
    }
    return 0;
}
