#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_clock.h"
#include "engine/alpha_beta_bot.h"
#include "engine/snapshot.h"
#include "platform/worker_thread.h"
#include "rules/position.h"

// Who plays which side, the index of the new-game dialog's choice.
enum SideAssignment : int {
    HUMAN_HUMAN = 0,
    HUMAN_COMPUTER = 1,  // sente human, gote computer
    COMPUTER_HUMAN = 2,
    COMPUTER_COMPUTER = 3,
};

// The game side of the board view: owns the current position, the list of every position of the
// game, the clocks, the computer player with its progress snapshot and its two worker threads,
// and drives the game from events on the window's thread (moves from the board or from a finished
// worker, three 30-ms timers, the commands). What it shows or asks goes through the window hooks
// below, which the board view implements. Everything runs on the window's thread; the workers
// touch only the player and, for the thinking one, botMove just before it ends.
class CGameController {
public:
    enum Mode : int {
        MODE_PLAYING = 0,   // a human may move, or nobody is to move
        MODE_THINKING = 1,  // the computer is thinking on its own move
        MODE_EDITING = 2,   // the board is being edited with the palette
    };
    static constexpr int THINK_TIMER = 100;
    static constexpr int PONDER_TIMER = 101;
    static constexpr int CLOCK_TIMER = 102;
    static constexpr int TIMER_PERIOD_MS = 30;
    static constexpr int START_CLOCK_MS = GameClock::START_MS;
    static constexpr int REFRESH_EVERY_TICKS = 10;

    CGameController();
    virtual ~CGameController();
    CGameController(const CGameController&) = delete;
    CGameController& operator=(const CGameController&) = delete;

    // The view window exists: shows the tool windows, places them, starts the first game and the
    // clock timer.
    void OnCreate();

    // The game.
    void StartNewGame();
    void OnNewGame();
    void PlayMove(Move move);
    void OnTimer(int id);
    void TakeBack();
    void StopSearch();
    // A left-button press on a cell of the board window (-1 for none), after CellAtPoint.
    void OnBoardClick(int cell);

    // Board editing and the board copy.
    void OnBoardEdit();
    void OnPaletteClosed();
    void OnBoardCopy();
    void OnFlipBoard();

    // The commands of the menu and toolbar: whether each is enabled now, and carrying one out
    // (a disabled command is not carried out, wherever it comes from).
    bool IsCommandEnabled(int command) const;
    void OnCommand(int command);

    // Asks the running searches to stop and waits for their threads to end; for the end of the
    // program, so that no worker outlives the members it uses.
    void EndWorkers();

    // Read by the board drawing and the tests.
    const Position& CurrentPosition() const { return position; }
    const std::vector<Position>& GameHistory() const { return gameHistory; }
    int SelectedCell() const { return selectedCell; }
    int LastFromCell() const { return lastFromCell; }
    int LastToCell() const { return lastToCell; }
    bool IsFlipped() const { return flipped; }
    int CurrentMode() const { return mode; }
    // The game has ended, or a computer-against-computer game was paused by a stop: no search
    // runs, the board takes no move (after an end) and the clocks stand still.
    bool IsGameOver() const { return halt == HALT_GAME_OVER; }
    bool IsPaused() const { return halt == HALT_PAUSED; }
    int CurrentSideAssignment() const { return sideAssignment; }
    int RemainingTime(int side) const { return gameClock.Remaining(side); }
    int LastMoveTime(int side) const { return gameClock.LastMove(side); }
    bool HasThinkThread() const { return thinkThread != nullptr; }
    bool HasPonderThread() const { return ponderThread != nullptr; }
    bool IsModalDialogOpen() const { return modalDialogOpen; }
    // Set by the frame around its exit question.
    void SetModalDialogOpen(bool open) { modalDialogOpen = open; }
    const SearchSnapshot& Snapshot() const { return snapshot; }
    CAlphaBetaBot& Bot() { return bot; }
    bool IsComputerSide(int side) const;

    // Seams: the millisecond clock and the creation of worker threads.
    using ClockFunction = std::function<std::uint32_t()>;
    using WorkerFactory = std::function<std::unique_ptr<CWorkerThread>(CWorkerThread::Procedure)>;
    void SetClock(ClockFunction clockFunction) { clock = std::move(clockFunction); }
    void SetWorkerFactory(WorkerFactory factory) { createWorker = std::move(factory); }

    // The search-panel refreshes so far: one for every tenth tick of timers 100 and 101.
    static int TickCounter() { return tickCounter; }

protected:
    // Window hooks, implemented by the board view.
    virtual void CreatePanelWindows() = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void Repaint() = 0;
    virtual void RecordClear() = 0;
    virtual void RecordAppendLine(const std::string& line) = 0;
    // Hands the snapshot's positions and figures to the small board, the state graph and the
    // information panel.
    virtual void RefreshSearchPanels() = 0;
    virtual void SetClockPanelTimes(int senteRemaining, int senteLast, int goteRemaining,
                                    int goteLast) = 0;
    // A box with an OK button and the application's title; the result boxes and the board copy.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    // The new-game dialog: -1 when cancelled, else the chosen side assignment 0..3.
    virtual int AskSideAssignment() = 0;
    // The promotion question for the piece code on the origin, shown beside the destination
    // cell: 0 abandon, 1 plain, 2 promote.
    virtual int AskPromotion(int pieceCode, int toCell) = 0;
    virtual void ShowPalette(bool shown) = 0;
    virtual int PaletteCode() const = 0;
    virtual void ArrangeWindows() = 0;
    virtual void ShowAbout() = 0;
    virtual void CloseMainWindow() = 0;

private:
    void StartThinking();
    void StartPondering();
    void StopWorkersNow();
    void PollWorker(std::unique_ptr<CWorkerThread>& worker, int timerId);
    void PlayDeliveredMove(Move move);
    void WriteMoveRecord(Move move, int chargedMs);
    void EndGameOrStartNextTurn();
    void ResumeAfterHalt();
    bool ClockStands() const;
    void SelectOrPlayMove(int cell);
    Move MoveBetween(int fromCell, int toCell) const;
    bool ChoosePromotion(Move& move);
    void EditClick(int cell);
    void EndEdit();

    static std::uint32_t ThinkThreadProc(CGameController* controller,
                                         const std::vector<Position>& game, int ply,
                                         std::uint32_t remainingMs);
    static std::uint32_t PonderThreadProc(CGameController* controller,
                                          const std::vector<Position>& game);

    Position position;
    std::vector<Position> gameHistory;
    Move botMove;  // written by the thinking thread just before it ends
    CAlphaBetaBot bot;
    SearchSnapshot snapshot;
    int selectedCell = -1;
    int lastFromCell = -1;
    int lastToCell = -1;
    int sideAssignment = HUMAN_COMPUTER;
    bool flipped = false;
    GameClock gameClock;
    std::unique_ptr<CWorkerThread> thinkThread;
    std::unique_ptr<CWorkerThread> ponderThread;
    int mode = MODE_PLAYING;
    enum Halt { HALT_NONE, HALT_GAME_OVER, HALT_PAUSED };
    Halt halt = HALT_NONE;
    bool pauseRequested = false;  // a stop in a computer-against-computer game
    bool modalDialogOpen = false;
    ClockFunction clock;
    WorkerFactory createWorker;

    // Shared by timers 100 and 101; never reset.
    static int tickCounter;
};
