#pragma once

#include "engine/strong/strong_eval.h"

// The weights the strong player was first given by hand, the starting point of the first fit:
// material, closeness to both kings, attacks on the enemy king's squares, guards of one's own,
// enemy pieces in hand against an open king and the reach of long-range pieces, all linear.
strong::EvalWeights HandSetWeights();
