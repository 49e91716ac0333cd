#pragma once

#include <string>

#include "rules/position.h"

// Board editing: one click of the board window (a cell of app/board_cells.h) with the palette's
// chosen code applied to copies of the board and hands.
//
// The eraser (code 0) empties a square or takes one piece of the slot's type out of that side's
// hand; a FU..KI of the clicked hand's side adds one to that hand, whichever of its slots was
// clicked; any piece goes onto a square. The editor never holds more than MAX_HAND_COUNT of a kind
// in hand (a further click does nothing: the hash keys tell no more apart) and never places code
// 1, which is no piece. Anything else changes nothing.
void ApplyEditClick(BoardCodes& board, HandCounts& hands, int cell, int paletteCode);

// The position as text: the board file by file, then the 14 hand counts, e.g. for the start
// "{{13,3,0,0,8,},...,{9,0,0,2,12,},}\n{0,0,0,0,0,0,0,0,0,0,0,0,0,0,}". The side to move is not
// part of it.
std::string BoardCopyText(const Position& position);
