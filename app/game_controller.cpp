#include "app/game_controller.h"

#include "app/board_cells.h"
#include "app/board_edit.h"
#include "app/csa_record.h"
#include "platform/clock.h"
#include "resources/resource_tables.h"
#include "rules/zobrist.h"

int CGameController::tickCounter = 0;

CGameController::CGameController()
    : clock(MillisecondClock), createWorker(CWorkerThread::CreateSuspended)
{
    bot.SetOptions(DEFAULT_OPTIONS);
}

CGameController::~CGameController() { EndWorkers(); }

void CGameController::EndWorkers()
{
    if (!thinkThread && !ponderThread) return;
    bot.RequestStop();
    // Releasing a worker waits for its end, which the stop request brings within one check
    // interval of the search.
    thinkThread.reset();
    ponderThread.reset();
}

// Releasing a worker waits for its end, which the stop request brings within one check interval
// of the search; nothing is played from a search stopped this way.
void CGameController::StopWorkersNow()
{
    if (!thinkThread && !ponderThread) return;
    bot.RequestStop();
    if (thinkThread) {
        thinkThread.reset();
        KillTimer(THINK_TIMER);
    }
    if (ponderThread) {
        ponderThread.reset();
        KillTimer(PONDER_TIMER);
    }
}

bool CGameController::IsComputerSide(int side) const
{
    if (side == SENTE)
        return sideAssignment == COMPUTER_HUMAN || sideAssignment == COMPUTER_COMPUTER;
    return sideAssignment == HUMAN_COMPUTER || sideAssignment == COMPUTER_COMPUTER;
}

void CGameController::OnCreate()
{
    CreatePanelWindows();
    ArrangeWindows();
    StartNewGame();
    SetTimer(CLOCK_TIMER, TIMER_PERIOD_MS);
}

void CGameController::StartNewGame()
{
    position.SetStartPosition();
    // Each game plays on a fresh key set; the start's hash was computed with the previous one,
    // and every later hash of the game follows from it move by move.
    DrawZobristKeys();
    gameHistory.clear();
    gameHistory.push_back(position);

    RecordClear();
    RecordAppendLine(CSA_VERSION_LINE);
    RecordAppendLine(CsaNameLine(SENTE, IsComputerSide(SENTE)));
    RecordAppendLine(CsaNameLine(GOTE, IsComputerSide(GOTE)));

    lastFromCell = lastToCell = selectedCell = NO_CELL;
    gameClock.Reset(clock());
    halt = HALT_NONE;
    pauseRequested = false;

    if (IsComputerSide(SENTE)) {
        mode = MODE_THINKING;
        StartThinking();
    } else {
        mode = MODE_PLAYING;
    }
    Repaint();
}

void CGameController::OnNewGame()
{
    modalDialogOpen = true;
    const int choice = AskSideAssignment();
    modalDialogOpen = false;
    if (choice < 0 || choice > COMPUTER_COMPUTER) return;
    sideAssignment = choice;
    StartNewGame();
}

void CGameController::PlayMove(Move move)
{
    const int mover = position.SideToMove();
    const int charged = gameClock.ChargeMove(mover, clock());
    gameClock.RestartTurn(clock());

    position.MakeMove(move);
    gameHistory.push_back(position);
    WriteMoveRecord(move, charged);

    lastToCell = SquareCell(move.toX, move.ToRank());
    lastFromCell =
        move.IsDrop() ? HandCell(mover, move.DropType()) : SquareCell(move.fromX, move.fromY);

    EndGameOrStartNextTurn();
    Repaint();
}

void CGameController::WriteMoveRecord(Move move, int chargedMs)
{
    RecordAppendLine(CsaMoveLine(move, position));
    RecordAppendLine(CsaTimeLine(chargedMs / 1000));
}

// The end test and the next turn, after a move has been played.
void CGameController::EndGameOrStartNextTurn()
{
    halt = HALT_NONE;
    if (position.IsMated() || position.Winner() != 0) {
        mode = MODE_PLAYING;
        halt = HALT_GAME_OVER;
        pauseRequested = false;
        // Nothing is left to search: the ponder search of the winner's turn ends with the game,
        // so that the commands of an ended game are available while the result is shown.
        StopWorkersNow();
        Repaint();
        // A king in a hand names its taker; otherwise the side now to move is mated. (After a
        // king capture the side to move is not always the loser.)
        const int winner = position.Winner() > 0   ? SENTE
                           : position.Winner() < 0 ? GOTE
                                                   : position.SideToMove() ^ 1;
        ShowMessage(winner == SENTE ? resources::SENTE_WINS : resources::GOTE_WINS);
        return;
    }
    if (IsComputerSide(position.SideToMove())) {
        if (pauseRequested) {  // a stopped computer-against-computer game waits for the user
            pauseRequested = false;
            halt = HALT_PAUSED;
            mode = MODE_PLAYING;
            return;
        }
        mode = MODE_THINKING;
        StartThinking();
        return;
    }
    mode = MODE_PLAYING;
    if (sideAssignment != HUMAN_HUMAN) StartPondering();
}

void CGameController::TakeBack()
{
    if (position.Ply() < 2) return;
    position.UnmakeMove();
    position.UnmakeMove();
    for (int i = 0; i < 2; ++i)
        if (!gameHistory.empty()) gameHistory.pop_back();
    RecordAppendLine(CSA_TAKE_BACK_LINE);
    pauseRequested = false;
    const bool wasHalted = halt != HALT_NONE;
    halt = HALT_NONE;
    if (wasHalted) ResumeAfterHalt();
    Repaint();
}

// Play goes on from an ended or paused game that a take-back has reopened: the clocks run again
// from now, and the computer thinks or ponders as after any move. No position is left with the
// computer to move and no search running.
void CGameController::ResumeAfterHalt()
{
    gameClock.RestartTurn(clock());
    if (IsComputerSide(position.SideToMove())) {
        mode = MODE_THINKING;
        StartThinking();
    } else if (sideAssignment != HUMAN_HUMAN && !ponderThread) {
        StartPondering();
    }
}

bool CGameController::ClockStands() const { return halt != HALT_NONE || mode == MODE_EDITING; }

// In a computer-against-computer game the stop also pauses the game once the move found is
// played, so that the commands that need an idle game become available.
void CGameController::StopSearch()
{
    if (sideAssignment == COMPUTER_COMPUTER && thinkThread) pauseRequested = true;
    bot.RequestStop();
}

void CGameController::OnFlipBoard()
{
    flipped = !flipped;
    Repaint();
}

bool CGameController::IsCommandEnabled(int command) const
{
    using namespace resources;
    const bool workerExists = thinkThread || ponderThread;
    switch (command) {
    case ID_NEW_GAME:
    case ID_TAKE_BACK:
    case ID_BOARD_EDIT: return !workerExists;
    case ID_STOP_SEARCH: return workerExists;
    case ID_BOARD_COPY: return mode != MODE_THINKING;
    case ID_FLIP_BOARD:
    case ID_ARRANGE_WINDOWS:
    case ID_APP_ABOUT:
    case ID_APP_EXIT: return true;
    default: return false;  // 32781 and anything unknown: no handler
    }
}

void CGameController::OnCommand(int command)
{
    using namespace resources;
    if (!IsCommandEnabled(command)) return;
    switch (command) {
    case ID_NEW_GAME: OnNewGame(); break;
    case ID_TAKE_BACK: TakeBack(); break;
    case ID_FLIP_BOARD: OnFlipBoard(); break;
    case ID_ARRANGE_WINDOWS: ArrangeWindows(); break;
    case ID_BOARD_EDIT: OnBoardEdit(); break;
    case ID_BOARD_COPY: OnBoardCopy(); break;
    case ID_STOP_SEARCH: StopSearch(); break;
    case ID_APP_ABOUT: ShowAbout(); break;
    case ID_APP_EXIT: CloseMainWindow(); break;
    default: break;
    }
}
