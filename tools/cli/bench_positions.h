#pragma once

// The positions of the benchmark, taken from a game of the player against itself (so the game
// history before each one feeds the repetition filter) and two endings with pieces in hand; each
// is searched by a fresh Think at DEFAULT_SEARCH_DEPTH with the
// default options and no time limit. The total of evaluations is the bench signature: it changes exactly
// when the search's behaviour changes.
struct BenchPosition {
    const char* name;
    const char* position;
};

inline constexpr BenchPosition BENCH_POSITIONS[] = {
    {"start", "startpos"},
    {"opening-a", "startpos moves 3e2d 3a4b"},
    {"opening-b", "startpos moves 3e2d 3a4b 2e3d 4a3b"},
    {"middle-a", "startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a"},
    {"middle-b", "startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a 4d3d 2b3b 1e3e 5a4a"},
    {"middle-c",
     "startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a 4d3d 2b3b 1e3e 5a4a 3e1e 3b2b 1e2e "
     "4a5a"},
    {"middle-d",
     "startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a 4d3d 2b3b 1e3e 5a4a 3e1e 3b2b 1e2e "
     "4a5a 2d3e 5a3a 2e2b 3a3d"},
    {"drops",
     "startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a 4d3d 2b3b 1e3e 5a4a 3e1e 3b2b 1e2e "
     "4a5a 2d3e 5a3a 2e2b 3a3d 2b2a+ 1a2a 3e3d R*3e R*2d 2a3a G*2b 3a4a B*3b 4a5b 3b2a+ 3e1e+ 2d2e "
     "1e2e 3d2e G*3e"},
    {"ending-a", "sfen 4k/5/5/5/K4 b RGrg 1"},
    {"ending-b", "sfen 2k2/5/1p1P1/5/2K2 b GSgs 1"},
};

// Evaluations of the whole benchmark. Change it only together with the search, and say why in
// the commit message.
inline constexpr long long BENCH_SIGNATURE = 103527969;
