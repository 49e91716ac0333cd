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
    return value;
}

}  // namespace strong
