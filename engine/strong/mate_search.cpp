#include "engine/strong/mate_search.h"

#include <algorithm>
#include <chrono>

#include "engine/strong/strong_eval.h"

namespace strong {

namespace {

constexpr std::size_t TABLE_SIZE = std::size_t(1) << 20;  // entries, a power of two
constexpr int REPLY_CAP = 64;  // replies counted for ordering the checks, at most

int CountReplies(SPosition& position)
{
    MoveList all;
    position.GenerateAll(all);
    int count = 0;
    for (int i = 0; i < all.size && count < REPLY_CAP; ++i)
        if (position.IsLegalMove(all.moves[i])) ++count;
    return count;
}

// Sorts the list's moves by their scores, lowest first, keeping the order of equal ones.
void SortByScore(MoveList& list, int* scores)
{
    for (int i = 1; i < list.size; ++i)
        for (int j = i; j > 0 && scores[j] < scores[j - 1]; --j) {
            std::swap(scores[j], scores[j - 1]);
            std::swap(list.moves[j], list.moves[j - 1]);
        }
}

}  // namespace

std::int64_t MateSearcher::NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool MateSearcher::Stopped()
{
    if (aborted) return true;
    ++nodes;
    if ((nodes & 1023) == 0 &&
        (stop.load(std::memory_order_relaxed) || (deadline != 0 && NowNs() >= deadline)))
        aborted = true;
    if (nodeLimit != 0 && nodes >= nodeLimit) aborted = true;
    return aborted;
}

bool MateSearcher::Repeats() const
{
    const int n = pos->GamePly();
    const std::uint64_t key = pos->Key();
    for (int i = n - 4; i >= 0 && i >= n - 128; i -= 2)
        if (pos->KeyAt(i) == key) return true;
    return false;
}

MateSearcher::Entry* MateSearcher::Find()
{
    Entry& e = table[pos->Key() & (TABLE_SIZE - 1)];
    return e.key == pos->Key() ? &e : nullptr;
}

// Budgets are kept one higher, so that a defender mated with no budget left is kept too.
void MateSearcher::Record(bool wins, int budget, bool horizonHere, bool taintedHere)
{
    if (aborted) return;
    Entry& e = table[pos->Key() & (TABLE_SIZE - 1)];
    if (e.key != pos->Key()) e = Entry{pos->Key(), 0, 0};
    const std::uint8_t stored = std::uint8_t(budget + 1);
    if (wins) {
        if (e.proven == 0 || stored < e.proven) e.proven = stored;
    } else if (!taintedHere) {
        const std::uint8_t upTo = horizonHere ? stored : NEVER;
        e.disproven = std::max(e.disproven, upTo);
    }
}

// The checks that leave the fewest replies first: a mate is found sooner among them.
void MateSearcher::OrderChecks(MoveList& checks)
{
    int scores[MAX_MOVES];
    for (int i = 0; i < checks.size; ++i) {
        pos->Make(checks.moves[i]);
        scores[i] = CountReplies(*pos);
        pos->Unmake();
    }
    SortByScore(checks, scores);
}

// Captures of the most valuable piece first (most often the checking one), then king moves,
// then the other moves, drops last: a defence is found sooner among them.
void MateSearcher::OrderEvasions(MoveList& evasions) const
{
    int scores[MAX_MOVES];
    for (int i = 0; i < evasions.size; ++i) {
        const SMove m = evasions.moves[i];
        int score = 0;
        if (!IsDropMove(m)) {
            const int victim = pos->PieceAt(ToOf(m));
            score = victim                                  ? -20000 - ExchangeValue(TypeOf(victim))
                    : TypeOf(pos->PieceAt(FromOf(m))) == OU ? -10000
                                                            : -5000;
        }
        scores[i] = score;
    }
    SortByScore(evasions, scores);
}

// An earlier search of this position proved the mate within the budget, or disproved it for at
// least the budget (a disproof short of NEVER came from a horizon, which this node inherits).
bool MateSearcher::KnownFromTable(int budget, bool& mate)
{
    const Entry* e = Find();
    if (!e) return false;
    if (e->proven != 0 && e->proven <= budget + 1) {
        mate = true;
        return true;
    }
    if (e->disproven >= budget + 1) {
        if (e->disproven != NEVER) horizon = true;
        mate = false;
        return true;
    }
    return false;
}

bool MateSearcher::AttackerWins(int budget)
{
    if (Stopped()) return false;
    if (Repeats()) {
        tainted = true;
        return false;
    }
    if (bool known = false; KnownFromTable(budget, known)) return known;
    const bool outerHorizon = horizon, outerTainted = tainted;
    horizon = tainted = false;

    MoveList candidates, checks;
    pos->GenerateChecks(candidates);
    for (int i = 0; i < candidates.size; ++i)
        if (pos->IsLegalMove(candidates.moves[i])) checks.Add(candidates.moves[i]);
    if (budget >= 2) OrderChecks(checks);
    bool wins = false;
    for (int i = 0; i < checks.size && !wins; ++i) {
        pos->Make(checks.moves[i]);
        wins = DefenderLoses(budget - 1);
        pos->Unmake();
        if (aborted) return false;
    }
    Record(wins, budget, horizon, tainted);
    // Only a failure depends on what its lines met; a win is a proof whatever the others met.
    horizon = outerHorizon || (!wins && horizon);
    tainted = outerTainted || (!wins && tainted);
    return wins;
}

bool MateSearcher::DefenderLoses(int budget)
{
    if (Stopped()) return false;
    if (Repeats()) {
        tainted = true;
        return false;
    }
    if (budget == 0) {
        if (!pos->HasLegalMove()) return true;
        horizon = true;
        return false;
    }
    if (bool known = false; KnownFromTable(budget, known)) return known;
    MoveList evasions;
    pos->GenerateLegal(evasions);
    if (evasions.size == 0) return true;
    const bool outerHorizon = horizon, outerTainted = tainted;
    horizon = tainted = false;
    OrderEvasions(evasions);
    bool loses = true;
    for (int i = 0; i < evasions.size && loses; ++i) {
        pos->Make(evasions.moves[i]);
        loses = AttackerWins(budget);
        pos->Unmake();
        if (aborted) return false;
    }
    Record(loses, budget, horizon, tainted);
    horizon = outerHorizon || (!loses && horizon);
    tainted = outerTainted || (!loses && tainted);
    return loses;
}

// The smallest budget at which the side to move's node is won for the mating side, -1 when
// none up to the budget given.
int MateSearcher::Fastest(bool attackerToMove, int budget)
{
    for (int k = attackerToMove ? 1 : 0; k <= budget; ++k) {
        if (attackerToMove ? AttackerWins(k) : DefenderLoses(k)) return k;
        if (aborted) return -1;
    }
    return -1;
}

// From a root proved won within the budget: the mating side's fastest check at each turn and
// the defence that holds out longest, down to the mate. False when the line could not be
// followed to a mate (a table entry of another line's repetition, or a stop).
bool MateSearcher::ExtractLine(int budget, std::vector<SMove>& line)
{
    line.clear();
    bool mated = false;
    for (int n = budget; n > 0 && !aborted;) {
        MoveList all;
        pos->GenerateAll(all);
        SMove check = NO_MOVE;
        int quickest = n;
        for (int i = 0; i < all.size; ++i) {
            const SMove m = all.moves[i];
            if (!pos->GivesCheck(m) || !pos->IsLegalMove(m)) continue;
            pos->Make(m);
            const int k = Fastest(false, quickest - 1);
            pos->Unmake();
            if (k >= 0) {
                check = m;
                quickest = k + 1;
            }
        }
        if (check == NO_MOVE) break;
        line.push_back(check);
        pos->Make(check);
        MoveList evasions;
        pos->GenerateLegal(evasions);
        SMove defence = NO_MOVE;
        int longest = -1;
        for (int i = 0; i < evasions.size; ++i) {
            pos->Make(evasions.moves[i]);
            const int k = Fastest(true, quickest - 1);
            pos->Unmake();
            if (k < 0) longest = -2;  // this defence escapes: no mate along this line
            if (longest == -2) break;
            if (k > longest) {
                longest = k;
                defence = evasions.moves[i];
            }
        }
        if (evasions.size == 0) mated = true;
        if (defence == NO_MOVE || longest < 0) break;
        line.push_back(defence);
        pos->Make(defence);
        n = longest;
    }
    for (std::size_t i = 0; i < line.size(); ++i) pos->Unmake();
    return mated && !aborted;
}

MateResult MateSearcher::Search(SPosition& position, int maxMoves, std::int64_t maxNodes,
                                std::int64_t deadlineNs)
{
    pos = &position;
    table.assign(TABLE_SIZE, Entry{});
    nodes = 0;
    nodeLimit = maxNodes;
    deadline = deadlineNs;
    aborted = false;
    MateResult result;
    maxMoves = std::clamp(maxMoves, 1, MAX_MATE_MOVES);
    for (int n = 1; n <= maxMoves; ++n) {
        horizon = tainted = false;
        const bool wins = AttackerWins(n);
        if (aborted) break;
        if (wins) {
            // The line is read from the table: no limit cuts it short.
            nodeLimit = deadline = 0;
            result.outcome = ExtractLine(n, result.line) ? MateResult::Outcome::MATE
                                                         : MateResult::Outcome::UNKNOWN;
            break;
        }
        if (!horizon) {
            result.outcome = MateResult::Outcome::NO_MATE;
            break;
        }
        if (onDepth) onDepth(n, nodes);
    }
    result.nodes = nodes;
    table.clear();
    table.shrink_to_fit();
    return result;
}

}  // namespace strong
