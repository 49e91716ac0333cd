#include <cstdio>

#include "app/game_controller.h"
#include "engine/time_budget.h"

// The computer player's two worker threads: started suspended, stored, resumed, then polled by
// timers 100 and 101 until their end is seen. Each worker gets its own copy of the game list,
// made here on the window's thread, so that a move the window appends meanwhile (a human moving
// while the player ponders) never races with the worker's reading.

std::uint32_t CGameController::ThinkThreadProc(CGameController* controller,
                                               const std::vector<Position>& game, int ply,
                                               std::uint32_t remainingMs)
{
    controller->bot.SetTimeLimit(ThinkingBudget(ply, remainingMs));
    Move move;
    controller->bot.Think(game, move);
    controller->botMove = move;
    return 0;
}

std::uint32_t CGameController::PonderThreadProc(CGameController* controller,
                                                const std::vector<Position>& game)
{
    controller->bot.Ponder(game);
    return 0;
}

void CGameController::StartThinking()
{
    if (thinkThread) {  // a finished thinking thread is always collected first; never wait on one
        bot.RequestStop();
        thinkThread.reset();
    }
    const int ply = position.Ply();
    // Read as unsigned: a clock run below zero gives a budget longer than any search.
    const std::uint32_t remaining = std::uint32_t(gameClock.Remaining(position.SideToMove()));
    auto worker = createWorker([this, game = gameHistory, ply, remaining] {
        return ThinkThreadProc(this, game, ply, remaining);
    });
    if (!worker) {
        // The game stays as it is and the board stays open: the user may move for the computer
        // or start a new game.
        std::fprintf(stderr, "Hadrik: the thinking thread could not be started\n");
        mode = MODE_PLAYING;
        return;
    }
    bot.PrepareToThink();
    thinkThread = std::move(worker);
    thinkThread->Resume();
    SetTimer(THINK_TIMER, TIMER_PERIOD_MS);
}

void CGameController::StartPondering()
{
    if (ponderThread) {
        // An earlier ponder search that a Think has stopped but the timer has not collected yet.
        if (ponderThread->IsActive()) bot.RequestStop();
        ponderThread.reset();
    }
    auto worker = createWorker([this, game = gameHistory] { return PonderThreadProc(this, game); });
    if (!worker) {
        std::fprintf(stderr, "Hadrik: the pondering thread could not be started\n");
        return;
    }
    bot.PrepareToPonder();
    ponderThread = std::move(worker);
    ponderThread->Resume();
    SetTimer(PONDER_TIMER, TIMER_PERIOD_MS);
}

void CGameController::OnTimer(int id)
{
    if (modalDialogOpen) return;
    switch (id) {
    case THINK_TIMER:
        if (thinkThread) PollWorker(thinkThread, THINK_TIMER);
        break;
    case PONDER_TIMER:
        if (ponderThread) PollWorker(ponderThread, PONDER_TIMER);
        break;
    case CLOCK_TIMER: {
        // The final, paused or pre-edit times stay as they are while the clock stands.
        const int mover = position.SideToMove();
        const GameClock::Faces times = gameClock.FacesAt(clock(), mover, !ClockStands());
        SetClockPanelTimes(times.senteRemaining, times.senteLast, times.goteRemaining,
                           times.goteLast);
        break;
    }
    default: break;
    }
}

void CGameController::PollWorker(std::unique_ptr<CWorkerThread>& worker, int timerId)
{
    if (tickCounter % REFRESH_EVERY_TICKS == 0) {
        bot.TakeSnapshot(snapshot);
        RefreshSearchPanels();
    }
    ++tickCounter;
    if (worker->IsActive()) return;
    worker.reset();
    KillTimer(timerId);
    if (timerId == THINK_TIMER) PlayDeliveredMove(botMove);
}

// The player delivers the all-zero move when it was stopped before any root move was searched
// to the end, or when every move repeats a position of the game. Such a move is never made:
// the first legal move is played instead, as the user who stopped the search asked for a move
// now. (A side without moves never gets here: the game ended after the previous move.)
void CGameController::PlayDeliveredMove(Move move)
{
    if (!position.IsLegal(move, 0)) {
        MoveCursor cursor;
        if (!position.NextMove(move, cursor, 0)) {
            mode = MODE_PLAYING;
            Repaint();
            return;
        }
    }
    PlayMove(move);
}
