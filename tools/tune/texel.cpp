#include "tools/tune/texel.h"

#include <algorithm>
#include <cmath>

#include "engine/strong/eval_terms.h"
#include "rules/notation.h"
#include "tools/common/capture_search.h"

using namespace strong;

namespace {

// The plies of captures played out before a position is taken: the end of the line the capture
// search expects is where the evaluation alone speaks for the position.
constexpr int CAPTURE_DEPTH = 4;

// The strong board as the capture search sees it: the fitted evaluation, legal captures only.
struct StrongCaptures {
    using Move = SMove;
    SPosition& position;

    int StandPat() const { return Evaluate(position); }
    template <class Visit>
    void ForEachCapture(Visit visit)
    {
        MoveList list;
        position.GenerateCaptures(list);
        for (int i = 0; i < list.size; ++i)
            if (position.IsLegalMove(list.moves[i]) && !visit(list.moves[i])) return;
    }
    void Make(SMove move) { position.Make(move); }
    void Unmake() { position.Unmake(); }
};

int* WeightArray() { return reinterpret_cast<int*>(&evalWeights); }
constexpr int WEIGHT_COUNT = int(sizeof(EvalWeights) / sizeof(int));

std::vector<EvalTerm> TermsOf(const SPosition& p)
{
    std::vector<EvalTerm> terms;
    const int* base = WeightArray();
    VisitEvalTerms(p, evalWeights, [&](const int& weight, int times) {
        const int index = int(&weight - base);
        for (EvalTerm& t : terms)
            if (t.index == index) return void(t.times += times);
        terms.push_back({index, times});
    });
    std::erase_if(terms, [](const EvalTerm& t) { return t.times == 0; });
    return terms;
}

double Sigmoid(double value, double scale) { return 1.0 / (1.0 + std::exp(-value / scale)); }

template <class Weight>
double ValueOf(const TrainingPosition& t, const Weight* weights)
{
    double value = 0;
    for (const EvalTerm& term : t.terms) value += double(weights[term.index]) * term.times;
    return value;
}

}  // namespace

std::vector<TrainingPosition> TrainingPositions(const std::vector<RecordedGame>& games, int fromPly)
{
    std::vector<TrainingPosition> positions;
    SPosition position;
    for (const RecordedGame& game : games) {
        std::vector<Position> list;
        std::string error;
        if (!GamePositions(game.moves, list, error)) continue;
        for (std::size_t ply = std::size_t(fromPly); ply + 1 < list.size(); ++ply) {
            if (!position.Set(list[ply]) || position.InCheck()) continue;
            std::vector<SMove> captures;
            StrongCaptures board{position};
            CaptureSearch(board, -INFINITE_VALUE, INFINITE_VALUE, CAPTURE_DEPTH, &captures);
            for (const SMove m : captures) position.Make(m);
            if (position.InCheck()) continue;
            TrainingPosition t;
            t.terms = TermsOf(position);
            t.senteToMove = position.Side() == SENTE;
            t.score = t.senteToMove ? game.senteScore : 1.0 - game.senteScore;
            positions.push_back(std::move(t));
        }
    }
    return positions;
}

double EvaluationError(const std::vector<TrainingPosition>& positions, double scale)
{
    double sum = 0;
    for (const TrainingPosition& t : positions) {
        const double gap = t.score - Sigmoid(ValueOf(t, WeightArray()), scale);
        sum += gap * gap;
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

void TuneWeights(const std::vector<TrainingPosition>& positions, const TuneSettings& settings,
                 const std::function<void(int, double)>& report)
{
    if (positions.empty()) return;
    int* shipped = WeightArray();
    const std::vector<double> start(shipped, shipped + WEIGHT_COUNT);
    std::vector<double> weights = start, gradient(WEIGHT_COUNT), mean(WEIGHT_COUNT),
                        square(WEIGHT_COUNT);
    constexpr double BETA1 = 0.9, BETA2 = 0.999, EPSILON = 1e-12;
    const double scale = settings.scale;
    for (int epoch = 1; epoch <= settings.epochs; ++epoch) {
        std::fill(gradient.begin(), gradient.end(), 0.0);
        double error = 0;
        for (const TrainingPosition& t : positions) {
            const double predicted = Sigmoid(ValueOf(t, weights.data()), scale);
            const double gap = predicted - t.score;
            error += gap * gap;
            const double slope = gap * predicted * (1 - predicted) / scale;
            for (const EvalTerm& term : t.terms) gradient[term.index] += slope * term.times;
        }
        const double n = double(positions.size());
        for (int i = 0; i < WEIGHT_COUNT; ++i) {
            const double g =
                2 * gradient[i] / n + 2 * settings.regularisation * (weights[i] - start[i]);
            mean[i] = BETA1 * mean[i] + (1 - BETA1) * g;
            square[i] = BETA2 * square[i] + (1 - BETA2) * g * g;
            const double m = mean[i] / (1 - std::pow(BETA1, epoch));
            const double v = square[i] / (1 - std::pow(BETA2, epoch));
            weights[i] -= settings.learningRate * m / (std::sqrt(v) + EPSILON);
        }
        if (epoch % 100 == 0 || epoch == settings.epochs) report(epoch, error / n);
    }
    for (int i = 0; i < WEIGHT_COUNT; ++i) shipped[i] = int(std::lround(weights[i]));
}

namespace {

// Writes a table of the given shape as nested braces, the innermost rows on one line each.
void WriteTable(std::ostream& out, const int*& values, const std::vector<int>& shape,
                std::size_t level, const std::string& indent)
{
    if (level + 1 == shape.size()) {
        out << '{';
        for (int i = 0; i < shape[level]; ++i) out << (i ? ", " : "") << *values++;
        out << '}';
        return;
    }
    out << "{\n";
    for (int i = 0; i < shape[level]; ++i) {
        out << indent << "    ";
        WriteTable(out, values, shape, level + 1, indent + "    ");
        out << ",\n";
    }
    out << indent << '}';
}

}  // namespace

void WriteWeightsSource(std::ostream& out)
{
    struct Member {
        const char* name;
        std::vector<int> shape;
    };
    const Member members[] = {
        {"material", {PIECE_TYPES}},
        {"hand", {KI + 1, 2}},
        {"pieceSquare", {PIECE_TYPES, SQUARES}},
        {"nearEnemyKing", {PIECE_TYPES, 9, 5}},
        {"nearOwnKing", {PIECE_TYPES, 9, 5}},
        {"zoneAttacks", {2, ZONE_COUNTS}},
        {"zoneGuards", {ZONE_COUNTS}},
        {"handPressure", {HAND_UNITS, 9}},
        {"reach", {PIECE_TYPES, REACH_COUNTS}},
        {"hanging", {2, PIECE_TYPES}},
        {"threatened", {2, PIECE_TYPES}},
        {"weakSquares", {2, 9, HAND_UNITS}},
        {"escapes", {9}},
        {"checkDrops", {2, CHECK_DROP_COUNTS}},
    };
    const int* values = WeightArray();
    out << "// The strong player's evaluation weights, written by hadrik-tune from games played "
           "on\n"
           "// this machine (the recipe is in docs/tuning.md). Do not edit by hand: tune again.\n"
           "// clang-format off\n"
           "#include \"engine/strong/strong_eval.h\"\n\n"
           "namespace strong {\n\n"
           "const EvalWeights& DefaultWeights()\n"
           "{\n"
           "    static const EvalWeights weights = {\n";
    for (const Member& m : members) {
        out << "        // " << m.name << "\n        ";
        WriteTable(out, values, m.shape, 0, "        ");
        out << ",\n";
    }
    out << "        // tempo\n        " << *values++ << ",\n"
        << "    };\n"
           "    return weights;\n"
           "}\n\n"
           "}  // namespace strong\n";
}
