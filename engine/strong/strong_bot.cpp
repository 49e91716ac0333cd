#include "engine/strong/strong_bot.h"

#include <algorithm>
#include <thread>

using namespace strong;

namespace {

// The game's moves the player replays to know its repetitions; older ones are left out so that
// the line searched always fits on the position's stack.
constexpr std::size_t MAX_HISTORY = MAX_GAME_PLIES - MAX_PLY - 32;

// Builds the strong board from the game: the first position kept, then each move after it.
// Falls back to the last position alone when a move of the game is not one the strong board
// accepts (an edited position's history).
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

}  // namespace

CStrongBot::CStrongBot() : table(16), searcher(table)
{
    searchLimits.softMs = searchLimits.hardMs = 10000;
    searcher.onIteration = [this](const IterationReport& report) {
        {
            std::lock_guard<std::mutex> lock(reportLock);
            lastReport = report;
        }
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
    searchLimits.softMs = 2 * ms;
    searchLimits.hardMs = ms;
}

void CStrongBot::SetMaxDepth(int depth) { searchLimits.maxDepth = std::clamp(depth, 1, MAX_DEPTH); }

void CStrongBot::NewGame()
{
    table.Clear();
    searcher.ClearHistory();
}

void CStrongBot::SetNetwork(std::shared_ptr<const nnue::Network> chosen)
{
    network = std::move(chosen);
    searcher.SetNetwork(network.get());
}

void CStrongBot::SetIterationListener(std::function<void(const IterationReport&)> newListener)
{
    listener = std::move(newListener);
}

void CStrongBot::PrepareSearch(bool infinite)
{
    searcher.stop.store(false, std::memory_order_relaxed);
    searcher.infinite.store(infinite, std::memory_order_relaxed);
    prepared.store(true, std::memory_order_release);
}

void CStrongBot::PonderHit()
{
    // The new start is seen before the search learns that its clock runs.
    searcher.StartClock();
    searcher.infinite.store(false, std::memory_order_release);
}

bool CStrongBot::Think(const std::vector<Position>& positions, Move& move)
{
    if (!prepared.exchange(false, std::memory_order_acquire)) {
        searcher.stop.store(false, std::memory_order_relaxed);
        searcher.infinite.store(false, std::memory_order_relaxed);
    }
    move = Move::NoMove();
    if (positions.empty()) return true;
    {
        std::lock_guard<std::mutex> lock(reportLock);
        root = positions.back();
        lastReport = IterationReport{};
    }
    SMove best = NO_MOVE;
    if (SetFromGame(position, positions)) best = searcher.Search(position, searchLimits);
    // A ponder or infinite search answers only once it is stopped or hit.
    while (searcher.infinite.load(std::memory_order_relaxed) &&
           !searcher.stop.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (best != NO_MOVE) move = ToRulesMove(best);
    return true;
}

Move CStrongBot::ExpectedReply() const
{
    const SMove reply = searcher.ExpectedReply();
    return reply == NO_MOVE ? Move::NoMove() : ToRulesMove(reply);
}

void CStrongBot::TakeSnapshot(SearchSnapshot& snapshot) const
{
    std::lock_guard<std::mutex> lock(reportLock);
    snapshot.depth = lastReport.depth;
    snapshot.rootPosition = root;
    snapshot.currentPosition = root;
    snapshot.bestValue = lastReport.value;
    snapshot.evalCount = searcher.Nodes();
    snapshot.bestMove = lastReport.pv.empty() ? Move::Unset() : ToRulesMove(lastReport.pv[0]);
    snapshot.currentMove = snapshot.bestMove;
}
