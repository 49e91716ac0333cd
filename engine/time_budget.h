#pragma once

#include <cstdint>

// The time the computer may spend on a move, in seconds, from the ply of the position and the
// mover's remaining clock in milliseconds (read as unsigned: a clock run below zero reads as a
// very large count). It expects a = max(24, 60 - 36*ply/50) plies still to play, spends the clock
// over its own half of them, and rounds up to the next k - 0.1 seconds (never below 0.9 s).
double ThinkingBudget(int ply, std::uint32_t remainingMs);
