#include "engine/strong/strong_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "rules/repetition.h"

namespace strong {

namespace {

int ValueToTable(int value, int ply)
{
    if (value >= MATE_BOUND) return value + ply;
    if (value <= -MATE_BOUND) return value - ply;
    return value;
}

int ValueFromTable(int value, int ply)
{
    if (value >= MATE_BOUND) return value - ply;
    if (value <= -MATE_BOUND) return value + ply;
    return value;
}

struct ReductionTable {
    int r[64][64];
    ReductionTable()
    {
        for (int d = 0; d < 64; ++d)
            for (int m = 0; m < 64; ++m)
                r[d][m] =
                    (d == 0 || m == 0)
                        ? 0
                        : int(LMR_BASE + std::log(double(d)) * std::log(double(m)) / LMR_DIVISOR);
    }
};
const ReductionTable reductions;

}  // namespace

std::int64_t Searcher::NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Searcher::ElapsedMs() const
{
    return (NowNs() - startNs.load(std::memory_order_relaxed)) / 1000000;
}

void Searcher::ClearHistory()
{
    histories.Clear();
    timer.NewGame();
}

void Searcher::SetNetwork(const nnue::Network* chosen)
{
    if (chosen != network) {
        accumulators.Clear();
        for (std::size_t i = 0; i < VALUE_CACHE_SIZE; ++i) valueCache[i] = CachedValue{};
    }
    network = chosen;
}

int Searcher::StaticValue()
{
    if (!network) return Evaluate(*pos);
    const std::uint64_t key = pos->Key();
    CachedValue& cached = valueCache[key & (VALUE_CACHE_SIZE - 1)];
    if (cached.key != key) cached = {key, nnue::Evaluate(*network, accumulators, *pos)};
    return cached.value;
}

// Every 256 nodes: a few milliseconds apart even where nodes are slowest (the network in an
// unoptimised build), and the clock's cost is lost in the search's.
void Searcher::CheckLimits()
{
    if ((++localNodes & 255) != 0) return;
    nodes.store(localNodes, std::memory_order_relaxed);
    if (stop.load(std::memory_order_relaxed))
        aborted = true;
    else if (!infinite.load(std::memory_order_acquire) &&
             ((limits.maxNodes > 0 && localNodes >= limits.maxNodes) ||
              ElapsedMs() >= std::min(limits.hardMs, cutMs.load(std::memory_order_relaxed))))
        aborted = true;
}

// The repetition rule. A return to a position of the line is ruled on at once, the cycle counted
// from its latest earlier occurrence: each side's other moves were searched where the position
// stood before. A position of the game before the root has seen no such search, and the side to
// move may still leave the cycle, so there the rule applies only when the position stands for
// the fourth time, as the referee has it, the cycle counted from the first of the four.
bool Searcher::RepetitionValue(int ply, int& value) const
{
    const int n = pos->GamePly();
    const int root = n - ply;
    const std::uint64_t key = pos->Key();
    int since = -1;
    int earlier = 0;
    for (int i = n - 4; i >= 0 && i >= n - 128; i -= 2) {
        if (pos->KeyAt(i) != key) continue;
        since = i;
        if (i >= root || ++earlier == 3) break;
    }
    if (since < 0 || (since < root && earlier < 3)) return false;
    // The positions at n, n - 2, ... were made by the other side's moves, with us to move.
    const int us = pos->Side();
    std::array<bool, 2> checkedThroughout = {true, true};
    for (int j = n; j > since; j -= 2) checkedThroughout[us ^ 1] &= pos->CheckAt(j);
    for (int j = n - 1; j > since; j -= 2) checkedThroughout[us] &= pos->CheckAt(j);
    const int win = REPETITION_VALUE - ply;
    value = RepetitionLoser(us ^ 1, checkedThroughout).loser == us ? -win : win;
    return true;
}

// The quiescence search, in its steps: the node's checks (1-2), standing pat (3), then the
// captures, promotions or evasions (4-6).
int Searcher::Quiesce(int alpha, int beta, int ply, bool atHorizon)
{
    // Step 1. The node begins: an empty line, the limits checked.
    pvLength[ply] = ply;
    CheckLimits();
    if (aborted) return 0;
    selDepth = std::max(selDepth, ply);
    // Step 2. The repetition rule in check: every move is searched there, so a perpetual check is
    // a repetition here too.
    const bool inCheck = pos->InCheck();
    if (inCheck) {
        int value;
        if (RepetitionValue(ply, value)) return value;
    }
    if (ply >= MAX_PLY) return StaticValue();

    // Step 3. Stand pat: out of check the side to move may stop capturing and keep the static value.
    int best = -INFINITE_VALUE;
    if (!inCheck) {
        best = StaticValue();
        if (best >= beta) return best;
        // At the horizon a check that mates at once is worth more than the static value: drops
        // make such mates common on this board, and the captures below never find them. Asked
        // deeper in the quiescence search too, it gained no more for its cost.
        if (atHorizon && pos->HasMateInOne()) return MATE_VALUE - (ply + 1);
        alpha = std::max(alpha, best);
    }
    // Step 4. Every evasion in check; otherwise the captures and promotions, best-ordered first.
    MoveList list;
    if (inCheck)
        pos->GenerateAll(list);
    else
        pos->GenerateCaptures(list);
    int scores[MAX_MOVES];
    histories.Score(*pos, list, scores, NO_MOVE, ply);
    int legal = 0;
    for (int i = 0; i < list.size; ++i) {
        PickNext(list, scores, i);
        const SMove m = list.moves[i];
        // Step 5. Losing-capture pruning: the losing exchanges come last and are not searched;
        // the others are made, searched and taken back, the best kept.
        if (!inCheck && scores[i] < 0) break;
        if (!pos->IsLegalMove(m)) continue;
        ++legal;
        histories.Made(ply, m, *pos);
        pos->Make(m);
        const int value = -Quiesce(-beta, -alpha, ply + 1, false);
        pos->Unmake();
        if (aborted) return 0;
        if (value > best) {
            best = value;
            if (value > alpha) {
                alpha = value;
                if (value >= beta) break;
            }
        }
    }
    // Step 6. In check without a move: mated.
    if (inCheck && legal == 0) return -(MATE_VALUE - ply);
    return best;
}

int Searcher::ProbCut(int probBeta, int depth, int ply, bool cutNode, int eval)
{
    MoveList captures;
    pos->GenerateCaptures(captures);
    int scores[MAX_MOVES];
    histories.Score(*pos, captures, scores, NO_MOVE, ply);
    for (int i = 0; i < captures.size; ++i) {
        PickNext(captures, scores, i);
        const SMove m = captures.moves[i];
        if (scores[i] < 0) break;  // the losing captures
        if (SeeGain(*pos, m) < probBeta - eval || !pos->IsLegalMove(m)) continue;
        histories.Made(ply, m, *pos);
        pos->Make(m);
        int value = -Quiesce(-probBeta, -probBeta + 1, ply + 1, true);
        if (value >= probBeta)
            value = -SearchNode(-probBeta, -probBeta + 1, depth - PROBCUT_REDUCTION, ply + 1,
                                !cutNode, true);
        pos->Unmake();
        if (aborted) return 0;
        if (value >= probBeta) {
            table.Store(pos->Key(), m, ValueToTable(value, ply), staticEvals[ply],
                        depth - PROBCUT_TABLE_REDUCTION, BOUND_LOWER);
            return value;
        }
    }
    pvLength[ply] = ply;
    return -INFINITE_VALUE;
}

// The main search of a node, in the steps below: the node's own checks (1-3), what the table
// and the static value say (4-5), the pruning before any move is searched (6-10), then the move
// loop (11-17) and what the node leaves behind (18-20).
int Searcher::SearchNode(int alpha, int beta, int depth, int ply, bool cutNode, bool nullAllowed)
{
    // Step 1. The horizon: the quiescence search.
    if (depth <= 0) return Quiesce(alpha, beta, ply, true);
    // Step 2. The node begins: an empty line, the limits checked.
    pvLength[ply] = ply;
    CheckLimits();
    if (aborted) return 0;
    selDepth = std::max(selDepth, ply);
    const bool pvNode = beta - alpha > 1;
    // Step 3. The repetition rule, and mate distance pruning: no mate found deeper than one
    // already known can matter.
    if (ply > 0) {
        int value;
        if (RepetitionValue(ply, value)) return value;
        alpha = std::max(alpha, -(MATE_VALUE - ply));
        beta = std::min(beta, MATE_VALUE - ply - 1);
        if (alpha >= beta) return alpha;
    }
    if (ply >= MAX_PLY) return StaticValue();

    // Step 4. The table: a move for the ordering, the static value, and at a node off the
    // principal variation a cut-off by a deep enough entry. A search without one move (the
    // singular test below) has no result of its own to take from the table or leave there.
    const SMove skipped = skippedMoves[ply];
    const std::uint64_t key = pos->Key();
    const bool inCheck = pos->InCheck();
    SMove ttMove = NO_MOVE;
    bool evalKnown = false;
    int eval = -INFINITE_VALUE;
    TTEntry entry;
    bool ttHit = table.Probe(key, entry);
    if (ttHit) {
        if (pos->IsPseudoLegal(entry.move)) ttMove = entry.move;
        // The static value depends on the position alone, so an entry's is as good as a new one.
        if (!inCheck) {
            evalKnown = true;
            eval = entry.eval;
        }
        if (!pvNode && entry.depth >= depth && ply > 0 && skipped == NO_MOVE) {
            const int value = ValueFromTable(entry.value, ply);
            const Bound bound = entry.BoundOf();
            if (bound == BOUND_EXACT || (bound == BOUND_LOWER && value >= beta) ||
                (bound == BOUND_UPPER && value <= alpha))
                return value;
        }
    }
    // Step 5. The static value, and whether it has risen since the side's previous move.
    if (!inCheck && !evalKnown) eval = StaticValue();
    staticEvals[ply] = eval;
    const bool improving = !inCheck && ply >= 2 && eval > staticEvals[ply - 2];
    // The table's value bounds the position's better than the static value: where its bound
    // allows, the pruning below starts from it. A search without one move has no such value.
    if (ttHit && !inCheck && skipped == NO_MOVE) {
        const int ttValue = ValueFromTable(entry.value, ply);
        const Bound bound = entry.BoundOf();
        if (std::abs(ttValue) < MATE_BOUND &&
            (bound == BOUND_EXACT || (bound == BOUND_LOWER && ttValue > eval) ||
             (bound == BOUND_UPPER && ttValue < eval)))
            eval = ttValue;
    }

    if (!pvNode && !inCheck && std::abs(beta) < MATE_BOUND) {
        // Step 6. Razoring: so far below alpha that only a capture could help, the quiescence
        // search decides.
        if (depth <= RAZOR_DEPTH && eval + RAZOR_MARGIN * depth <= alpha) {
            const int value = Quiesce(alpha, alpha + 1, ply, true);
            if (aborted) return 0;
            if (value <= alpha) return value;
        }
        // Step 7. Reverse futility pruning: the static value is so far above beta that a shallow
        // search would hardly bring it down.
        if (depth <= REVERSE_FUTILITY_DEPTH &&
            eval - (REVERSE_FUTILITY_MARGIN - REVERSE_FUTILITY_IMPROVING * improving) * depth >=
                beta)
            return eval;
        // Step 8. Null-move pruning: with drops there is nearly always a useful move, so a pass
        // that still holds beta is a safe bound.
        if (nullAllowed && depth >= NULL_MOVE_DEPTH && eval >= beta && skipped == NO_MOVE) {
            const int r =
                NULL_MOVE_REDUCTION + depth / NULL_MOVE_DEPTH_DIVISOR +
                std::min(NULL_MOVE_MAX_EVAL_REDUCTION, (eval - beta) / NULL_MOVE_EVAL_STEP);
            histories.MadeNull(ply);
            pos->MakeNull();
            int value = -SearchNode(-beta, -beta + 1, depth - r, ply + 1, !cutNode, false);
            pos->UnmakeNull();
            if (aborted) return 0;
            if (value >= beta) return value >= MATE_BOUND ? beta : value;
        }
    }

    // Step 9. ProbCut: a good capture that holds a bound well above beta in a much shallower search
    // makes it near certain that the full search holds beta too. Not tried where the table
    // already has such a search staying below that bound.
    if (!pvNode && !inCheck && depth >= PROBCUT_DEPTH && std::abs(beta) < MATE_BOUND &&
        skipped == NO_MOVE) {
        const int probBeta = beta + PROBCUT_MARGIN;
        if (!(ttHit && entry.depth >= depth - PROBCUT_TABLE_REDUCTION &&
              ValueFromTable(entry.value, ply) < probBeta)) {
            const int value = ProbCut(probBeta, depth, ply, cutNode, eval);
            if (aborted) return 0;
            if (value >= probBeta) return value;
        }
    }

    // Step 10. Internal iterative deepening: without a move from the table, a shallower search
    // finds one for the ordering.
    if (ttMove == NO_MOVE && depth >= IID_DEPTH && (pvNode || cutNode) && skipped == NO_MOVE) {
        SearchNode(alpha, beta, depth - IID_REDUCTION, ply, cutNode, nullAllowed);
        pvLength[ply] = ply;  // the shallower search's line is not this node's
        if (aborted) return 0;
        ttHit = table.Probe(key, entry);
        if (ttHit && pos->IsPseudoLegal(entry.move)) ttMove = entry.move;
    }

    // Step 11. The moves, best-ordered first, each tried in turn.
    MoveList list;
    pos->GenerateAll(list);
    int scores[MAX_MOVES];
    histories.Score(*pos, list, scores, ttMove, ply);

    int best = -INFINITE_VALUE;
    SMove bestMove = NO_MOVE;
    int legal = 0;
    SMove quiets[64];
    int quietCount = 0;
    SMove captures[32];
    int captureCount = 0;
    for (int i = 0; i < list.size; ++i) {
        PickNext(list, scores, i);
        const SMove m = list.moves[i];
        if (ply == 0 && IsExcludedAtRoot(m)) continue;
        if (m == skipped || !pos->IsLegalMove(m)) continue;
        ++legal;
        const bool capture = !IsDropMove(m) && pos->PieceAt(ToOf(m)) != 0;
        const bool quiet = !capture && !PromotesMove(m);
        const bool givesCheck = pos->GivesCheck(m);

        // Step 12. Pruning at shallow depth, once a move is searched and no mate is against us.
        // Drops give checks almost everywhere on this board: a check that loses material is
        // pruned, reduced and left unextended like any other move.
        // The exchange value, where a decision below asks for it: worked out once, and not at
        // all for the many moves the cheaper tests prune first.
        int see = 0;
        bool seeKnown = !((quiet || scores[i] < 0) && depth <= EXCHANGE_PRUNING_DEPTH);
        const auto exchange = [&] {
            if (!seeKnown) {
                see = SeeGain(*pos, m);
                seeKnown = true;
            }
            return see;
        };
        if (ply > 0 && !inCheck && legal > 1 && best > -MATE_BOUND) {
            if (quiet) {
                // Late-move pruning: past so many moves, the rest of the quiet ones; sooner where
                // the static value has not risen since the side's previous move.
                if (!givesCheck && depth <= LATE_MOVE_PRUNING_DEPTH &&
                    legal > (improving ? LATE_MOVE_IMPROVING_BASE +
                                             LATE_MOVE_IMPROVING_FACTOR * depth * depth
                                       : LATE_MOVE_BASE + LATE_MOVE_FACTOR * depth * depth))
                    continue;
                // Futility pruning: the static value and a margin stay below alpha.
                if (!givesCheck && depth <= FUTILITY_DEPTH &&
                    eval + FUTILITY_MARGIN + FUTILITY_PER_DEPTH * depth <= alpha)
                    continue;
                // History pruning: moves that have failed here again and again.
                if (!givesCheck && depth <= HISTORY_PRUNING_DEPTH &&
                    scores[i] < -HISTORY_PRUNING_PER_DEPTH * depth)
                    continue;
                // Exchange pruning of quiet moves (killers and the counter-move kept) that put
                // a piece where it is lost.
                if (depth <= EXCHANGE_PRUNING_DEPTH && scores[i] < COUNTER_MOVE_SCORE &&
                    exchange() < -EXCHANGE_QUIET_MARGIN * depth)
                    continue;
            } else if (depth <= EXCHANGE_PRUNING_DEPTH && scores[i] < 0 &&
                       exchange() < -EXCHANGE_CAPTURE_MARGIN * depth) {
                continue;  // exchange pruning of the losing captures
            }
        }

        // Step 13. Extensions. Check extension on the principal variation: a check there that loses no material is
        // searched a ply deeper. Elsewhere the extension costs more than it finds: drops give
        // checks almost everywhere on this board.
        const bool safeCheck = givesCheck && (depth > EXCHANGE_PRUNING_DEPTH ? SeeGain(*pos, m) >= 0
                                                                             : exchange() >= 0);
        const bool mayExtend = ply < EXTENSION_PLY_FACTOR * depth + EXTENSION_PLY_OFFSET;
        int extension = safeCheck && pvNode && mayExtend ? 1 : 0;
        // Singular extension: the table's move, when a shallower search of every other move
        // stays clearly below its value, is the only good one and is searched a ply deeper. When
        // even the others reach beta, several moves refute the position and it is cut off; when
        // they come near a table value at or above beta, the table's move is not the only way
        // to hold it and is searched a ply shallower.
        if (m == ttMove && ply > 0 && depth >= SINGULAR_DEPTH && skipped == NO_MOVE &&
            extension == 0 && ttHit && entry.move == ttMove &&
            entry.depth >= depth - SINGULAR_TABLE_REDUCTION && entry.BoundOf() != BOUND_UPPER &&
            mayExtend) {
            const int ttValue = ValueFromTable(entry.value, ply);
            if (std::abs(ttValue) < MATE_BOUND) {
                const int singularBeta = ttValue - SINGULAR_MARGIN_PER_DEPTH * depth;
                skippedMoves[ply] = m;
                const int value = SearchNode(singularBeta - 1, singularBeta, (depth - 1) / 2, ply,
                                             cutNode, false);
                skippedMoves[ply] = NO_MOVE;
                pvLength[ply] = ply;
                if (aborted) return 0;
                if (value < singularBeta)
                    extension = 1;
                else if (singularBeta >= beta)
                    return singularBeta;
                else if (ttValue >= beta)
                    extension = -1;
            }
        }
        // Step 14. Make the move.
        const int newDepth = depth - 1 + extension;
        histories.Made(ply, m, *pos);
        pos->Make(m);
        int value;
        if (legal == 1) {
            value = -SearchNode(-beta, -alpha, newDepth, ply + 1, !pvNode && !cutNode, true);
        } else {
            // Step 15. Late-move reduction: the later quiet moves are searched shallower first,
            // less so for the killers, the counter-move and moves of good history.
            int r = 0;
            if (depth >= LMR_DEPTH && quiet && !safeCheck && legal >= LMR_FIRST_MOVE) {
                r = reductions.r[std::min(depth, 63)][std::min(legal, 63)];
                if (!pvNode) ++r;
                if (!improving) ++r;
                if (cutNode) ++r;
                if (scores[i] >= COUNTER_MOVE_SCORE)
                    r -= LMR_KILLER_RELIEF;  // killers and the counter-move
                else
                    r -=
                        std::clamp(scores[i] / LMR_HISTORY_STEP, -LMR_HISTORY_MAX, LMR_HISTORY_MAX);
                r = std::clamp(r, 0, newDepth - 1);
            }
            // Step 16. Principal variation search: a null window first, the reduced depth
            // re-searched at full depth, and the full window only for a move that may be better.
            value = -SearchNode(-alpha - 1, -alpha, newDepth - r, ply + 1, true, true);
            if (value > alpha && r > 0)
                value = -SearchNode(-alpha - 1, -alpha, newDepth, ply + 1, !cutNode, true);
            if (value > alpha && value < beta)
                value = -SearchNode(-beta, -alpha, newDepth, ply + 1, false, true);
        }
        pos->Unmake();
        if (aborted) return 0;

        // Step 17. A new best move raises alpha and takes the child's line; at beta, a cut-off.
        if (value > best) {
            best = value;
            if (value > alpha) {
                bestMove = m;
                alpha = value;
                if (ply == 0) rootRaisedValue = value;
                pv[ply][ply] = m;
                for (int j = ply + 1; j < pvLength[ply + 1]; ++j) pv[ply][j] = pv[ply + 1][j];
                pvLength[ply] = std::max(pvLength[ply + 1], ply + 1);
                if (value >= beta) break;
            }
        }
        if (quiet && quietCount < 64) quiets[quietCount++] = m;
        if (!quiet && captureCount < 32) captures[captureCount++] = m;
    }
    // Step 18. Mated, or no move at all: both lose. Without the skipped move, no other: it is
    // singular.
    if (legal == 0) return skipped != NO_MOVE ? alpha : -(MATE_VALUE - ply);

    // Step 19. A move that refuted the position: history, killers and counter-move learn a quiet
    // one, the capture history a capture or promotion; the moves tried before it lose.
    if (best >= beta && bestMove != NO_MOVE)
        histories.LearnRefutation(*pos, ply, depth, bestMove, quiets, quietCount, captures,
                                  captureCount);
    // Step 20. The table keeps the result.
    const Bound bound = best >= beta          ? BOUND_LOWER
                        : bestMove != NO_MOVE ? BOUND_EXACT
                                              : BOUND_UPPER;
    // A root searched without its best moves (the further lines of MultiPV) says nothing of the
    // position's own value.
    if ((ply > 0 || excludedCount == 0) && skipped == NO_MOVE)
        table.Store(key, bestMove, ValueToTable(best, ply), inCheck ? 0 : staticEvals[ply], depth,
                    bound);
    return best;
}

bool Searcher::IsExcludedAtRoot(SMove move) const
{
    return std::find(excluded, excluded + excludedCount, move) != excluded + excludedCount;
}

// The helpers of a search with several threads leave out some depths, each its own, so that
// their iterations run ahead of the main thread's and fill the table for it.
bool Searcher::SkipsDepth(int depth) const
{
    if (helperIndex == 0 || depth <= 1) return false;
    static constexpr int SKIP_SIZE[12] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    static constexpr int SKIP_PHASE[12] = {0, 1, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5};
    const int i = (helperIndex - 1) % 12;
    return ((depth + SKIP_PHASE[i]) / SKIP_SIZE[i]) % 2 == 1;
}

// Searches the root at the depth without the excluded moves (those of the lines before), in an
// aspiration window set around the guess (when the depth allows) and widened until the value
// lies inside it. False when the search was cut off.
bool Searcher::SearchRootLine(int depth, int guess, int& result)
{
    int delta = ASPIRATION_DELTA;
    int alpha = -INFINITE_VALUE, beta = INFINITE_VALUE;
    if (depth >= ASPIRATION_DEPTH && std::abs(guess) < MATE_BOUND) {
        alpha = std::max(guess - delta, -INFINITE_VALUE);
        beta = std::min(guess + delta, INFINITE_VALUE);
    }
    iterationPv.clear();
    for (;;) {
        result = SearchNode(alpha, beta, depth, 0, false, false);
        if (pvLength[0] > 0) {
            iterationPv.assign(pv[0], pv[0] + pvLength[0]);
            iterationValue = rootRaisedValue;
        }
        if (aborted) return false;
        if (result <= alpha) {
            beta = (alpha + beta) / 2;
            alpha = std::max(result - delta, -INFINITE_VALUE);
        } else if (result >= beta) {
            beta = std::min(result + delta, INFINITE_VALUE);
        } else {
            return true;
        }
        delta += delta / 2 + ASPIRATION_STEP;
        if (delta > ASPIRATION_WIDEST) alpha = -INFINITE_VALUE, beta = INFINITE_VALUE;
    }
}

// The root's moves are searched best first, the completed iterations' answer leading, and a move
// raises the iteration's line only by beating every move before it: a line with another move
// has beaten the answer at a greater depth. Where the clock cuts an iteration short (at a fixed
// time a move, nearly always), that is the better move to play.
void Searcher::TakeCutOffLine(int depth, SMove& answer)
{
    if (iterationPv.empty() || iterationPv[0] == answer) return;
    answer = iterationPv[0];
    // A line cut short by the table ends at the move: the table names the reply to ponder on.
    if (iterationPv.size() == 1) {
        pos->Make(answer);
        TTEntry entry;
        if (table.Probe(pos->Key(), entry) && pos->IsPseudoLegal(entry.move) &&
            pos->IsLegalMove(entry.move))
            iterationPv.push_back(entry.move);
        pos->Unmake();
    }
    lastValue = iterationValue;
    expectedReply = iterationPv.size() > 1 ? iterationPv[1] : NO_MOVE;
    if (onIteration) {
        IterationReport report = ReportOf(depth, iterationValue, iterationPv);
        report.lowerBound = true;
        onIteration(report);
    }
}

IterationReport Searcher::ReportOf(int depth, int value, const std::vector<SMove>& line) const
{
    IterationReport report;
    report.depth = depth;
    report.selDepth = selDepth;
    report.value = value;
    report.nodes = localNodes;
    report.milliseconds = ElapsedMs();
    report.pv = line;
    return report;
}

SMove Searcher::Search(SPosition& position, const SearchLimits& searchLimits)
{
    pos = &position;
    limits = searchLimits;
    aborted = false;
    localNodes = 0;
    nodes.store(0, std::memory_order_relaxed);
    selDepth = 0;
    expectedReply = NO_MOVE;
    completedDepth = 0;
    excludedCount = 0;
    StartClock();
    timer.Start(limits.softMs, limits.leastMs, limits.hardMs);
    if (helperIndex == 0) {
        table.Allocate();
        table.NewSearch();
    }
    histories.BeginSearch();

    MoveList list;
    position.GenerateAll(list);
    SMove best = NO_MOVE;
    int legalCount = 0;
    for (int i = 0; i < list.size; ++i)
        if (position.IsLegalMove(list.moves[i])) {
            if (best == NO_MOVE) best = list.moves[i];
            ++legalCount;
        }
    if (best == NO_MOVE) return NO_MOVE;
    const int maxDepth =
        legalCount == 1 && !infinite ? 1 : std::clamp(limits.maxDepth, 1, MAX_DEPTH);
    const int lineCount = std::clamp(helperIndex == 0 ? multiPv : 1, 1, legalCount);
    std::vector<RootLine> lines(std::size_t(lineCount), RootLine{});

    for (int depth = 1; depth <= maxDepth; ++depth) {
        if (SkipsDepth(depth)) continue;
        excludedCount = 0;
        int done = 0;
        for (; done < lineCount; ++done) {
            RootLine& line = lines[std::size_t(done)];
            int result;
            if (!SearchRootLine(depth, line.value, result) || pvLength[0] == 0) break;
            line.value = result;
            line.pv.assign(pv[0], pv[0] + pvLength[0]);
            excluded[excludedCount++] = pv[0][0];
        }
        excludedCount = 0;
        if (done == 0) {
            if (lineCount == 1 && completedDepth > 0) TakeCutOffLine(depth, best);
            break;
        }
        if (done < lineCount) {
            // Cut off among the further lines: the first one of this depth is complete.
            best = lines[0].pv[0];
            break;
        }
        // A further line may have come out better than the first.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const RootLine& a, const RootLine& b) { return a.value > b.value; });
        const int value = lines[0].value;
        best = lines[0].pv[0];
        lastValue = value;
        completedDepth = depth;
        expectedReply = lines[0].pv.size() > 1 ? lines[0].pv[1] : NO_MOVE;
        nodes.store(localNodes, std::memory_order_relaxed);
        if (onIteration) {
            for (int k = 0; k < lineCount; ++k) {
                const RootLine& line = lines[std::size_t(k)];
                IterationReport report = ReportOf(depth, line.value, line.pv);
                report.line = k + 1;
                onIteration(report);
            }
        }
        timer.Completed(depth, best, value);
        if (!infinite.load(std::memory_order_acquire) && !timer.AllowsNewIteration(ElapsedMs()))
            break;
        // A mate proved within the depth searched is not changed by a deeper search.
        if (std::abs(value) >= MATE_BOUND && MATE_VALUE - std::abs(value) < depth) break;
    }
    nodes.store(localNodes, std::memory_order_relaxed);
    return best;
}

}  // namespace strong
