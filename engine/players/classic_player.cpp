#include "engine/players/classic_player.h"

#include <algorithm>

#include "engine/players/classic_time_plan.h"
#include "engine/players/readout.h"
#include "engine/transposition.h"
#include "platform/clock.h"

int CStopRelayingEvaluator::Evaluate(const Position& position) const
{
    if (stopWanted.load(std::memory_order_relaxed)) bot.RequestStop();
    const int ply = position.Ply();
    if (ply > deepestPly.load(std::memory_order_relaxed))
        deepestPly.store(ply, std::memory_order_relaxed);
    return BoardEvaluator().Evaluate(position);
}

CClassicPlayer::CClassicPlayer(CSearchListener& reportListener)
    : listener(reportListener), leafEvaluator(bot, stopWanted)
{
    bot.SetOptions(DEFAULT_OPTIONS);
    bot.SetEvaluator(&leafEvaluator);
    bot.SetDiagnostics(nullptr);  // standard output carries the protocol
    bot.SetIterationListener([this](int depth, int value) { OnIteration(depth, value); });
}

CClassicPlayer::~CClassicPlayer() { Stop(); }

void CClassicPlayer::Go(SearchOrder order)
{
    Stop();
    stopWanted = false;
    {
        std::lock_guard<std::mutex> lock(releaseLock);
        released = false;
    }
    bot.SetMaxDepth(order.depth);
    bot.SetNodeLimit(order.go.nodes);
    if (!order.go.ponder) {
        StartThinking(std::move(order));
        return;
    }

    // The GUI sends the position after the expected reply; the player ponders the position
    // before it, with the opponent to move, as it does in the program. A game of one position has
    // no reply to take back and is pondered as it is.
    ponderOrder = std::move(order);
    ponderGame = ponderOrder.game;
    if (ponderGame.size() >= 2) ponderGame.pop_back();
    ponderFrame = {ponderOrder.game.back(), int(ponderOrder.game.size() - ponderGame.size()),
                   Clock::now()};
    phase = Phase::PONDERING;
    ponderer = CWorkerThread::CreateSuspended([this] {
        bot.Ponder(ponderGame);
        return std::uint32_t(0);
    });
    if (!ponderer) {
        // Waits for ponderhit or stop without searching; both are still answered.
        listener.OnNote("error: cannot start the pondering thread");
        return;
    }
    bot.PrepareToPonder();
    ponderer->Resume();
}

bool CClassicPlayer::PonderHit()
{
    if (phase != Phase::PONDERING) return false;
    SearchOrder order = std::move(ponderOrder);
    order.go.ponder = false;
    StartThinking(std::move(order));
    return true;
}

void CClassicPlayer::Stop()
{
    if (phase == Phase::IDLE) return;
    stopWanted = true;
    {
        std::lock_guard<std::mutex> lock(releaseLock);
        released = true;
    }
    releaseSignal.notify_all();
    bot.RequestStop();
    if (phase == Phase::PONDERING) {
        // A ponder miss: the GUI wants its bestmove, which it will not play. The tables hold the
        // ponder search's view of the position after the expected reply.
        ponderer.reset();
        Position position = ponderOrder.game.back();
        const Move move =
            position.IsMated() ? Move::NoMove() : PlayableMove(position, TableMove(position));
        listener.OnBestMove(Answer(position, move, nullptr));
    }
    thinker.reset();
    ponderer.reset();
    phase = Phase::IDLE;
}

void CClassicPlayer::WarmUp()
{
    if (phase != Phase::IDLE) return;
    ClearTables();
    RebuildSeenPositions({});
}

void CClassicPlayer::StartThinking(SearchOrder order)
{
    const Position& root = order.game.back();
    thinkSeconds = TimeLimitSeconds(order.go, root.SideToMove(), order.gamePly);
    thinkFrame = {root, 0, Clock::now()};
    thinkOrder = std::move(order);
    phase = Phase::THINKING;
    thinker = CWorkerThread::CreateSuspended([this] { return RunThinking(); });
    if (thinker) {
        thinker->Resume();
        return;
    }
    listener.OnNote("error: cannot start the thinking thread");
    bot.RequestStop();
    ponderer.reset();
    listener.OnBestMove(
        Answer(thinkFrame.position, PlayableMove(thinkFrame.position, Move::Unset()), nullptr));
    phase = Phase::IDLE;
}

// On the thinking thread.
std::uint32_t CClassicPlayer::RunThinking()
{
    Position root = thinkOrder.game.back();
    Move move = Move::NoMove();
    bool tookOver = false;
    thinkLine.clear();
    if (root.IsMated()) {
        EndPonderSearch();  // the side to move has lost: nothing to search
    } else if (root.Winner() != 0) {
        EndPonderSearch();  // it has taken the king already; any legal move will do
        move = PlayableMove(root, Move::Unset());
    } else {
        bot.SetTimeLimit(thinkSeconds);
        Move searched;
        bot.Think(thinkOrder.game, searched);
        tookOver = bot.TookOverPonderResult();
        move = PlayableMove(root, searched);
    }
    if (thinkOrder.go.infinite) WaitUntilReleased();
    if (tookOver) listener.OnNote("ponder result taken over");
    listener.OnBestMove(Answer(root, move, thinkOrder.namePonderMove ? &thinkLine : nullptr));
    return 0;
}

// On the thinking thread, when it answers without Think, which would otherwise end the ponder
// search it follows.
void CClassicPlayer::EndPonderSearch()
{
    if (!bot.IsPondering()) return;
    bot.RequestStop();
    while (bot.IsPondering()) SleepOneMillisecond();
}

void CClassicPlayer::WaitUntilReleased()
{
    std::unique_lock<std::mutex> lock(releaseLock);
    releaseSignal.wait(lock, [this] { return released; });
}

// With the search's line, the answer names the reply it expects: the table's move for the
// position after the move, or else the line's second move when the line begins with the move.
BestMove CClassicPlayer::Answer(const Position& position, Move move,
                                const std::vector<Move>* line) const
{
    BestMove answer;
    answer.move = move;
    if (move.IsNone() || !line) return answer;
    Position after = position;
    after.MakeMove(move);
    if (after.Winner() != 0 || after.IsMated()) return answer;
    Move reply = TableMove(after);
    // The line's moves were checked playable one after the other.
    if (reply.IsNone() && line->size() >= 2 && (*line)[0] == move) reply = (*line)[1];
    answer.ponder = reply;
    return answer;
}

// On the searching thread, after each completed iteration. Ponder's iterations run while the
// player's pondering flag is up; Think's only after it has come down.
void CClassicPlayer::OnIteration(int depth, int value)
{
    if (bot.IsPondering())
        ReportPondering(depth);
    else
        ReportThinking(depth, value);
}

SearchIteration CClassicPlayer::Progress(const ReportFrame& frame, int depth) const
{
    SearchIteration iteration;
    iteration.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - frame.start).count();
    iteration.nodes = bot.EvalCount();
    const int rootPly = frame.position.Ply() - frame.rootOffset;
    iteration.depth = depth - frame.rootOffset;
    iteration.selDepth =
        std::max(depth, leafEvaluator.TakeDeepestPly() - rootPly) - frame.rootOffset;
    return iteration;
}

void CClassicPlayer::ReportThinking(int depth, int value)
{
    SearchIteration iteration = Progress(thinkFrame, depth);
    const Move best = bot.BestMove();
    if (best.IsUnset()) {
        // No root move was searched to the end (all of them repeat the game).
        listener.OnIteration(iteration);
        return;
    }
    iteration.score = ClassicScore(value, thinkFrame.position.Ply());
    // No current move when the ponder result settled the root.
    const Move current = bot.CurrentMove();
    if (!current.IsUnset()) iteration.currentMove = current;
    iteration.pv = PrincipalVariation(thinkFrame.position, best);
    if (iteration.pv.size() >= 2) thinkLine = iteration.pv;
    listener.OnIteration(iteration);
}

// The ponder search's root lies before the expected reply; what the GUI wants to see is the
// position after it, which the iteration searched one ply deeper and stored in its entry.
void CClassicPlayer::ReportPondering(int depth)
{
    if (depth <= ponderFrame.rootOffset) return;
    SearchIteration iteration = Progress(ponderFrame, depth);
    const Position& position = ponderFrame.position;
    const HashEntry& entry = HashSlot(position.Hash());
    if (entry.key.load() == position.Hash() && entry.ply.load() == ponderFrame.rootOffset &&
        entry.depth.load() == depth) {
        iteration.score = ClassicScore(entry.value.load(), position.Ply());
        const int bound = entry.bound.load();
        if (bound == BOUND_LOWER) iteration.bound = ScoreBound::LOWER;
        if (bound == BOUND_UPPER) iteration.bound = ScoreBound::UPPER;
        iteration.pv = PrincipalVariation(position, Move::Unset());
    }
    listener.OnIteration(iteration);
}
