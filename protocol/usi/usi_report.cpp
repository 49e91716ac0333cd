/*
 * Puts search results into USI text and sends it out line by line. The free functions build
 * strings from their arguments and keep no state; the CUsiReport callbacks pass the finished text
 * to output.Line. An ordinary search is answered through OnBestMove and a mate search through
 * OnMateAnswer.
 */
#include "protocol/usi/usi_report.h"

#include "rules/notation.h"

std::string MoveList(const std::vector<Move>& moves)
{
    std::string text;
    for (const Move& m : moves) {
        if (!text.empty()) text += ' ';
        text += FormatMove(m);
    }
    return text;
}

std::string UsiScoreText(const SearchScore& score)
{
    if (score.kind == SearchScore::Kind::CENTIPAWNS)
        return "cp " + std::to_string(score.centipawns);
    // The sign comes from kind, not from matePlies, which holds a plain distance: a win in 3 plies
    // gives "mate 3", a loss in 4 gives "mate -4".
    const bool won = score.kind == SearchScore::Kind::MATE_WON;
    if (!score.matePlies) return won ? "mate +" : "mate -";
    return std::string("mate ") + (won ? "" : "-") + std::to_string(*score.matePlies);
}

std::string UsiInfoLine(const SearchIteration& iteration)
{
    using std::to_string;
    std::string line = "info depth " + to_string(iteration.depth) + " seldepth " +
                       to_string(iteration.selDepth) + " time " +
                       to_string(iteration.milliseconds) + " nodes " + to_string(iteration.nodes) +
                       " nps " + to_string(NodesPerSecond(iteration.nodes, iteration.milliseconds));
    if (iteration.multiPv > 0) line += " multipv " + to_string(iteration.multiPv);
    // The bound qualifies the score, so without a score it is not written either.
    if (iteration.score) {
        line += " score " + UsiScoreText(*iteration.score);
        if (iteration.bound == ScoreBound::LOWER) line += " lowerbound";
        if (iteration.bound == ScoreBound::UPPER) line += " upperbound";
    }
    if (iteration.currentMove) line += " currmove " + FormatMove(*iteration.currentMove);
    // The pv goes last because its moves run to the end of the line; a field after them would be
    // read as a move.
    if (!iteration.pv.empty()) line += " pv " + MoveList(iteration.pv);
    return line;
}

std::string UsiTotalsLine(const SearchTotals& totals)
{
    using std::to_string;
    return "info time " + to_string(totals.milliseconds) + " nodes " + to_string(totals.nodes) +
           " nps " + to_string(NodesPerSecond(totals.nodes, totals.milliseconds));
}

std::string UsiBestMoveLine(const BestMove& answer)
{
    // No move means resigning, and a ponder move in the same answer is then dropped.
    if (answer.move.IsNone()) return "bestmove resign";
    std::string line = "bestmove " + FormatMove(answer.move);
    if (!answer.ponder.IsNone()) line += " ponder " + FormatMove(answer.ponder);
    return line;
}

std::string UsiCheckmateLine(const MateAnswer& answer)
{
    switch (answer.outcome) {
    case MateAnswer::Outcome::MATE: return "checkmate " + MoveList(answer.line);
    case MateAnswer::Outcome::NO_MATE: return "checkmate nomate";
    // TIMEOUT leaves the switch for the return below, which also gives the function a result for a
    // value outside the enumerators.
    case MateAnswer::Outcome::TIMEOUT: break;
    }
    return "checkmate timeout";
}

void CUsiReport::OnIteration(const SearchIteration& iteration)
{
    output.Line(UsiInfoLine(iteration));
}

void CUsiReport::OnBestMove(const BestMove& answer)
{
    // The GUI takes bestmove as the end of the search, so the totals have to go out ahead of it.
    if (answer.totals) output.Line(UsiTotalsLine(*answer.totals));
    output.Line(UsiBestMoveLine(answer));
}

void CUsiReport::OnMateAnswer(const MateAnswer& answer) { output.Line(UsiCheckmateLine(answer)); }

void CUsiReport::OnNote(std::string_view text) { output.Line("info string " + std::string(text)); }
