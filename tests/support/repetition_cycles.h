#pragma once

#include <ostream>

#include "rules/move.h"

// Four-move cycles that bring a position back, with the verdict of the repetition rule on them:
// the loser, and whether by perpetual check. The rows tell apart who checked (neither, sente,
// gote, or one side only now and then) and who made the move that brought the position back.
// The rules core's referee and the strong player's search both rule on them.
struct RepetitionCycle {
    const char* name;
    const char* start;  // the position the cycle leaves and comes back to
    const char* moves;  // the cycle, in USI notation
    int loser;
    bool perpetualCheck;
};

inline constexpr RepetitionCycle REPETITION_CYCLES[] = {
    {"NoCheckSenteLosesAfterGotesMove", "sfen 4k/G4/1KG2/5/s4 b - 1", "3c3b 1a1b 3b3c 1b1a", SENTE,
     false},
    {"NoCheckSenteLosesAfterItsOwnMove", "sfen 1G2+R/5/1k3/5/3KG w - 1", "4c5d 1a1b 5d4c 1b1a",
     SENTE, false},
    // Sente's dragon checks from 4d and 1d while gote's king steps between 3c and 2c.
    {"SenteCheckingEveryMoveLoses", "sfen 5/5/2k2/4+R/2K2 b - 1", "1d4d 3c2c 4d1d 2c3c", SENTE,
     true},
    {"SenteCheckingEveryMoveLosesMovingLast", "sfen 5/5/2k2/1+R3/2K2 w - 1", "3c2c 4d1d 2c3c 1d4d",
     SENTE, true},
    // Gote's gold checks from 4c and 3c while sente's king steps between 4b and 3b.
    {"GoteCheckingEveryMoveLoses", "sfen 5/1K3/2g2/5/2k2 w - 1", "3c4c 4b3b 4c3c 3b4b", GOTE, true},
    {"GoteCheckingEveryMoveLosesMovingLast", "sfen 5/1K3/1g3/5/2k2 b - 1", "4b3b 4c3c 3b4b 3c4c",
     GOTE, true},
    {"GoteCheckingOnceIsNoPerpetualCheck", "sfen 5/5/1+s3/k2K1/3+S1 b - 1", "2d3e 4c4d 3e2d 4d4c",
     SENTE, false},
    {"SenteCheckingOnceIsNoPerpetualCheck", "sfen 2k2/5/K+R1g1/5/4s w - 1", "3a2b 4c5b 2b3a 5b4c",
     SENTE, false},
};

inline void PrintTo(const RepetitionCycle& c, std::ostream* out)
{
    *out << c.name << ": " << c.start << " moves " << c.moves;
}
