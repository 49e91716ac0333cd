#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/alpha_beta_bot.h"
#include "engine/players/player.h"
#include "engine/players/search_report.h"
#include "platform/worker_thread.h"
#include "rules/evaluator.h"
#include "rules/position.h"

// The board evaluator as the player sees it, plus two things the protocol needs from inside the
// search: it passes a pending stop request on to the player at every evaluation (a request made
// while Think is starting, or during its hand-over from a ponder search, would otherwise be
// cleared by Think), and it keeps the deepest ply evaluated for "seldepth". Called on the
// searching threads; its fields are atomics.
class CStopRelayingEvaluator : public CEvaluator {
public:
    CStopRelayingEvaluator(CAlphaBetaBot& player, const std::atomic<bool>& stopRequest)
        : bot(player), stopWanted(stopRequest)
    {
    }
    int Evaluate(const Position& position) const override;
    // The deepest ply (counted from the set-up) evaluated since the last call; restarts the count.
    int TakeDeepestPly() const { return deepestPly.exchange(0, std::memory_order_relaxed); }

private:
    CAlphaBetaBot& bot;
    const std::atomic<bool>& stopWanted;
    mutable std::atomic<int> deepestPly{0};
};

// Runs the classic computer player for the protocol reader: Think on a thinking thread, Ponder
// on a pondering thread, with the hand-over between them that the player does itself. It answers
// every go with exactly one best move: the thinking thread reports it when Think is done (for
// "go infinite" only after the search is ended); for a ponder search that is stopped, the caller's
// thread reports it once the pondering thread has ended. The public operations run on the reader
// thread only; the iteration reports run on the searching threads.
class CClassicPlayer : public CPlayer {
public:
    explicit CClassicPlayer(CSearchListener& listener);
    // Ends any search, answering its go.
    ~CClassicPlayer() override;
    CClassicPlayer(const CClassicPlayer&) = delete;
    CClassicPlayer& operator=(const CClassicPlayer&) = delete;

    void Go(SearchOrder order) override;
    // The thinking search takes the ponder search over.
    bool PonderHit() override;
    void Stop() override;
    // Its tables have a fixed size and it searches on one thread.
    bool Configure(const PlayerSettings&, std::string&) override { return true; }
    // Clears the tables, which also maps their 21 MiB in before the first search's clock runs.
    void WarmUp() override;
    // Ends any search; WarmUp clears the tables.
    void NewGame() override { Stop(); }

private:
    enum class Phase { IDLE, THINKING, PONDERING };
    using Clock = std::chrono::steady_clock;

    // How a search's iterations are reported: the position the report speaks of and how many
    // moves the searched root lies before it (1 when pondering the opponent's move).
    struct ReportFrame {
        Position position;
        int rootOffset = 0;
        Clock::time_point start;
    };

    void StartThinking(SearchOrder order);
    std::uint32_t RunThinking();
    void EndPonderSearch();
    void WaitUntilReleased();
    BestMove Answer(const Position& position, Move move, const std::vector<Move>* line) const;

    void OnIteration(int depth, int value);
    void ReportThinking(int depth, int value);
    void ReportPondering(int depth);
    SearchIteration Progress(const ReportFrame& frame, int depth) const;

    CSearchListener& listener;
    CAlphaBetaBot bot;
    std::atomic<bool> stopWanted{false};
    CStopRelayingEvaluator leafEvaluator;
    Phase phase = Phase::IDLE;

    // Written by the reader thread before the thread that reads it starts; left alone until it
    // has ended.
    SearchOrder thinkOrder;
    double thinkSeconds = 0;
    ReportFrame thinkFrame;
    // The thinking thread's own: the last line of two moves or more that its iterations found,
    // for the reply to expect when the tables have lost it.
    std::vector<Move> thinkLine;
    std::vector<Position> ponderGame;
    SearchOrder ponderOrder;  // what ponderhit turns into a thinking search
    ReportFrame ponderFrame;

    // "go infinite": the thinking thread holds its answer until the search is ended.
    std::mutex releaseLock;
    std::condition_variable releaseSignal;
    bool released = false;

    std::unique_ptr<CWorkerThread> thinker;
    std::unique_ptr<CWorkerThread> ponderer;
};
