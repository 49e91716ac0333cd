#pragma once

#include "engine/strong/bitboard.h"

// The network's inputs, seen from one side (the view): every feature is relative to the view's
// own king. The board is turned half round for gote's view and the owners swapped, so that a
// position and its colour-swapped mirror give the same inputs to the side to move.
namespace strong::nnue {

// Kinds of a board piece other than the view's own king: the view's FU..RY (OU left out), the
// enemy's FU..RY, and the enemy king.
constexpr int BOARD_KINDS = 19;
constexpr int HAND_MAX_COUNT = 2;  // a hand holds at most two of a kind in a game
constexpr int HAND_FEATURES = 2 * (KI - FU + 1) * HAND_MAX_COUNT;
constexpr int FEATURES_PER_KING = BOARD_KINDS * SQUARES + HAND_FEATURES;  // 495
constexpr int INPUTS = SQUARES * FEATURES_PER_KING;                       // 12375
// The most inputs a view has active at once: the game's pieces but the view's own king, each on
// the board or as one count of its kind in a hand (two of each kind but the kings).
constexpr int MAX_ACTIVE_INPUTS = 1 + HAND_MAX_COUNT * (KI - FU + 1);  // 11

constexpr int Oriented(int square, int view)
{
    return view == SENTE ? square : SQUARES - 1 - square;
}

// The board feature of a piece (any code but the view's own king), without the king's offset.
constexpr int BoardFeature(int view, int code, int square)
{
    const int type = TypeOf(code);
    const bool own = OwnerOf(code) == view;
    const int kind = type == OU ? 18 : (type < OU ? type - FU : type - FU - 1) + (own ? 0 : 9);
    return kind * SQUARES + Oriented(square, view);
}

// The hand feature of the count-th piece (1..HAND_MAX_COUNT) of a type in an owner's hand; hands
// count cumulatively, so a second pawn adds one feature to the first's.
constexpr int HandFeature(int view, int owner, int type, int count)
{
    const int relative = owner == view ? 0 : 1;
    return BOARD_KINDS * SQUARES + (relative * (KI - FU + 1) + type - FU) * HAND_MAX_COUNT + count -
           1;
}

// The input of a feature for the view whose king stands on kingSquare.
constexpr int InputOf(int view, int kingSquare, int feature)
{
    return Oriented(kingSquare, view) * FEATURES_PER_KING + feature;
}

}  // namespace strong::nnue
