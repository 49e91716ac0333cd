#include "engine/strong/strong_eval.h"

#include <algorithm>

#include "engine/strong/eval_terms.h"

namespace strong {

namespace {

// The piece values for exchanges: hand-set, apart from the tuned weights, so that move ordering
// and the exchange evaluator do not move with every tuning.
//                                          -   FU   GI   KA   HI   KI  OU   TO   NG   UM   RY
constexpr int EXCHANGE_VALUES[PIECE_TYPES] = {0, 100, 430, 540, 650, 480, 0, 510, 480, 800, 930};

}  // namespace

EvalWeights evalWeights = DefaultWeights();

int ExchangeValue(int type) { return type == OU ? 10000 : EXCHANGE_VALUES[type]; }

int Evaluate(const SPosition& p)
{
    int value = 0;
    VisitEvalTerms(p, evalWeights,
                   [&value](const int& weight, int times) { value += weight * times; });
    return value;
}

}  // namespace strong
