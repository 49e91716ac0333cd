#pragma once

#include <string>
#include <vector>

#include "tools/match/match.h"

// What hadrik-match was asked to do, read from its command line.
struct MatchCommand {
    MatchSettings settings;
    std::string openingsPath;  // empty: random openings from seed
    int openingPlies = 4;
    // 0: the capture search alone decides whether a random opening is balanced. Else the strong
    // player's search to this depth must also value it within balanceMargin centipawns.
    int balanceDepth = 0;
    int balanceMargin = 150;
    unsigned long long seed = 1;
    std::string recordPath;  // empty: no record file
    bool help = false;
};

// False, with one line naming what is wrong in error, on a bad command line. The openings are not
// read or made here.
bool ParseMatchArguments(const std::vector<std::string>& args, MatchCommand& out,
                         std::string& error);

extern const char* const MATCH_USAGE;
