#include "tools/cli/game_analysis.h"

#include "engine/strong/nnue/network.h"
#include "engine/strong/strong_bot.h"
#include "engine/strong/strong_move.h"
#include "rules/king_exposure.h"
#include "tools/cli/win_chance.h"

namespace {

// A search value beyond this is a won or lost game: a mate, or the repetition rule, so many
// plies away.
constexpr int DECIDED_VALUE = strong::REPETITION_VALUE - strong::MAX_PLY;

// A value of the search, from the side to move, turned to sente's side.
GameValue FromSearch(int value, int sideSign)
{
    GameValue v;
    if (value >= DECIDED_VALUE || value <= -DECIDED_VALUE) {
        const int magnitude = value < 0 ? -value : value;
        v.decided = (value > 0 ? 1 : -1) * sideSign;
        v.plies = magnitude > strong::MATE_BOUND ? strong::MATE_VALUE - magnitude
                                                 : strong::REPETITION_VALUE - magnitude;
    } else {
        v.centipawns = value * sideSign;
    }
    return v;
}

GameValue Decided(int winnerSign, int plies)
{
    GameValue v;
    v.decided = winnerSign;
    v.plies = plies;
    return v;
}

struct PositionResult {
    GameValue value;
    std::vector<EngineLine> lines;
};

// The king the side to move can take at once, as a line of one move.
Move KingCapture(Position position)
{
    Move move;
    MoveCursor cursor;
    while (position.NextMove(move, cursor, CAPTURES_ONLY))
        if (TypeOf(position.BoardAt(move.toX, move.ToRank())) == OU) return move;
    return Move::NoMove();
}

PositionResult SearchPosition(CStrongBot& bot, const std::vector<Position>& game, int multiPv)
{
    Position position = game.back();
    const int sign = position.SideSign();
    PositionResult result;
    // A game already over, or one the side to move wins by taking the king at once (this
    // program's rules let a move leave its king attacked).
    if (position.Winner() != 0) {
        result.value = Decided(position.Winner(), 0);
        return result;
    }
    if (CanTakeKing(position)) {
        result.value = Decided(sign, 1);
        result.lines.push_back({result.value, {KingCapture(position)}});
        return result;
    }
    if (position.IsMated()) {
        result.value = Decided(-sign, 0);
        return result;
    }

    // The lines of the deepest iteration whose best line was found whole, and the line of an
    // iteration cut off after it found a new best move.
    std::vector<strong::IterationReport> lines;
    strong::IterationReport cutOff;
    int linesDepth = 0;
    bot.SetIterationListener([&](const strong::IterationReport& r) {
        if (r.pv.empty()) return;
        if (r.lowerBound) {
            if (r.line == 1) cutOff = r;
            return;
        }
        if (r.line == 1) {
            if (r.depth < linesDepth) return;
            linesDepth = r.depth;
            lines.clear();
        } else if (r.depth != linesDepth) {
            return;
        }
        lines.push_back(r);
    });
    Move answer;
    bot.Think(game, answer);
    bot.SetIterationListener({});
    result.value = FromSearch(bot.LastValue(), sign);
    for (const strong::IterationReport& r : lines) {
        EngineLine line{FromSearch(r.value, sign), {}};
        for (const strong::SMove m : r.pv) line.moves.push_back(strong::ToRulesMove(m));
        result.lines.push_back(std::move(line));
    }
    // An iteration cut off by the clock may have found a better move than the last whole one.
    if (!answer.IsNone() && (result.lines.empty() || result.lines[0].moves[0] != answer)) {
        for (std::size_t i = 0; i < result.lines.size(); ++i)
            if (result.lines[i].moves[0] == answer) result.lines.erase(result.lines.begin() + i--);
        EngineLine best{result.value, {answer}};
        if (!cutOff.pv.empty() && strong::ToRulesMove(cutOff.pv[0]) == answer) {
            best.moves.clear();
            for (const strong::SMove m : cutOff.pv) best.moves.push_back(strong::ToRulesMove(m));
        }
        result.lines.insert(result.lines.begin(), std::move(best));
    }
    if (result.lines.size() > std::size_t(multiPv)) result.lines.resize(std::size_t(multiPv));
    return result;
}

double MoverChance(const GameValue& value, int mover)
{
    return mover == SENTE ? value.SenteChance() : 1.0 - value.SenteChance();
}

}  // namespace

double GameValue::SenteChance() const
{
    if (decided) return decided > 0 ? 1.0 : 0.0;
    return WinChance(centipawns);
}

MoveMark MarkOfLoss(double loss)
{
    return loss >= BLUNDER_LOSS      ? MoveMark::BLUNDER
           : loss >= MISTAKE_LOSS    ? MoveMark::MISTAKE
           : loss >= INACCURACY_LOSS ? MoveMark::INACCURACY
                                     : MoveMark::NONE;
}

const char* MarkName(MoveMark mark)
{
    switch (mark) {
    case MoveMark::INACCURACY: return "inaccuracy";
    case MoveMark::MISTAKE: return "mistake";
    case MoveMark::BLUNDER: return "blunder";
    case MoveMark::NONE: break;
    }
    return "";
}

void MarkMoves(GameAnalysis& analysis)
{
    double losses[2] = {0, 0};
    for (SideSummary& side : analysis.sides) side = {};
    for (MoveAnalysis& m : analysis.moves) {
        m.loss = std::max(0.0, MoverChance(m.before, m.mover) - MoverChance(m.after, m.mover));
        // The engine's own choice is never marked: what it loses is the deeper look after it.
        m.mark = m.PlayedBest() ? MoveMark::NONE : MarkOfLoss(m.loss);
        SideSummary& side = analysis.sides[m.mover];
        ++side.marks[int(m.mark)];
        ++side.moves;
        losses[m.mover] += m.loss;
    }
    for (int s = 0; s < 2; ++s)
        if (analysis.sides[s].moves)
            analysis.sides[s].averageLoss = losses[s] / analysis.sides[s].moves;
}

GameAnalysis AnalyseGame(const GameRecord& record, const AnalysisSettings& settings,
                         const AnalysisProgress& progress)
{
    const std::vector<Position> positions = PositionsOf(record);
    CStrongBot bot;
    bot.SetNetwork(strong::nnue::EmbeddedNetwork());
    bot.SetThreads(settings.threads);
    bot.SetMultiPv(settings.multiPv);
    bot.SetMaxDepth(settings.depth > 0 ? settings.depth : strong::MAX_DEPTH);
    bot.SetTimeLimit(settings.seconds > 0 ? settings.seconds : 1e7);
    bot.NewGame();

    std::vector<PositionResult> results;
    const int total = int(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::vector<Position> game(positions.begin(), positions.begin() + i + 1);
        results.push_back(SearchPosition(bot, game, settings.multiPv));
        if (progress) progress(int(i) + 1, total);
    }

    GameAnalysis analysis;
    analysis.start = results[0].value;
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        MoveAnalysis m;
        m.played = record.moves[i].move;
        m.mover = positions[i].SideToMove();
        m.before = results[i].value;
        m.after = results[i + 1].value;
        m.lines = std::move(results[i].lines);
        analysis.moves.push_back(std::move(m));
    }
    MarkMoves(analysis);
    return analysis;
}
