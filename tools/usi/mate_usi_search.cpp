/*
 * Answers a mate request on a thread of its own. Go ends the previous search, sets the game and
 * deadline and starts Run, which prints an info line for each reported depth and then one
 * checkmate line. The game and the times are written only while no searching thread exists, so Run
 * reads them without a lock.
 */
#include "tools/usi/mate_usi_search.h"

#include <algorithm>
#include <string>

#include "engine/strong/strong_bot.h"
#include "rules/notation.h"
#include "tools/usi/readout.h"

CMateUsiSearch::CMateUsiSearch(CUsiOutput& protocolOutput) : output(protocolOutput) {}

CMateUsiSearch::~CMateUsiSearch() { Stop(); }

void CMateUsiSearch::Go(std::vector<Position> newGame, std::int64_t timeMs)
{
    Stop();
    game = std::move(newGame);
    start = Clock::now();
    // A timeMs of 0 or less passes 0 as the deadline; 5000 sets it 5,000,000,000 ns ahead.
    deadlineNs = timeMs > 0 ? strong::MateSearcher::NowNs() + timeMs * 1000000 : 0;
    // Stop leaves the flag set, so it is cleared before the new thread can see it.
    searcher.stop.store(false, std::memory_order_relaxed);
    searching = std::thread([this] { Run(); });
}

void CMateUsiSearch::Stop()
{
    // A thread that finished by itself is still joinable and must be joined before Go assigns
    // another.
    if (!searching.joinable()) return;
    searcher.stop.store(true, std::memory_order_relaxed);
    searching.join();
}

// On the searching thread.
void CMateUsiSearch::Run()
{
    strong::SPosition board;
    if (!strong::SetFromGame(board, game)) {
        output.Line("checkmate nomate");  // a position without a king: nothing to mate
        return;
    }
    searcher.onDepth = [this](int moves, std::int64_t nodes) {
        using std::to_string;
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // The mating side moves first and last: 3 moves make 5 plies.
        const std::string plies = to_string(2 * moves - 1);
        output.Line("info depth " + plies + " seldepth " + plies + " time " + to_string(ms) +
                    " nodes " + to_string(nodes) + " nps " +
                    to_string(nodes * 1000 / std::max(ms, 1LL)));
    };
    const strong::MateResult result = searcher.Search(board, strong::MAX_MATE_MOVES, 0, deadlineNs);
    switch (result.outcome) {
    case strong::MateResult::Outcome::MATE: {
        std::vector<Move> line;
        for (strong::SMove m : result.line) line.push_back(strong::ToRulesMove(m));
        output.Line("checkmate " + MoveList(line));
        break;
    }
    case strong::MateResult::Outcome::NO_MATE: output.Line("checkmate nomate"); break;
    case strong::MateResult::Outcome::UNKNOWN: output.Line("checkmate timeout"); break;
    }
}
