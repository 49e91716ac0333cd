#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/position.h"

// Text forms of positions and moves as the USI protocol writes them for the 5x5 board.
//
// SFEN: ranks from rank 1 (y = 0) to rank 5, each from file 5 (x = 4) down to file 1 (x = 0);
// P S B R G K for sente, lower case for gote, '+' before P S B R for the promoted pieces, digits
// for runs of empty squares. Side "b" (sente) or "w" (gote). Hands like "2Pb" or "-".
// Moves: file digit 1-5 and rank letter a-e, e.g. "5d5c", "+" appended for a promotion; drops
// "S*3c" with an upper-case letter whichever side drops. The all-zero move is "0000".

struct SfenPosition {
    BoardCodes board{};
    HandCounts hands{};
    int sideToMove = SENTE;
};

// Parse failures name what is wrong and where, in one line.
bool ParseSfen(std::string_view board, std::string_view side, std::string_view hands,
               std::string_view ply, SfenPosition& out, std::string& error);
std::string ToSfen(const Position& position);

std::string FormatMove(Move move);

// The letter of an unpromoted type as USI, SFEN and XBoard write sente's pieces (P S B R G K),
// '?' for anything else; and the type of such an upper-case letter, NO_PIECE for any other.
char PieceLetter(int type);
int TypeOfLetter(char upper);
// Syntax only: the move may still be illegal in a given position.
bool ParseMove(std::string_view text, Move& out, std::string& error);

// The game a USI position description names, as the list of every position from the set-up
// through each move (oldest first). tokens[start] is "startpos" or "sfen"; the description runs
// to the end of tokens. Every move must be legal with flags 0.
//
// With drawKeys the hash keys are drawn as the program's first game draws them: for "startpos"
// the start is set up and then a fresh key set drawn; for "sfen" a fresh set is drawn first. A
// position with gote to move has the side key in its hash, as if a move had been made.
bool ParseGame(const std::vector<std::string>& tokens, std::size_t start, bool drawKeys,
               std::vector<Position>& game, std::string& error);

std::vector<std::string> SplitWords(std::string_view text);
