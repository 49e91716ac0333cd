#pragma once

#include <QRect>

// Where things sit in the board window's picture, in pixels of the full-size images (880×520).
// Square (x, y): x is the file index 0..4 (file 1, x = 0, at the right), y the rank index 0..4
// (rank 1, y = 0, at the top). Sente sits at the bottom and gote at the top.

constexpr int PICTURE_WIDTH = 880;
constexpr int PICTURE_HEIGHT = 520;
constexpr int CELL_WIDTH = 88;
constexpr int CELL_HEIGHT = 96;

// The lines of the 5×5 grid lie on the edges of the squares: x 220..660, y 20..500.
constexpr QRect GRID_RECT(220, 20, 5 * CELL_WIDTH, 5 * CELL_HEIGHT);

// Piece codes are 2·type + side; types 1..6 can be held in hand.
constexpr int SENTE = 0;
constexpr int GOTE = 1;
constexpr int FIRST_PIECE_CODE = 2;
constexpr int PIECE_CODES = 22;
constexpr int HAND_TYPES = 6;

constexpr QRect SquareRect(int x, int y)
{
    return QRect(572 - CELL_WIDTH * x, 20 + CELL_HEIGHT * y, CELL_WIDTH, CELL_HEIGHT);
}

// Gote's side of the picture is sente's turned by 180° about the picture's centre.
constexpr QRect TurnedRect(const QRect& r)
{
    return QRect(PICTURE_WIDTH - r.x() - r.width(), PICTURE_HEIGHT - r.y() - r.height(), r.width(),
                 r.height());
}

// The slot of a piece type 1..6 (FU GI KA HI KI OU) on a side's piece stand.
constexpr QRect HandSlotRect(int side, int type)
{
    constexpr int column[HAND_TYPES] = {684, 684, 684, 772, 772, 772};
    constexpr int row[HAND_TYPES] = {212, 308, 404, 404, 308, 212};
    const QRect sente(column[type - 1], row[type - 1], CELL_WIDTH, CELL_HEIGHT);
    return side == SENTE ? sente : TurnedRect(sente);
}

// The two stands as wholes: sente's spans x 684..860, y 212..500.
constexpr QRect StandRect(int side)
{
    const QRect sente(684, 212, 2 * CELL_WIDTH, 3 * CELL_HEIGHT);
    return side == SENTE ? sente : TurnedRect(sente);
}

// The free corner, bottom left, where the "thinking" label goes: it stays free with the board
// turned either way.
constexpr QRect FREE_CORNER_RECT(20, 320, 176, 180);
