#include "engine/players/strong_player.h"

#include <algorithm>
#include <exception>
#include <new>
#include <thread>
#include <vector>

#include "engine/players/readout.h"
#include "engine/strong/time_plan.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"

namespace {

// Centipawns, or a mate in so many plies from the root.
SearchScore StrongScore(int value)
{
    if (std::abs(value) >= strong::MATE_BOUND)
        return SearchScore::Mate(value >= 0, strong::MATE_VALUE - std::abs(value));
    return SearchScore::Centipawns(value);
}

}  // namespace

strong::SearchLimits StrongSearchLimits(const SearchOrder& order)
{
    strong::ClockState clock;
    const int side = order.game.back().SideToMove();
    if (order.go.movetime)
        clock.movetimeMs =
            std::max<std::int64_t>(0, *order.go.movetime - order.go.movetimeMarginMs);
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

namespace {

// Whether the reply is legal after the move and keeps the replying side's king.
// Starts that many threads at once, as a search does its helpers, and ends them: throws when the
// system cannot give them their stacks, so that the count is refused before a search needs them.
void ProbeThreads(int count)
{
    std::vector<std::thread> started;
    try {
        for (int i = 0; i < count; ++i) started.emplace_back([] {});
    } catch (...) {
        for (std::thread& thread : started) thread.join();
        throw;
    }
    for (std::thread& thread : started) thread.join();
}

bool IsSoundReply(const Position& position, Move move, Move reply)
{
    Position after = position;
    after.MakeMove(move);
    return after.Winner() == 0 && IsPlayable(after, reply);
}

}  // namespace

CStrongPlayer::CStrongPlayer(CSearchListener& reportListener) : listener(reportListener)
{
    bot.SetHashMegabytes(hashMegabytes);
    bot.SetNetwork(strong::nnue::EmbeddedNetwork());
    bot.SetIterationListener([this](const strong::IterationReport& report) { Report(report); });
}

CStrongPlayer::~CStrongPlayer() { Stop(); }

void CStrongPlayer::WarmUp()
{
    if (searching.joinable()) return;
    bot.SetHashMegabytes(hashMegabytes);
    bot.AllocateTable();
}

bool CStrongPlayer::Configure(const PlayerSettings& settings, std::string& error)
{
    if (searching.joinable()) {
        hashMegabytes = settings.hashMegabytes;  // for WarmUp once the search is over
        return true;                             // the next go applies them all
    }
    return Apply(settings, error);
}

bool CStrongPlayer::Apply(const PlayerSettings& settings, std::string& error)
{
    hashMegabytes = settings.hashMegabytes;
    bot.SetHashMegabytes(hashMegabytes);
    bot.SetMultiPv(settings.multiPv);
    bot.SetNetwork(!settings.useNetwork ? nullptr
                   : settings.network   ? settings.network
                                        : strong::nnue::EmbeddedNetwork());
    try {
        bot.SetThreads(settings.threads);
        if (settings.threads > threads) ProbeThreads(settings.threads - 1);
        threads = settings.threads;
        return true;
    } catch (const std::exception&) {  // bad_alloc, or the system_error of a thread refused
        bot.SetThreads(threads);       // gives back what the refused count took
        error = "Threads " + std::to_string(settings.threads) +
                " cannot be allocated, the player keeps " + std::to_string(threads);
        return false;
    }
}

void CStrongPlayer::NewGame()
{
    Stop();
    WarmUp();
    bot.NewGame();
}

long long CStrongPlayer::MillisecondsSinceStart() const
{
    const Clock::duration since =
        Clock::now().time_since_epoch() - Clock::duration(startTicks.load());
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void CStrongPlayer::Go(SearchOrder newOrder)
{
    const Clock::time_point received = Clock::now();
    Stop();
    startTicks = received.time_since_epoch().count();
    order = std::move(newOrder);
    std::string refused;
    if (!Apply(order.settings, refused)) listener.OnNote(refused);
    skill.reset();
    if (order.settings.SkillLevel() < strong::FULL_SKILL_LEVEL) {
        skill.emplace(order.settings.SkillLevel());
        // One thread, so that a level's nodes, and so its play, are the same on every machine.
        bot.SetThreads(1);
        bot.SetMultiPv(std::min(skill->Lines(order.settings.multiPv), CStrongBot::MAX_MULTI_PV));
    }
    bot.AllocateTable();  // normally done at isready or new already
    pondering = order.go.ponder;
    strong::SearchLimits limits = StrongSearchLimits(order);
    if (skill) limits = skill->Limit(limits);
    if (!pondering) {
        // The clock has run since the go came: what was spent getting ready is taken off.
        const std::int64_t spent = MillisecondsSinceStart();
        limits.softMs = std::max<std::int64_t>(1, limits.softMs - spent);
        limits.leastMs = std::max<std::int64_t>(1, limits.leastMs - spent);
        limits.hardMs = std::max<std::int64_t>(1, limits.hardMs - spent);
    }
    bot.SetLimits(limits);
    bot.PrepareSearch(order.go.ponder || order.go.infinite);
    searching = std::thread([this] { Run(); });
}

bool CStrongPlayer::PonderHit()
{
    if (!pondering) return false;
    pondering = false;
    startTicks = Clock::now().time_since_epoch().count();
    bot.PonderHit();
    return true;
}

void CStrongPlayer::Stop()
{
    if (!searching.joinable()) return;
    bot.RequestStop();
    Join();
}

void CStrongPlayer::Join()
{
    searching.join();
    pondering = false;
}

// On the searching thread.
void CStrongPlayer::Run()
{
    const Position& root = order.game.back();
    Move move = Move::NoMove();
    bot.Think(order.game, move);
    Move reply = bot.ExpectedReply();
    if (const strong::IterationReport* picked = skill ? skill->Pick(random) : nullptr) {
        move = strong::ToRulesMove(picked->pv[0]);
        reply = picked->pv.size() > 1 ? strong::ToRulesMove(picked->pv[1]) : Move::NoMove();
    }
    move = PlayerAnswer(root, move);
    BestMove answer;
    answer.move = move;
    // The time the answer took, from the go (or the ponder hit) to the answer, as the engine's
    // clock saw it.
    answer.totals = SearchTotals{MillisecondsSinceStart(), bot.Nodes()};
    if (!move.IsNone() && order.namePonderMove && IsSoundReply(root, move, reply))
        answer.ponder = reply;
    listener.OnBestMove(answer);
}

// On the searching thread, after each completed iteration.
void CStrongPlayer::Report(const strong::IterationReport& report)
{
    SearchIteration iteration;
    iteration.depth = report.depth;
    iteration.selDepth = std::max(report.depth, report.selDepth);
    iteration.milliseconds = MillisecondsSinceStart();
    iteration.nodes = report.nodes;
    if (order.settings.multiPv > 1 || skill) iteration.multiPv = report.line;
    if (skill) skill->Add(report);
    if (!report.pv.empty()) {
        iteration.score = StrongScore(report.value);
        if (report.lowerBound) iteration.bound = ScoreBound::LOWER;
        for (strong::SMove m : report.pv) iteration.pv.push_back(strong::ToRulesMove(m));
    }
    listener.OnIteration(iteration);
}
