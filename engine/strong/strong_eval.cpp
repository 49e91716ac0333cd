#include "engine/strong/strong_eval.h"

#include <algorithm>

#include "engine/strong/eval_terms.h"

namespace strong {

EvalWeights evalWeights = DefaultWeights();

int Evaluate(const SPosition& p)
{
    int value = 0;
    VisitEvalTerms(p, evalWeights,
                   [&value](const int& weight, int times) { value += weight * times; });
    // Boards set up by hand can hold far more than a game's material: the value stays short of
    // the mate values (and fits the table's 16 bits).
    return std::clamp(value, -MATE_BOUND + 1, MATE_BOUND - 1);
}

}  // namespace strong
