#pragma once

#include <QImage>

#include "rules/position.h"

// The sprite sheets of the board window; a null sheet's layer is not drawn.
struct BoardSprites {
    QImage board;      // the whole background
    QImage piece;      // 22 cells of 88 x 96, cell = piece code
    QImage select;     // highlights: 0 sente stands/arrives, 1 sente came from, 2 and 3 gote's
    QImage searching;  // the overlay while the computer thinks
};

// What the board window shows.
struct BoardScene {
    const Position* position = nullptr;
    int selectedCell = -1;
    int lastFromCell = -1;
    int lastToCell = -1;
    bool flipped = false;
    bool thinking = false;
};

// Composes the 880 x 520 ARGB picture, layer by layer: background, highlights, pieces on the
// board, pieces in hand, the half turn when flipped, then the thinking overlay (never turned).
QImage RenderBoard(const BoardScene& scene, const BoardSprites& sprites);
