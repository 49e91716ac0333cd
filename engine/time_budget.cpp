/*
 * Turns the ply and the remaining clock into seconds for one move.
 */
#include "engine/time_budget.h"

#include <cmath>

double ThinkingBudget(int ply, std::uint32_t remainingMs)
{
    const long long estimate = 60 - (36LL * ply) / 50;  // truncated toward zero
    double a = double(estimate);
    // The floor holds from ply 50 on.
    if (a < 24.0) a = 24.0;
    // Ply 0 with 60000 ms: 2.1 rounds up to 3, giving 2.9.
    return std::ceil(double(remainingMs) / (a * 0.5) * 0.001 + 0.1) - 0.1;
}
