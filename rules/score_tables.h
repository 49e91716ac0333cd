#pragma once

#include "rules/move.h"

// The evaluation tables, all seen from sente. A gote piece on (x, y) scores as the sente piece on
// the half-turned square (4 - x, 4 - y), with the opposite sign.
struct ScoreTables {
    int pieceValue[PIECE_TYPES];                              // [type], pieces on the board
    int handValue[OU + 1];                                    // [type], pieces in hand
    int placementValue[PIECE_TYPES][BOARD_SIZE][BOARD_SIZE];  // [type][x][y]

    // Derived from the three above so that one board or hand change costs one read:
    // squareScore[code][x][y] = +/-(pieceValue + placementValue) of that piece on (x, y), and
    // handScore[code] = +/-handValue of one piece of that hand code. Codes 0 and 1 score 0.
    int squareScore[MAX_PIECE_CODE + 1][BOARD_SIZE][BOARD_SIZE];
    int handScore[HAND_CODES];
};

extern const ScoreTables scoreTables;
