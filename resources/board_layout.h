#pragma once

#include "rules/move.h"

// Where things sit in the board window's picture, in pixels of the full-size images (880 x 520):
// the picture generator draws by it, the window maps clicks by it, and the small board panel
// shows the same picture at half scale. No toolkit types, so every side can include it.
//
// Square (x, y): x is the file index 0..4 (file 1, x = 0, at the right), y the rank index 0..4
// (rank 1, y = 0, at the top). Sente sits at the bottom and gote at the top.

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr PictureRect Halved() const { return {x / 2, y / 2, width / 2, height / 2}; }
};

constexpr int BOARD_PICTURE_WIDTH = 880;
constexpr int BOARD_PICTURE_HEIGHT = 520;
constexpr int CELL_WIDTH = 88;
constexpr int CELL_HEIGHT = 96;
constexpr int PIECE_CELLS = MAX_PIECE_CODE + 1;  // the piece sheet has one cell per code, 0 blank
constexpr int HAND_TYPES = OU;                   // FU..OU can lie on a stand
constexpr int HAND_FAN_STEP = 16;                // pixels between stacked copies of a piece in hand

// The lines of the 5 x 5 grid lie on the edges of the squares: x 220..660, y 20..500.
constexpr PictureRect GRID_AREA{220, 20, BOARD_SIZE* CELL_WIDTH, BOARD_SIZE* CELL_HEIGHT};

constexpr PictureRect SquareArea(int x, int y)
{
    return {GRID_AREA.x + CELL_WIDTH * (BOARD_SIZE - 1 - x), GRID_AREA.y + CELL_HEIGHT * y,
            CELL_WIDTH, CELL_HEIGHT};
}

// Gote's side of the picture is sente's turned by 180 degrees about the picture's centre.
constexpr PictureRect TurnedArea(const PictureRect& r)
{
    return {BOARD_PICTURE_WIDTH - r.x - r.width, BOARD_PICTURE_HEIGHT - r.y - r.height, r.width,
            r.height};
}

// The slot of a piece type FU..OU on a side's stand: sente's in two columns right of the board,
// FU, GI, KA next to it from the top down, HI, KI, OU outside it from the bottom up.
constexpr PictureRect HandSlotArea(int side, int type)
{
    constexpr int column[HAND_TYPES] = {684, 684, 684, 772, 772, 772};
    constexpr int row[HAND_TYPES] = {212, 308, 404, 404, 308, 212};
    const PictureRect sente{column[type - 1], row[type - 1], CELL_WIDTH, CELL_HEIGHT};
    return side == SENTE ? sente : TurnedArea(sente);
}

// The two stands as wholes: sente's spans x 684..860, y 212..500.
constexpr PictureRect StandArea(int side)
{
    const PictureRect sente{684, 212, 2 * CELL_WIDTH, 3 * CELL_HEIGHT};
    return side == SENTE ? sente : TurnedArea(sente);
}

// The free corner, bottom left, where the "thinking" label goes: it stays free with the board
// turned either way.
constexpr PictureRect FREE_CORNER_AREA{20, 320, 176, 180};
