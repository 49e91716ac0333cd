#pragma once

#include <cstdint>

#include "rules/position.h"

// Counts the leaves of the move tree to the given depth. A position in which a king has been
// captured is a leaf wherever it occurs (never expanded); a position without moves above the
// last ply contributes nothing. The last ply is counted without making its moves.
std::uint64_t Perft(Position& position, int depth);

// The same count as other programs make it: moves that leave the mover's king to be taken are
// not played, so no king is ever taken.
std::uint64_t LegalPerft(Position& position, int depth);
