#include "engine/strong/strong_bot.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

using namespace strong;

namespace strong {

// The game's moves the player replays to know its repetitions; older ones are left out so that
// the line searched always fits on the position's stack.
constexpr std::size_t MAX_HISTORY = MAX_GAME_PLIES - MAX_PLY - 32;

bool SetFromGame(SPosition& position, const std::vector<Position>& game)
{
    const std::size_t first = game.size() > MAX_HISTORY ? game.size() - MAX_HISTORY : 0;
    if (position.Set(game[first])) {
        bool sound = true;
        for (std::size_t i = first + 1; i < game.size() && sound; ++i) {
            const auto& history = game[i].History();
            const SMove m = history.empty() ? NO_MOVE : FromRulesMove(history.back().move);
            sound = position.IsPseudoLegal(m) &&
                    position.PieceAt(ToOf(m)) != PieceCode(OU, position.Side() ^ 1);
            if (sound) position.Make(m);
        }
        if (sound) return true;
    }
    return position.Set(game.back());
}

}  // namespace strong

CStrongBot::CStrongBot() : searcher(table)
{
    searchLimits.softMs = searchLimits.leastMs = 5000;
    searchLimits.hardMs = 10000;
    searcher.onIteration = [this](const IterationReport& mainReport) {
        IterationReport report = mainReport;
        for (const auto& helper : helpers) report.nodes += helper->searcher.Nodes();
        if (listener) listener(report);
    };
}

void CStrongBot::SetHashMegabytes(int megabytes)
{
    if (megabytes != table.MegaBytes()) table.Resize(megabytes);
}

void CStrongBot::SetTimeLimit(double seconds)
{
    const std::int64_t ms = std::max<std::int64_t>(1, std::int64_t(seconds * 1000));
    searchLimits.softMs = searchLimits.leastMs = searchLimits.hardMs = ms;
}

void CStrongBot::SetMaxDepth(int depth) { searchLimits.maxDepth = std::clamp(depth, 1, MAX_DEPTH); }

void CStrongBot::SetThreads(int count)
{
    count = std::clamp(count, 1, MAX_THREADS);
    answering = &searcher;  // the helper that answered may be one of those removed
    helpers.resize(std::size_t(count - 1));
    for (std::size_t i = 0; i < helpers.size(); ++i)
        if (!helpers[i]) {
            helpers[i] = std::make_unique<Helper>(table);
            helpers[i]->searcher.helperIndex = int(i) + 1;
            helpers[i]->searcher.SetNetwork(network.get());
        }
}

void CStrongBot::SetMultiPv(int count) { searcher.multiPv = std::clamp(count, 1, MAX_MULTI_PV); }

void CStrongBot::NewGame()
{
    table.Clear();
    searcher.ClearHistory();
    for (auto& helper : helpers) helper->searcher.ClearHistory();
}

std::int64_t CStrongBot::Nodes() const
{
    std::int64_t total = searcher.Nodes();
    for (const auto& helper : helpers) total += helper->searcher.Nodes();
    return total;
}

// The helpers search the same root without limits until the main search is done; their work
// reaches it through the table. The answer is the main search's, unless a helper has completed
// a deeper iteration with a better value (with one line searched; MultiPV reports the main's).
SMove CStrongBot::SearchWithHelpers()
{
    answering = &searcher;
    if (helpers.empty()) return searcher.Search(position, searchLimits);
    table.Allocate();
    SearchLimits helperLimits = searchLimits;
    for (auto& helper : helpers) {
        helper->position = position;
        helper->best = NO_MOVE;
        helper->searcher.stop.store(false, std::memory_order_relaxed);
        helper->searcher.infinite.store(true, std::memory_order_relaxed);
        Helper* h = helper.get();
        try {
            h->thread = std::thread([h, helperLimits] {
                try {
                    h->best = h->searcher.Search(h->position, helperLimits);
                } catch (const std::bad_alloc&) {
                    // Out of memory: this helper gives up, the others search on.
                }
            });
        } catch (const std::system_error&) {
            break;  // the system has no thread to spare: the others search without it
        }
    }
    SMove best = searcher.Search(position, searchLimits);
    for (auto& helper : helpers) helper->searcher.stop.store(true, std::memory_order_relaxed);
    for (auto& helper : helpers)
        if (helper->thread.joinable()) helper->thread.join();
    if (searcher.multiPv > 1 || best == NO_MOVE) return best;
    for (const auto& helper : helpers) {
        const Searcher& h = helper->searcher;
        if (helper->best != NO_MOVE && h.CompletedDepth() > answering->CompletedDepth() &&
            h.LastValue() > answering->LastValue()) {
            answering = &h;
            best = helper->best;
        }
    }
    return best;
}

void CStrongBot::SetNetwork(std::shared_ptr<const nnue::Network> chosen)
{
    network = std::move(chosen);
    searcher.SetNetwork(network.get());
    for (auto& helper : helpers) helper->searcher.SetNetwork(network.get());  // every thread
}

void CStrongBot::SetIterationListener(std::function<void(const IterationReport&)> newListener)
{
    listener = std::move(newListener);
}

void CStrongBot::PrepareSearch(bool infinite)
{
    searcher.stop.store(false, std::memory_order_relaxed);
    searcher.infinite.store(infinite, std::memory_order_relaxed);
    searcher.cutMs.store(INT64_MAX, std::memory_order_relaxed);
    prepared.store(true, std::memory_order_release);
}

void CStrongBot::PonderHit()
{
    // The new start and cut are seen before the search learns that its clock runs. The cut lies
    // a fifth before the earliest point a search without pondering may stop at.
    searcher.StartClock();
    const std::int64_t earliest =
        strong::ShortestSoftMs(searchLimits.softMs, searchLimits.leastMs, searchLimits.hardMs);
    searcher.cutMs.store(std::min(searchLimits.hardMs, earliest * 4 / 5),
                         std::memory_order_relaxed);
    searcher.infinite.store(false, std::memory_order_release);
}

bool CStrongBot::Think(const std::vector<Position>& positions, Move& move)
{
    if (!prepared.exchange(false, std::memory_order_acquire)) {
        searcher.stop.store(false, std::memory_order_relaxed);
        searcher.infinite.store(false, std::memory_order_relaxed);
        searcher.cutMs.store(INT64_MAX, std::memory_order_relaxed);
    }
    move = Move::NoMove();
    // The answer of an earlier search may have come from a helper that has since been deleted.
    answering = &searcher;
    if (positions.empty()) return true;
    SMove best = NO_MOVE;
    if (SetFromGame(position, positions)) best = SearchWithHelpers();
    // A ponder or infinite search answers only once it is stopped or hit.
    while (searcher.infinite.load(std::memory_order_relaxed) &&
           !searcher.stop.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (best != NO_MOVE) move = ToRulesMove(best);
    return true;
}

Move CStrongBot::ExpectedReply() const
{
    const SMove reply = answering->ExpectedReply();
    return reply == NO_MOVE ? Move::NoMove() : ToRulesMove(reply);
}
