#include "app/game_controller.h"

#include "app/board_cells.h"
#include "app/board_edit.h"
#include "app/csa_record.h"
#include "platform/clock.h"
#include "resources/resource_tables.h"
#include "rules/zobrist.h"

int CGameController::tickCounter = 0;

CGameController::CGameController() : clock(MillisecondClock), createWorker(CWorkerThread::CreateSuspended)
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

bool CGameController::IsComputerSide(int side) const
{
    if (side == SENTE) return sideAssignment == COMPUTER_HUMAN || sideAssignment == COMPUTER_COMPUTER;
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
    remainingTime[SENTE] = remainingTime[GOTE] = START_CLOCK_MS;
    lastMoveTime[SENTE] = lastMoveTime[GOTE] = 0;
    turnStart = clock();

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
    const std::uint32_t now = clock();
    const std::uint32_t elapsed = ElapsedMilliseconds(turnStart, now);
    int charged = int(elapsed / 1000 * 1000);
    if (charged == 0) charged = 1000;
    remainingTime[mover] -= charged;
    lastMoveTime[mover] = int(elapsed);
    lastMoveTime[mover ^ 1] = 0;
    turnStart = clock();

    position.MakeMove(move);
    gameHistory.push_back(position);
    WriteMoveRecord(move, charged);

    lastToCell = SquareCell(move.toX, move.ToRank());
    lastFromCell = move.IsDrop() ? HandCell(mover, move.DropType()) : SquareCell(move.fromX, move.fromY);

    HandOnTheTurn();
    Repaint();
}

void CGameController::WriteMoveRecord(Move move, int chargedMs)
{
    RecordAppendLine(CsaMoveLine(move, position));
    RecordAppendLine(CsaTimeLine(chargedMs / 1000));
}

// The end test and the next turn, after a move has been played.
void CGameController::HandOnTheTurn()
{
    if (position.IsMated() || position.Winner() != 0) {
        mode = MODE_PLAYING;
        Repaint();
        // The side now to move has lost.
        ShowMessage(position.SideToMove() == SENTE ? resources::GOTE_WINS : resources::SENTE_WINS);
        return;
    }
    if (IsComputerSide(position.SideToMove())) {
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
    Repaint();
}

void CGameController::StopSearch() { bot.RequestStop(); }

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
    case ID_BOARD_EDIT:
        return !workerExists;
    case ID_STOP_SEARCH:
        return workerExists;
    case ID_BOARD_COPY:
        return mode != MODE_THINKING;
    case ID_FLIP_BOARD:
    case ID_ARRANGE_WINDOWS:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
        return true;
    default:
        return false;  // 32781 and anything unknown: no handler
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
