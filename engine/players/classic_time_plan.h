#pragma once

#include "engine/players/go_command.h"

// Seconds the search for the side to move may take at the given game ply: the thinking budget on
// its remaining main time plus the byoyomi (or increment), capped by what its clock really
// allows. Infinite for "go infinite", "go ponder" before the hit, and a "go" without any clock.
double TimeLimitSeconds(const GoCommand& go, int side, int ply);
