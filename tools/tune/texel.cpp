#include "tools/tune/texel.h"

#include <algorithm>
#include <cmath>

#include "engine/strong/strong_eval.h"
#include "rules/notation.h"

using namespace strong;

namespace {

// A capture search to a few plies: enough to tell a quiet position from one in mid-exchange.
int CaptureSearch(SPosition& p, int alpha, int beta, int depth)
{
    const int stand = Evaluate(p);
    if (depth == 0 || stand >= beta) return stand;
    alpha = std::max(alpha, stand);
    MoveList list;
    p.GenerateCaptures(list);
    for (int i = 0; i < list.size; ++i) {
        if (!p.IsLegalMove(list.moves[i])) continue;
        p.Make(list.moves[i]);
        const int value = -CaptureSearch(p, -beta, -alpha, depth - 1);
        p.Unmake();
        if (value >= beta) return value;
        alpha = std::max(alpha, value);
    }
    return alpha;
}

int* WeightArray() { return reinterpret_cast<int*>(&evalWeights); }
constexpr int WEIGHT_COUNT = int(sizeof(EvalWeights) / sizeof(int));

}  // namespace

std::vector<TrainingPosition> TrainingPositions(const std::vector<RecordedGame>& games, int fromPly)
{
    std::vector<TrainingPosition> positions;
    for (const RecordedGame& game : games) {
        std::vector<Position> list;
        std::string error;
        std::vector<std::string> words = {"startpos", "moves"};
        words.insert(words.end(), game.moves.begin(), game.moves.end());
        if (!ParseGame(words, 0, false, list, error)) continue;
        for (std::size_t ply = std::size_t(fromPly); ply + 1 < list.size(); ++ply) {
            TrainingPosition t;
            if (!t.position.Set(list[ply]) || t.position.InCheck()) continue;
            const int stand = Evaluate(t.position);
            if (CaptureSearch(t.position, -INFINITE_VALUE, INFINITE_VALUE, 4) != stand) continue;
            t.score = t.position.Side() == SENTE ? game.senteScore : 1.0 - game.senteScore;
            positions.push_back(t);
        }
    }
    return positions;
}

double EvaluationError(const std::vector<TrainingPosition>& positions, double scale)
{
    double sum = 0;
    for (const TrainingPosition& t : positions) {
        const double predicted = 1.0 / (1.0 + std::exp(-Evaluate(t.position) / scale));
        sum += (t.score - predicted) * (t.score - predicted);
    }
    return positions.empty() ? 0 : sum / double(positions.size());
}

double FitScale(const std::vector<TrainingPosition>& positions)
{
    double best = 100, bestError = EvaluationError(positions, best);
    for (double scale = 50; scale <= 1000; scale += 10) {
        const double error = EvaluationError(positions, scale);
        if (error < bestError) bestError = error, best = scale;
    }
    return best;
}

void TuneWeights(const std::vector<TrainingPosition>& positions, double scale, int passes,
                 const std::function<void(int, double)>& report)
{
    int* weights = WeightArray();
    // Few games cannot tell much: each weight stays within half and twice its starting value.
    std::vector<int> low(WEIGHT_COUNT), high(WEIGHT_COUNT);
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        low[i] = weights[i] / 2;
        high[i] = weights[i] * 2;
    }
    double error = EvaluationError(positions, scale);
    for (int pass = 1; pass <= passes; ++pass) {
        bool improved = false;
        for (int i = 0; i < WEIGHT_COUNT; ++i) {
            // Zero weights stay zero: they mark terms that do not apply (the king's material).
            if (weights[i] == 0) continue;
            const int step = std::max(1, std::abs(weights[i]) / 20);
            for (const int direction : {+1, -1}) {
                bool moved = false;
                for (;;) {
                    weights[i] += direction * step;
                    if (weights[i] < low[i] || weights[i] > high[i]) {
                        weights[i] -= direction * step;
                        break;
                    }
                    const double trial = EvaluationError(positions, scale);
                    if (trial < error) {
                        error = trial;
                        moved = improved = true;
                        continue;
                    }
                    weights[i] -= direction * step;
                    break;
                }
                if (moved) break;
            }
        }
        report(pass, error);
        if (!improved) break;
    }
}
