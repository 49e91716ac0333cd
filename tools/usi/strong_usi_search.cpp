/*
 * Turns a search order into limits for the strong bot, runs the bot on one thread and passes its
 * iterations and final move to the listener. The setters store their value at once but touch the
 * bot only while no thread is joinable; Go hands all of them over again once the old search has
 * ended.
 */
#include "tools/usi/strong_usi_search.h"

#include <algorithm>

#include "engine/strong/time_plan.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"
#include "tools/usi/readout.h"

namespace {

// Centipawns, or a mate in so many plies from the root.
SearchScore StrongScore(int value)
{
    // The distance from MATE_VALUE is the number of plies: MATE_VALUE - 5 is a mate in 5, and its
    // negative is being mated in 5.
    if (std::abs(value) >= strong::MATE_BOUND)
        return SearchScore::Mate(value >= 0, strong::MATE_VALUE - std::abs(value));
    return SearchScore::Centipawns(value);
}

strong::SearchLimits LimitsOf(const SearchOrder& order)
{
    strong::ClockState clock;
    // The last position of the game decides whose clock and increment count.
    const int side = order.game.back().SideToMove();
    if (order.go.movetime) clock.movetimeMs = *order.go.movetime;
    if (order.go.remaining[side]) clock.remainingMs = *order.go.remaining[side];
    clock.incrementMs = order.go.increment[side];
    clock.byoyomiMs = order.go.byoyomi;
    clock.gamePly = order.gamePly;
    strong::SearchLimits limits = strong::PlanTime(clock);
    // "go depth N" limits the depth; the MaxDepth option belongs to the classic player.
    limits.maxDepth = order.go.depth > 0 ? order.go.depth : strong::MAX_DEPTH;
    limits.maxNodes = order.go.nodes;
    return limits;
}

// Whether the reply is legal after the move and keeps the replying side's king.
bool IsSoundReply(const Position& position, Move move, Move reply)
{
    // Played on a copy; a move that ends the game leaves no reply to name.
    Position after = position;
    after.MakeMove(move);
    return after.Winner() == 0 && IsPlayable(after, reply);
}

}  // namespace

CStrongUsiSearch::CStrongUsiSearch(CSearchListener& reportListener) : listener(reportListener)
{
    bot.SetHashMegabytes(hashMegabytes);
    bot.SetIterationListener([this](const strong::IterationReport& report) { Report(report); });
}

// Destroying a thread that is still joinable would terminate the program.
CStrongUsiSearch::~CStrongUsiSearch() { Stop(); }

void CStrongUsiSearch::SetHashMegabytes(int megabytes)
{
    // Out of range values are pulled in, so 0 becomes 1.
    hashMegabytes = std::clamp(megabytes, 1, strong::TranspositionTable::MAX_MEGABYTES);
    if (!searching.joinable()) bot.SetHashMegabytes(hashMegabytes);
}

void CStrongUsiSearch::WarmUp()
{
    // A search that has answered but was not yet joined also counts as running here.
    if (searching.joinable()) return;
    bot.SetHashMegabytes(hashMegabytes);
    bot.AllocateTable();
}

void CStrongUsiSearch::SetThreads(int count)
{
    threads = std::clamp(count, 1, CStrongBot::MAX_THREADS);
    if (!searching.joinable()) bot.SetThreads(threads);
}

void CStrongUsiSearch::SetMultiPv(int count)
{
    multiPv = std::clamp(count, 1, CStrongBot::MAX_MULTI_PV);
    if (!searching.joinable()) bot.SetMultiPv(multiPv);
}

void CStrongUsiSearch::SetNetwork(std::shared_ptr<const strong::nnue::Network> chosen)
{
    network = std::move(chosen);
    if (!searching.joinable()) bot.SetNetwork(network);
}

void CStrongUsiSearch::NewGame()
{
    // Has to come first: WarmUp does nothing while a thread is joinable.
    Stop();
    WarmUp();
    bot.NewGame();
}

long long CStrongUsiSearch::MillisecondsSinceStart() const
{
    // startTicks holds a bare tick count of the same clock, so it is turned back into a duration
    // before subtracting.
    const Clock::duration since =
        Clock::now().time_since_epoch() - Clock::duration(startTicks.load());
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void CStrongUsiSearch::Go(SearchOrder newOrder)
{
    // Taken before Stop, so that waiting for the old search and allocating the table count as time
    // spent.
    const Clock::time_point received = Clock::now();
    Stop();
    startTicks = received.time_since_epoch().count();
    bot.SetHashMegabytes(hashMegabytes);
    bot.AllocateTable();  // normally done at isready or new already
    bot.SetThreads(threads);
    bot.SetMultiPv(multiPv);
    bot.SetNetwork(network);
    order = std::move(newOrder);
    pondering = order.go.ponder;
    strong::SearchLimits limits = LimitsOf(order);
    if (!pondering) {
        // The clock has run since the go came: what was spent getting ready is taken off.
        const std::int64_t spent = MillisecondsSinceStart();
        // With 500 ms planned and 30 spent, 470 remain; with 600 spent the limit is 1, never zero
        // or negative.
        limits.softMs = std::max<std::int64_t>(1, limits.softMs - spent);
        limits.hardMs = std::max<std::int64_t>(1, limits.hardMs - spent);
    }
    bot.SetLimits(limits);
    // Done before the thread starts, so a stop or ponder hit that follows at once meets a prepared
    // search.
    bot.PrepareSearch(order.go.ponder || order.go.infinite);
    searching = std::thread([this] { Run(); });
}

bool CStrongUsiSearch::PonderHit()
{
    if (!pondering) return false;
    pondering = false;
    // Times reported from here on count from the hit, leaving out the time spent pondering.
    startTicks = Clock::now().time_since_epoch().count();
    bot.PonderHit();
    return true;
}

void CStrongUsiSearch::Stop()
{
    if (!searching.joinable()) return;
    bot.RequestStop();
    Join();
}

void CStrongUsiSearch::Join()
{
    searching.join();
    // Cleared only after the join, which also covers a ponder search ended without a hit.
    pondering = false;
}

// On the searching thread.
void CStrongUsiSearch::Run()
{
    const Position& root = order.game.back();
    Move move = Move::NoMove();
    bot.Think(order.game, move);
    move = PlayerAnswer(root, move);
    BestMove answer;
    answer.move = move;
    // The time the answer took, from the go (or the ponder hit) to the answer, as the engine's
    // clock saw it.
    answer.totals = SearchTotals{MillisecondsSinceStart(), bot.Nodes()};
    // The reply is checked against the move really sent, since PlayerAnswer has had its say on
    // what Think chose.
    const Move reply = bot.ExpectedReply();
    if (!move.IsNone() && order.namePonderMove && IsSoundReply(root, move, reply))
        answer.ponder = reply;
    listener.OnBestMove(answer);
}

// On the searching thread, after each completed iteration.
void CStrongUsiSearch::Report(const strong::IterationReport& report)
{
    SearchIteration iteration;
    iteration.depth = report.depth;
    // Keeps the selective depth from being reported below the nominal one.
    iteration.selDepth = std::max(report.depth, report.selDepth);
    iteration.milliseconds = MillisecondsSinceStart();
    iteration.nodes = report.nodes;
    if (multiPv > 1) iteration.multiPv = report.line;
    // Without a line of moves the score is left unset too.
    if (!report.pv.empty()) {
        iteration.score = StrongScore(report.value);
        if (report.lowerBound) iteration.bound = ScoreBound::LOWER;
        for (strong::SMove m : report.pv) iteration.pv.push_back(strong::ToRulesMove(m));
    }
    listener.OnIteration(iteration);
}
