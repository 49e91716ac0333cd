/*
 * Plays games through the view by clicks and commands, then checks the position, record, clocks
 * and workers. The fixture's `now` is the time the view sees, so a test decides how long a move
 * takes, and preset answers replace the modal boxes. Searches run in workers and deliver later, so
 * a test waits with Pump before it looks at a computer's move, and waits for NoWorker before a
 * command that a running search disables. Raising the depth to its maximum keeps a search busy
 * until the test stops it.
 */
#include "tests/ui/view_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "ui/image_files.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

using namespace resources;

// A game between two humans clicked through: selection, an illegal pair, the clock's charge in
// whole seconds, the promotion question answered each way, a forced promotion, drops from
// either hand slot, and a take-back.
TEST_F(ViewTest, GameClickedThrough)
{
    NewGame(HUMAN_HUMAN);
    EXPECT_EQ(RecordLines(), QStringList({"V2.1-55", "N+", "N-"}));

    // The first click selects and the second tries the move. An illegal pair drops the selection
    // and leaves the ply count alone.
    Click(Square("5d"));
    EXPECT_EQ(view->SelectedCell(), Square("5d"));
    Click(Square("5b"));  // a pawn moves one square
    EXPECT_EQ(view->SelectedCell(), NO_CELL);
    EXPECT_EQ(Ply(), 0);

    // The charge is the time in whole seconds, cut down but at least one, so the clock falls from
    // 1200000 to 1199000. The last move's time keeps the exact 400 ms.
    ClickMove("5d", "5c", 400);  // 0.4 s costs a whole second
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(RecordLines().mid(3), QStringList({"+5453FU", "T1"}));
    EXPECT_EQ(view->RemainingTime(SENTE), 1199000);
    EXPECT_EQ(view->LastMoveTime(SENTE), 400);
    EXPECT_EQ(view->LastFromCell(), Square("5d"));
    EXPECT_EQ(view->LastToCell(), Square("5c"));

    ClickMove("1b", "1c", 2900);  // 2.9 s costs two
    EXPECT_EQ(RecordLines().mid(5), QStringList({"-1213FU", "T2"}));
    EXPECT_EQ(view->RemainingTime(GOTE), 1198000);
    EXPECT_EQ(view->LastMoveTime(GOTE), 2900);
    // Gote's move passes the turn to sente, whose time for the current move starts again at 0.
    EXPECT_EQ(view->LastMoveTime(SENTE), 0);

    ClickMove("2e", "5b");
    ClickMove("1c", "1d");
    // The answers used here are 0 to abandon the move, 1 to keep the piece plain and 2 to promote
    // it. `asked` collects the piece of each question, so its size shows whether a question came
    // up at all.
    promotionAnswer = 0;  // the bishop takes on gote's last rank: asked, and abandoned
    ClickMove("5b", "4a");
    EXPECT_EQ(asked, std::vector<int>{PieceCode(KA, SENTE)});
    EXPECT_EQ(Ply(), 4);
    EXPECT_EQ(view->SelectedCell(), NO_CELL);
    promotionAnswer = 1;
    ClickMove("5b", "4a");
    EXPECT_EQ(LastRecordLine(1), "+5241KA");

    // Two plies are undone, from 5 to 3, so gote is to move again and has to repeat 1c1d before
    // the bishop can take with another answer. The history keeps one position more than there are
    // plies, hence 4.
    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 3);
    EXPECT_EQ(LastRecordLine(), "' 待った");
    EXPECT_EQ(view->GameHistory().size(), 4u);
    ClickMove("1c", "1d");
    promotionAnswer = 2;
    ClickMove("5b", "4a");
    EXPECT_EQ(LastRecordLine(1), "+5241UM");
    EXPECT_EQ(asked.size(), 3u);

    ClickMove("2a", "3b");
    // 5b is not on the last rank, so this step asks nothing; the count of 3 below covers it
    // together with the forced promotion.
    ClickMove("5c", "5b");
    ClickMove("3b", "2b");
    ClickMove("5b", "5a");  // a pawn reaching the last rank promotes without a question
    EXPECT_EQ(LastRecordLine(1), "+5251TO");
    EXPECT_EQ(asked.size(), 3u);

    ClickMove("2b", "3b");
    now += 1000;
    // The two captures, on 4a and 5a, put a bishop and a rook into sente's hand, which are now
    // dropped.
    Click(HandCell(SENTE, KA));  // sente's own bishop slot
    Click(Square("3c"));
    EXPECT_EQ(LastRecordLine(1), "+0033KA");
    EXPECT_EQ(view->LastFromCell(), HandCell(SENTE, KA));
    ClickMove("3b", "2b");
    now += 1000;
    // The slot only names the kind of piece; whose piece is dropped follows from the side to move.
    Click(HandCell(GOTE, HI));  // gote's rook slot drops sente's own rook
    Click(Square("2d"));
    EXPECT_EQ(LastRecordLine(1), "+0024HI");
    EXPECT_EQ(view->GameHistory().size(), std::size_t(Ply() + 1));
    EXPECT_EQ(view->GameHistory().back().Hash(), view->CurrentPosition().Hash());
    EXPECT_TRUE(NoWorker()) << "no search runs in a game between humans";
}

TEST_F(ViewTest, TakeBackNeedsTwoPlies)
{
    NewGame(HUMAN_HUMAN);
    // At ply 0 and again at ply 1 the command must do nothing. The record then holds three header
    // lines and two for the move, 5 in all.
    view->OnCommand(ID_TAKE_BACK);
    ClickMove("5d", "5c");
    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(RecordLines().size(), 5) << "nothing taken back, no comment line";

    ClickMove("1b", "1c");
    // Both values are read after the two moves, so the checks below show that a take-back refunds
    // no time and moves no highlight.
    const int clock = view->RemainingTime(SENTE);
    const int from = view->LastFromCell();
    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 0);
    EXPECT_EQ(view->GameHistory().size(), 1u);
    // Three header lines, two for each of the two moves and one comment for the take-back make 8.
    EXPECT_EQ(RecordLines().size(), 8) << "the moves stay in the record";
    EXPECT_EQ(LastRecordLine(), "' 待った");
    EXPECT_EQ(view->RemainingTime(SENTE), clock);
    EXPECT_EQ(view->LastFromCell(), from) << "the highlight stays";
}

TEST_F(ViewTest, AClickOutsideEveryCellClearsTheSelection)
{
    NewGame(HUMAN_HUMAN);
    Click(Square("3c"));
    // This point belongs to neither a square nor a hand slot.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(210, 5));
    EXPECT_EQ(view->SelectedCell(), NO_CELL);
}

// Each click of a quick run counts as a click of its own.
TEST_F(ViewTest, QuickClicksCountOneByOne)
{
    NewGame(HUMAN_HUMAN);
    // If both clicks toggled the selection, it would end up cleared. Three more clicks start from
    // a selected square and must change it an even number of times, and the single click at the
    // end clears it.
    QuickClicks(Square("3c"), 2);
    EXPECT_EQ(view->SelectedCell(), Square("3c")) << "a double click selects once";
    QuickClicks(Square("3c"), 3);
    EXPECT_EQ(view->SelectedCell(), Square("3c"))
        << "a third quick click counts: deselected, then selected";
    Click(Square("3c"));
    EXPECT_EQ(view->SelectedCell(), NO_CELL) << "the same square again plays nothing";
}

TEST_F(ViewTest, ClicksWhileTheComputerThinksChangeNothing)
{
    // A shallow search could finish before the click arrives, and the board would then accept it.
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_HUMAN);
    ASSERT_EQ(view->CurrentMode(), CGameController::MODE_THINKING);
    Click(Square("5d"));
    EXPECT_EQ(view->SelectedCell(), NO_CELL) << "while the computer thinks clicks change nothing";
    view->OnCommand(ID_STOP_SEARCH);
    EXPECT_TRUE(Pump([&] { return Ply() == 1; }));
}

TEST_F(ViewTest, FlippedBoardMapsClicksBack)
{
    NewGame(HUMAN_HUMAN);
    view->OnCommand(ID_FLIP_BOARD);
    ASSERT_TRUE(view->IsFlipped());
    ClickMove("5d", "5c");
    // The record names the real square, so a click that was not mapped back would give another
    // move or none.
    EXPECT_EQ(LastRecordLine(1), "+5453FU");
    const QImage picture = view->BoardPicture();
    view->OnCommand(ID_FLIP_BOARD);
    EXPECT_EQ(view->BoardPicture().mirrored(true, true), picture) << "turned by exactly 180°";
}

// What a new game must show for one assignment: the two name lines of the record, and whether a
// search starts without waiting for a move.
struct AssignmentCase {
    int assignment;
    const char* sente;
    const char* gote;
    bool thinksAtOnce;
};

TEST_F(ViewTest, NewGameWithEachSideAssignment)
{
    // Human against computer: nothing runs until the human's first move; the computer answers,
    // then ponders during the human's turn.
    NewGame(HUMAN_COMPUTER);
    EXPECT_TRUE(NoWorker());
    ClickMove("5d", "5c");
    EXPECT_TRUE(view->HasThinkThread());
    ASSERT_TRUE(Pump([&] { return Ply() == 2; }));
    EXPECT_TRUE(view->HasPonderThread());
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    // Moving must end the ponder search and start a real one. A safe move keeps the game from
    // ending before the computer has answered.
    ClickSafeMove();  // the human moves while the computer ponders
    ASSERT_TRUE(Pump([&] { return Ply() == 4; }));
    EXPECT_TRUE(Pump([&] { return view->HasPonderThread() && !view->HasThinkThread(); }))
        << view->HasPonderThread() << view->HasThinkThread() << " ply " << Ply() << " mode "
        << view->CurrentMode() << " messages " << messages.size();
    view->OnCommand(ID_STOP_SEARCH);

    // A computer-against-computer game never leaves a moment without a worker, so it comes last.
    const AssignmentCase cases[] = {
        {HUMAN_HUMAN, "N+", "N-", false},
        {HUMAN_COMPUTER, "N+", "N-Hadrik", false},
        {COMPUTER_HUMAN, "N+Hadrik", "N-", true},
        {COMPUTER_COMPUTER, "N+Hadrik", "N-Hadrik", true},
    };
    for (const AssignmentCase& c : cases) {
        // A new game is disabled while a worker runs, so the previous case has to run out first.
        ASSERT_TRUE(Pump([&] { return NoWorker(); }));
        NewGame(c.assignment);
        EXPECT_EQ(RecordLines(), QStringList({"V2.1-55", c.sente, c.gote})) << c.assignment;
        EXPECT_EQ(view->HasThinkThread(), c.thinksAtOnce) << c.assignment;
        EXPECT_EQ(view->CurrentMode(),
                  c.thinksAtOnce ? CGameController::MODE_THINKING : CGameController::MODE_PLAYING);
        EXPECT_FALSE(view->HasPonderThread()) << "no pondering before the human's first move";
        // Here the computer moves first, thinks, plays ply 1 and then ponders. That search is
        // stopped so that the next round can begin.
        if (c.assignment == COMPUTER_HUMAN) {
            ASSERT_TRUE(Pump([&] { return view->HasPonderThread(); }));
            EXPECT_EQ(Ply(), 1);
            view->OnCommand(ID_STOP_SEARCH);
        }
    }
    EXPECT_TRUE(Pump([&] { return Ply() >= 2; })) << "the computer plays both sides without input";
}

TEST_F(ViewTest, CancelledNewGameChangesNothing)
{
    NewGame(HUMAN_HUMAN);
    ClickMove("5d", "5c");
    // -1 stands for a cancelled choice. The running game must keep both its ply and its
    // assignment.
    PresetModalAnswers().sideAssignment = [] { return -1; };
    view->OnCommand(ID_NEW_GAME);
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(view->CurrentSideAssignment(), HUMAN_HUMAN);
}

TEST_F(ViewTest, ComputerAgainstComputerPlaysToTheEnd)
{
    NewGame(COMPUTER_COMPUTER);
    // A whole game takes longer than one move, hence the larger limit.
    ASSERT_TRUE(Pump([&] { return !messages.empty(); }, 240)) << "after " << Ply() << " plies";
    EXPECT_TRUE(messages[0] == SENTE_WINS || messages[0] == GOTE_WINS) << messages[0];
    Position last = view->CurrentPosition();
    EXPECT_TRUE(last.IsMated() || last.Winner() != 0);
    // The loser is the side left to move, whether it is mated or its king was taken.
    EXPECT_EQ(messages[0], last.SideToMove() == SENTE ? GOTE_WINS : SENTE_WINS);
    EXPECT_TRUE(NoWorker()) << "nothing starts after the end";
    // Three header lines and then a move line and a time line per ply, with nothing added at the
    // end.
    EXPECT_EQ(RecordLines().size(), 3 + 2 * Ply());
}

// Commands are enabled by the state of the workers and the mode.
TEST_F(ViewTest, CommandEnableRules)
{
    const int commands[] = {ID_NEW_GAME,   ID_TAKE_BACK,  ID_BOARD_EDIT,      ID_STOP_SEARCH,
                            ID_BOARD_COPY, ID_FLIP_BOARD, ID_ARRANGE_WINDOWS, ID_NEXT_MOVE};
    // One digit per command in the order of the array, so "00010110" means that only stop, flip
    // and arrange are enabled.
    const auto states = [&] {
        std::string s;
        for (int c : commands) s += view->IsCommandEnabled(c) ? '1' : '0';
        return s;
    };
    NewGame(HUMAN_HUMAN);
    EXPECT_EQ(states(), "11101110") << "idle";

    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_HUMAN);
    EXPECT_EQ(states(), "00010110") << "thinking";
    // The first stop ends the thinking, plays the move found and lets the computer ponder on the
    // human's turn. Only the second stop leaves no worker, and new game, take-back and edit become
    // available again.
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return view->HasPonderThread(); }));
    EXPECT_EQ(states(), "00011110") << "pondering: the copy is available";
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
    EXPECT_EQ(states(), "11101110") << "after the ponder search was stopped";
    const int plyBefore = Ply();
    view->OnCommand(ID_NEXT_MOVE);  // no handler: nothing happens
    EXPECT_EQ(states(), "11101110") << "after a command no handler serves";
    EXPECT_EQ(Ply(), plyBefore);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    EXPECT_TRUE(NoWorker());
}

TEST_F(ViewTest, AWorkerThatCannotStartLeavesTheGamePlayable)
{
    // An empty pointer is how the factory reports that no worker could be made. The view must then
    // return to playing mode, since waiting for a result would lock the board for good.
    view->SetWorkerFactory(
        [](CWorkerThread::Procedure) { return std::unique_ptr<CWorkerThread>(); });
    NewGame(COMPUTER_HUMAN);
    EXPECT_FALSE(view->HasThinkThread());
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    ClickMove("5d", "5c");  // the user moves for the computer
    ClickMove("1b", "1c");
    EXPECT_EQ(Ply(), 2);
    EXPECT_EQ(view->GameHistory().size(), 3u);
    EXPECT_TRUE(view->IsCommandEnabled(ID_NEW_GAME));
}

// Stopped before any root move was searched to the end, the player delivers the all-zero move;
// it is never made: the first legal move is played instead.
TEST_F(ViewTest, StoppedBeforeAnyRootMovePlaysALegalMove)
{
    // With deepening a shallow pass would soon have a move to offer. A single deep search leaves a
    // span in which it runs without one.
    view->Bot().SetOptions(DEFAULT_OPTIONS & ~USE_DEEPENING);  // one search at depth 9
    view->Bot().SetDiagnostics(nullptr);
    NewGame(COMPUTER_HUMAN);
    // The stop has to reach a search that is already evaluating, so the test waits for the first
    // evaluation.
    ASSERT_TRUE(Pump([&] { return view->Bot().EvalCount() > 0; }));
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1; }));
    EXPECT_EQ(LastRecordLine(1), "+1514HI") << "the first move in generation order";
}

class BoardEditTest : public ViewTest {
protected:
    // After 5d5c, an edit that puts gote's silver on 3c and two in gote's hand; the edit stays on.
    void EditInGoteSilvers()
    {
        NewGame(HUMAN_HUMAN);
        ClickMove("5d", "5c");
        // Gote is to move at this point, which lets the tests see that edit clicks hand the move
        // to sente.
        view->OnCommand(ID_BOARD_EDIT);
        ASSERT_EQ(view->CurrentMode(), CGameController::MODE_EDITING);
        ASSERT_TRUE(view->Palette()->isVisible());
        // Gote's silver is column 2 of the palette's bottom row.
        QTest::mouseClick(view->Palette(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(2 * 44 + 20, 48 + 20));
        ASSERT_EQ(view->Palette()->PaletteCode(), PieceCode(GI, GOTE));
        // A hand slot only decides whose hand grows; the piece comes from the palette. The pawn
        // slot and the king slot therefore each add a silver.
        Click(HandCell(GOTE, FU));
        Click(HandCell(GOTE, OU));
        Click(Square("3c"));
    }
};

TEST_F(BoardEditTest, ClicksPlacePiecesAndGiveSenteTheMoveWithoutARecordLine)
{
    // A failed ASSERT leaves only the helper it stands in, so the test checks for it here before
    // going on with a half-made position.
    ASSERT_NO_FATAL_FAILURE(EditInGoteSilvers());
    EXPECT_EQ(view->CurrentPosition().HandCount(PieceCode(GI, GOTE)), 2);
    EXPECT_EQ(view->CurrentPosition().BoardAt(2, 2), PieceCode(GI, GOTE));
    EXPECT_EQ(view->CurrentPosition().SideToMove(), SENTE)
        << "every edit click gives sente the move";
    // The edit also sets the ply count back from 1 to 0, while the five record lines of the game
    // so far stay.
    EXPECT_EQ(Ply(), 0);
    EXPECT_EQ(RecordLines().size(), 5) << "editing writes no record line";
}

TEST_F(BoardEditTest, CopyPutsTheEditedPositionOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(EditInGoteSilvers());
    view->OnCommand(ID_BOARD_COPY);
    ASSERT_EQ(messages.size(), 1u);
    // The board is listed file by file from 1 to 5, each from rank a to e. The third group,
    // {5,0,5,0,4,}, holds gote's silvers on 3a and 3c, and the hand list shows 2 at index 5, the
    // same piece code.
    EXPECT_EQ(messages[0],
              "{{13,3,0,0,8,},{11,0,0,0,6,},{5,0,5,0,4,},{7,0,0,0,10,},{9,0,2,0,12,},}\n"
              "{0,0,0,0,0,2,0,0,0,0,0,0,0,0,}");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), messages[0]);
}

TEST_F(BoardEditTest, PlayGoesOnFromTheEditedPosition)
{
    ASSERT_NO_FATAL_FAILURE(EditInGoteSilvers());
    view->OnCommand(ID_BOARD_EDIT);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    EXPECT_FALSE(view->Palette()->isVisible());
    // Sente moved last before the edit, so this second move in a row works only because the edit
    // gave sente the turn.
    ClickMove("5c", "5b");
    EXPECT_EQ(LastRecordLine(1), "+5352FU");
}

TEST_F(BoardEditTest, ClosingThePaletteEndsTheEdit)
{
    NewGame(HUMAN_HUMAN);
    view->OnCommand(ID_BOARD_EDIT);
    // Escape closes the palette, which must end the edit just as the command does.
    QTest::keyClick(view->Palette(), Qt::Key_Escape);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    EXPECT_FALSE(view->Palette()->isVisible());
}

TEST_F(BoardEditTest, ANewGameEndsTheEditButLeavesThePaletteShown)
{
    NewGame(HUMAN_HUMAN);
    view->OnCommand(ID_BOARD_EDIT);
    NewGame(HUMAN_HUMAN);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    EXPECT_TRUE(view->Palette()->isVisible()) << "a new game leaves the palette on screen";
    // The mode decides what the command does, not the palette: although it is still visible, the
    // command starts an edit instead of ending one.
    view->OnCommand(ID_BOARD_EDIT);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_EDITING);
    EXPECT_TRUE(view->Palette()->isVisible());
}

// A palette left on screen over a game in which the computer thinks: closing it must not open
// the board to clicks while the computer thinks.
TEST_F(ViewTest, ClosingThePaletteDuringThinkingKeepsTheBoardClosed)
{
    NewGame(HUMAN_HUMAN);
    view->OnCommand(ID_BOARD_EDIT);
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    // A new game ends the edit without hiding the palette, which is how the palette comes to be
    // open during a search.
    NewGame(COMPUTER_HUMAN);
    ASSERT_EQ(view->CurrentMode(), CGameController::MODE_THINKING);
    QTest::keyClick(view->Palette(), Qt::Key_Escape);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_THINKING);
    view->OnCommand(ID_STOP_SEARCH);
    EXPECT_TRUE(Pump([&] { return Ply() == 1; }));
}

// While the computer searches, every tenth poll hands a fresh snapshot to the panels.
TEST_F(ViewTest, SearchPanelsAreRefreshedDuringARealSearch)
{
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_HUMAN);
    // The edits are found by their control numbers: 1022 holds the evaluation count and 1017 the
    // depth.
    auto* evals = view->InformationPanel()->findChild<QLineEdit*>(QStringLiteral("1022"));
    auto* depth = view->InformationPanel()->findChild<QLineEdit*>(QStringLiteral("1017"));
    ASSERT_TRUE(evals && depth);
    // An empty text converts to 0, so this also waits for the first figures to arrive. The second
    // wait needs a larger count, which a single refresh could not give.
    ASSERT_TRUE(Pump([&] { return evals->text().toLongLong() > 0; }));
    const long long first = evals->text().toLongLong();
    ASSERT_TRUE(Pump([&] { return evals->text().toLongLong() > first; })) << "the figures move on";
    EXPECT_GE(depth->text().toInt(), 1);
    // No move has been played yet, so the position searched is still the one on the board.
    EXPECT_EQ(view->Snapshot().rootPosition.Hash(), view->CurrentPosition().Hash());
    EXPECT_GT(view->Snapshot().currentPosition.History().size(), 0u)
        << "the small board shows a searched line";
    EXPECT_FALSE(view->Snapshot().tree.children.empty()) << "the state graph has a tree to turn";
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1; }));
}

// Timer 102 feeds the clock panel, the side to move's pair running live.
TEST_F(ViewTest, ClockTimerShowsTheRunningTurn)
{
    NewGame(HUMAN_HUMAN);
    ClickMove("5d", "5c", 400);
    now += 2500;
    view->OnTimer(CGameController::CLOCK_TIMER);
    // Each side has a pair of remaining time and time of the current move. Gote's running pair
    // counts in milliseconds, 1200000 - 2500, whereas sente's finished move was charged a whole
    // second.
    const QImage expected = ComposeClock(LoadImageFile(QStringLiteral("number.png")),
                                         {1199000, 400, 1200000 - 2500, 2500});
    // Both pictures are brought to one pixel format, so that only their content is compared.
    EXPECT_EQ(view->ClockPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));
}

// The promotion question opens beside the destination square, on the screen, whichever way
// the board is turned.
TEST_F(ViewTest, ThePromotionQuestionLeavesTheDestinationVisible)
{
    // Without a preset answer the real dialog opens, and its position can be measured.
    PresetModalAnswers().promotion = nullptr;
    for (const bool flip : {false, true}) {
        NewGame(HUMAN_HUMAN);
        // The command toggles, so it is sent only when the board is not yet turned the way this
        // round needs.
        if (view->IsFlipped() != flip) view->OnCommand(ID_FLIP_BOARD);
        ClickMove("5d", "5c");
        ClickMove("1b", "1c");
        ClickMove("2e", "5b");
        ClickMove("1c", "1d");
        std::vector<QRect> questions;
        const auto answerPlain = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            questions.push_back(dialog->frameGeometry());
            dialog->findChild<QPushButton*>(QStringLiteral("1003"))->click();
        };
        // The dialog blocks inside the click that opens it, so the answer must be queued first.
        // The timer then fires in the dialog's own event loop.
        QTimer::singleShot(0, answerPlain);
        ClickMove("5b", "4a");
        EXPECT_EQ(LastRecordLine(1), "+5241KA") << flip;
        // Gote has to move in between, so that sente can move the bishop again.
        ClickMove("2a", "2b");
        QTimer::singleShot(0, answerPlain);
        ClickMove("4a", "2c");  // out of the zone, to a square near the board's centre
        EXPECT_EQ(LastRecordLine(1), "+4123KA") << flip;
        ASSERT_EQ(questions.size(), 2u);
        const char* destinations[] = {"4a", "2c"};
        for (int i = 0; i < 2; ++i) {
            // Dialog frames are measured in screen coordinates, so the square is converted before
            // the two are compared. Its centre already takes the flip into account.
            const QPoint centre = view->mapToGlobal(CellCentre(Square(destinations[i])));
            const QRect square(centre - QPoint(CELL_WIDTH / 2, CELL_HEIGHT / 2),
                               QSize(CELL_WIDTH, CELL_HEIGHT));
            EXPECT_FALSE(questions[i].intersects(square)) << destinations[i] << " flipped " << flip;
            EXPECT_TRUE(view->screen()->availableGeometry().contains(questions[i]))
                << destinations[i];
        }
    }
}

TEST_F(ViewTest, ThePaletteOpensClearOfTheMainWindow)
{
    NewGame(HUMAN_HUMAN);
    // The view's window is placed so that the screen has room below it.
    const QRect screen = view->screen()->availableGeometry();
    view->move(screen.topLeft());
    // The checks apply only where more than 150 pixels remain below the window, since a small
    // screen cannot show both without overlap.
    if (view->frameGeometry().bottom() + 150 < screen.bottom()) {
        view->OnCommand(ID_BOARD_EDIT);
        EXPECT_FALSE(view->Palette()->frameGeometry().intersects(view->frameGeometry()));
        EXPECT_TRUE(screen.contains(view->Palette()->frameGeometry()));
        view->OnCommand(ID_BOARD_EDIT);
    }
}
