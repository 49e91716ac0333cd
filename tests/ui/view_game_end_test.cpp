#include <map>
#include <string>

#include "tests/ui/view_test_support.h"
#include "ui/image_files.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/timer_dialog.h"

using namespace resources;

// The end of a game, the pause of a computer-against-computer game, and what the board, the
// clocks and take-back do afterwards.
class GameEndTest : public ViewTest {
protected:
    // Edits the board into the given pieces (square name to piece code) and sente's hand, then
    // ends the edit: sente is to move at ply 0.
    void SetUpPosition(const std::map<std::string, int>& pieces,
                       const std::vector<int>& senteHand = {})
    {
        ASSERT_TRUE(view->IsCommandEnabled(ID_BOARD_EDIT));
        view->OnCommand(ID_BOARD_EDIT);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const std::string name{char('1' + x), char('a' + y)};
                const auto it = pieces.find(name);
                ChoosePaletteCode(it == pieces.end() ? 0 : it->second);
                Click(SquareCell(x, y));
            }
        for (int code : senteHand) {
            ChoosePaletteCode(code);
            Click(HandCell(SENTE, TypeOf(code)));
        }
        view->OnCommand(ID_BOARD_EDIT);
        ASSERT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    }
    void ChoosePaletteCode(int code)
    {
        const QPoint cell(code / 2 * 44 + 20, code % 2 * 48 + 20);
        QTest::mouseClick(view->Palette(), Qt::LeftButton, Qt::NoModifier, cell);
    }
    void DropGold(const char* to)
    {
        now += 1000;
        Click(HandCell(SENTE, KI));
        Click(Square(to));
    }
    // Clicks a move after which gote can take sente's king.
    void ClickLosingMove() { ClickFirstBoardMove(CanTakeTheKing, 1000, "losing move"); }
    // After the end: one result box naming the winner, clicks that play and select nothing, and
    // clocks that stand on the final times.
    void ExpectEndedWith(const char* result)
    {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], result);
        EXPECT_TRUE(view->IsGameOver());
        const int ply = Ply();
        const int mover = view->CurrentPosition().SideToMove();
        Position p = view->CurrentPosition();
        Move m;
        MoveCursor cursor;
        if (p.NextMove(m, cursor, 0)) {  // a move that would be legal, clicked
            now += 1000;
            Click(m.IsDrop() ? HandCell(mover, m.DropType()) : SquareCell(m.fromX, m.fromY));
            EXPECT_EQ(view->SelectedCell(), NO_CELL) << "an ended game selects nothing";
            Click(SquareCell(m.toX, m.ToRank()));
        }
        EXPECT_EQ(Ply(), ply) << "an ended game takes no move";
        EXPECT_EQ(messages.size(), 1u) << "the result is shown once";

        const int shown[4] = {view->RemainingTime(SENTE), view->LastMoveTime(SENTE),
                              view->RemainingTime(GOTE), view->LastMoveTime(GOTE)};
        now += 30000;
        view->OnTimer(CGameController::CLOCK_TIMER);
        const QImage expected = ComposeClock(LoadImageFile(QStringLiteral("number.png")),
                                             {shown[0], shown[1], shown[2], shown[3]});
        EXPECT_EQ(view->ClockPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32))
            << "the clock panel stands on the final times";
    }
};

// Between two humans: the rook takes gote's king, and the game stays over until the take-back.
TEST_F(GameEndTest, KingCaptureBetweenHumans)
{
    NewGame(HUMAN_HUMAN);
    promotionAnswer = 1;
    ClickMove("1e", "1b");
    ClickMove("5a", "5b");
    ClickMove("1b", "1a");
    ExpectEndedWith(SENTE_WINS);

    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 1);
    EXPECT_FALSE(view->IsGameOver());
    EXPECT_TRUE(NoWorker()) << "no computer in this game";
    const std::uint32_t resumed = now;
    ClickMove("5a", "5b", 3000);
    EXPECT_EQ(Ply(), 2) << "the reopened game takes moves again";
    EXPECT_EQ(LastRecordLine(), "T3") << "the turn began at the take-back: " << resumed;
}

// Between two humans: a gold dropped in front of a cornered king mates it.
TEST_F(GameEndTest, MateBetweenHumans)
{
    NewGame(HUMAN_HUMAN);
    SetUpPosition(
        {{"5e", PieceCode(OU, SENTE)}, {"1c", PieceCode(KI, SENTE)}, {"1a", PieceCode(OU, GOTE)}},
        {PieceCode(KI, SENTE)});
    ClickMove("5e", "5d");
    ClickMove("1a", "2a");
    DropGold("2b");
    ASSERT_TRUE(Position(view->CurrentPosition()).IsMated());
    ExpectEndedWith(SENTE_WINS);
    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 1);
    EXPECT_TRUE(NoWorker());
}

// The human mates the computer while it ponders: the ponder search ends with the game, so the
// commands of the ended game are available while the result is shown; after the take-back the
// computer is to move and thinks again.
TEST_F(GameEndTest, HumanMatesTheComputer)
{
    NewGame(HUMAN_COMPUTER);
    SetUpPosition(
        {{"5e", PieceCode(OU, SENTE)}, {"1c", PieceCode(KI, SENTE)}, {"1a", PieceCode(OU, GOTE)}},
        {PieceCode(KI, SENTE)});
    ClickMove("5e", "5d");
    ASSERT_TRUE(Pump([&] { return Ply() == 2; }));  // the king's only move: 1a to 2a
    ASSERT_EQ(view->CurrentPosition().BoardAt(1, 0), PieceCode(OU, GOTE));
    ASSERT_TRUE(view->HasPonderThread()) << "the computer ponders on the human's turn";
    bool searchAtResult = true;
    PresetModalAnswers().message = [&](const std::string& text) {
        messages.push_back(text);
        searchAtResult = !NoWorker();
    };
    DropGold("2b");
    EXPECT_FALSE(searchAtResult) << "no search runs behind the result box";
    EXPECT_TRUE(NoWorker());
    for (int command : {ID_NEW_GAME, ID_TAKE_BACK, ID_BOARD_EDIT})
        EXPECT_TRUE(view->IsCommandEnabled(command)) << command;
    EXPECT_FALSE(view->IsCommandEnabled(ID_STOP_SEARCH));
    ExpectEndedWith(SENTE_WINS);

    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 1);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_THINKING) << "the computer to move thinks";
    EXPECT_TRUE(view->HasThinkThread());
    EXPECT_TRUE(Pump([&] { return Ply() == 2 && view->HasPonderThread(); }))
        << "and the game goes on";
    view->OnCommand(ID_STOP_SEARCH);
}

// The computer takes the human's king: after the take-back the human is to move and the
// computer ponders.
TEST_F(GameEndTest, ComputerTakesTheHumansKing)
{
    NewGame(HUMAN_COMPUTER);
    SetUpPosition({{"5e", PieceCode(OU, SENTE)},
                   {"5d", PieceCode(KI, SENTE)},
                   {"1a", PieceCode(OU, GOTE)},
                   {"5a", PieceCode(HI, GOTE)}});
    ClickLosingMove();
    ASSERT_TRUE(Pump([&] { return !messages.empty() && NoWorker(); }));
    ASSERT_NE(view->CurrentPosition().Winner(), 0);
    ExpectEndedWith(GOTE_WINS);

    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 0);
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_PLAYING);
    EXPECT_TRUE(view->HasPonderThread()) << "a human to move against the computer: it ponders";
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
    ClickSafeMove();
    EXPECT_EQ(Ply(), 1) << "the reopened game takes the human's move";
    EXPECT_TRUE(Pump([&] { return Ply() == 2; }));
    view->OnCommand(ID_STOP_SEARCH);
}

// The computer mates the human with a dropped gold.
TEST_F(GameEndTest, ComputerMatesTheHuman)
{
    NewGame(HUMAN_COMPUTER);
    SetUpPosition(
        {{"5e", PieceCode(OU, SENTE)}, {"5c", PieceCode(KI, GOTE)}, {"1a", PieceCode(OU, GOTE)}});
    // Gote's gold in hand: added from gote's slot with gote's gold chosen.
    view->OnCommand(ID_BOARD_EDIT);
    ChoosePaletteCode(PieceCode(KI, GOTE));
    Click(HandCell(GOTE, KI));
    view->OnCommand(ID_BOARD_EDIT);
    view->Bot().SetMaxDepth(3);
    ClickMove("5e", "4e");  // the king's only move
    ASSERT_TRUE(Pump([&] { return !messages.empty() && NoWorker(); }));
    ASSERT_TRUE(Position(view->CurrentPosition()).IsMated()) << ToSfen(view->CurrentPosition());
    ExpectEndedWith(GOTE_WINS);

    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 0);
    EXPECT_TRUE(view->HasPonderThread());
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
}

// A stop in a computer-against-computer game plays the move found and pauses the game; a
// take-back resumes it.
TEST_F(GameEndTest, StopPausesAComputerAgainstComputerGame)
{
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_COMPUTER);
    ASSERT_TRUE(view->HasThinkThread());
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1; }));
    EXPECT_TRUE(view->IsPaused());
    EXPECT_TRUE(NoWorker()) << "no search starts after the stop";
    for (int command : {ID_NEW_GAME, ID_TAKE_BACK, ID_BOARD_EDIT})
        EXPECT_TRUE(view->IsCommandEnabled(command));
    EXPECT_FALSE(view->IsCommandEnabled(ID_STOP_SEARCH));
    const int shownBefore = view->RemainingTime(GOTE);
    now += 60000;
    QTest::qWait(100);
    EXPECT_TRUE(NoWorker());
    EXPECT_EQ(Ply(), 1);

    // A move entered for the paused side hands the turn to the other computer; the pause is
    // charged to nobody.
    ClickSafeMove(0);
    EXPECT_EQ(Ply(), 2);
    EXPECT_EQ(view->RemainingTime(GOTE), shownBefore - 1000);
    EXPECT_TRUE(view->HasThinkThread());
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 3 && NoWorker(); }));
    EXPECT_TRUE(view->IsPaused());

    view->OnCommand(ID_TAKE_BACK);
    EXPECT_EQ(Ply(), 1);
    EXPECT_TRUE(view->HasThinkThread()) << "the take-back resumes play";
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 2 && NoWorker(); }));
    EXPECT_TRUE(view->IsPaused());
    NewGame(HUMAN_HUMAN);
    EXPECT_FALSE(view->IsPaused());
}

// A game with a human is not paused by a stop: the move found is played and play goes on.
TEST_F(GameEndTest, StopInAGameWithAHumanDoesNotPause)
{
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_HUMAN);
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1 && view->HasPonderThread(); }));
    EXPECT_FALSE(view->IsPaused());
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
}

// Editing clears the selection when it starts and when it ends, by the command or by the
// palette's close.
TEST_F(GameEndTest, EditClearsTheSelectionAtBothEnds)
{
    NewGame(HUMAN_HUMAN);
    Click(Square("5d"));
    view->OnCommand(ID_BOARD_EDIT);
    EXPECT_EQ(view->SelectedCell(), NO_CELL) << "cleared when the edit starts";
    ChoosePaletteCode(0);
    view->OnCommand(ID_BOARD_EDIT);
    EXPECT_EQ(view->SelectedCell(), NO_CELL);

    Click(Square("5d"));
    view->OnCommand(ID_BOARD_EDIT);
    QTest::keyClick(view->Palette(), Qt::Key_Escape);
    EXPECT_EQ(view->SelectedCell(), NO_CELL) << "cleared when the palette closes the edit";
}

// Editing stops the clocks: the turn of the edited position starts when the edit ends.
TEST_F(GameEndTest, EditHoldsTheClock)
{
    NewGame(HUMAN_HUMAN);
    view->OnCommand(ID_BOARD_EDIT);
    ChoosePaletteCode(0);
    now += 80000;
    view->OnTimer(CGameController::CLOCK_TIMER);
    const int full = CGameController::START_CLOCK_MS;
    const QImage standing =
        ComposeClock(LoadImageFile(QStringLiteral("number.png")), {full, 0, full, 0});
    EXPECT_EQ(view->ClockPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              standing.convertToFormat(QImage::Format_RGB32))
        << "the clocks stand during the edit";
    view->OnCommand(ID_BOARD_EDIT);

    ClickMove("5d", "5c", 2500);
    EXPECT_EQ(LastRecordLine(), "T2") << "only the time after the edit is charged";
    EXPECT_EQ(view->RemainingTime(SENTE), CGameController::START_CLOCK_MS - 2000);
}

// An edit that ends with the computer to move starts its search, whether the edit command or
// the palette's close ends it; play then goes on from the edited position.
TEST_F(GameEndTest, EditEndingWithTheComputerToMoveStartsItsSearch)
{
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_HUMAN);
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1 && view->HasPonderThread(); }));
    for (const bool byPalette : {false, true}) {
        view->OnCommand(ID_STOP_SEARCH);
        ASSERT_TRUE(Pump([&] { return NoWorker(); }));
        view->OnCommand(ID_BOARD_EDIT);
        ChoosePaletteCode(0);
        Click(Square("3c"));  // one click with the eraser: sente, the computer, is to move
        if (byPalette)
            QTest::keyClick(view->Palette(), Qt::Key_Escape);
        else
            view->OnCommand(ID_BOARD_EDIT);
        EXPECT_EQ(view->CurrentMode(), CGameController::MODE_THINKING) << byPalette;
        EXPECT_TRUE(view->HasThinkThread()) << byPalette;
        EXPECT_FALSE(view->IsCommandEnabled(ID_BOARD_EDIT));

        const std::size_t listed = view->GameHistory().size();
        view->OnCommand(ID_STOP_SEARCH);
        ASSERT_TRUE(Pump([&] { return Ply() == 1 && view->HasPonderThread(); })) << byPalette;
        EXPECT_EQ(LastRecordLine(1).left(1), "+") << "sente's move from the edited position";
        EXPECT_EQ(view->GameHistory().size(), listed + 1);
        EXPECT_EQ(view->GameHistory()[listed - 1].Ply(), 0) << "the edited position is listed";
        EXPECT_EQ(view->GameHistory().back().Hash(), view->CurrentPosition().Hash());
    }
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
}

// In a paused computer-against-computer game an edit ends the pause: the computer to move
// thinks, and the game goes on as after a take-back from the pause.
TEST_F(GameEndTest, EditOfAPausedComputerGameResumesIt)
{
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    NewGame(COMPUTER_COMPUTER);
    view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return Ply() == 1 && NoWorker(); }));
    ASSERT_TRUE(view->IsPaused());
    view->OnCommand(ID_BOARD_EDIT);
    ChoosePaletteCode(0);
    Click(Square("3c"));
    view->Bot().SetMaxDepth(1);
    view->OnCommand(ID_BOARD_EDIT);
    EXPECT_FALSE(view->IsPaused());
    EXPECT_EQ(view->CurrentMode(), CGameController::MODE_THINKING);
    EXPECT_TRUE(view->HasThinkThread());
    EXPECT_TRUE(Pump([&] { return Ply() >= 2 || view->IsGameOver(); })) << "both sides move on";
    if (view->IsCommandEnabled(ID_STOP_SEARCH)) view->OnCommand(ID_STOP_SEARCH);
    ASSERT_TRUE(Pump([&] { return NoWorker(); }));
}
