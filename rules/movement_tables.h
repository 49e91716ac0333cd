#pragma once

#include "rules/move.h"

// Displacements (dx, dy) of every piece code, in the fixed order that decides the move order of
// the search. Long-range pieces list every distance 1..4 along each line. A list ends with (0, 0);
// codes 0 and 1 have empty lists. A gote list is the sente list with every dy negated, the order
// kept (a mirror in the rank direction, not a half turn).
struct Displacement {
    int dx;
    int dy;
};

constexpr int MAX_DISPLACEMENTS = 32;  // 31 displacements and the terminator

struct MovementTables {
    Displacement list[MAX_PIECE_CODE + 1][MAX_DISPLACEMENTS];  // [code][index]
};

extern const MovementTables movementTables;
