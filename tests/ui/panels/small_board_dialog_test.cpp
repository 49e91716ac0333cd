/*
 * Checks the small board from its geometry up: origins of squares and hand stacks, then the
 * composed picture, then the dialog that shows it. The expected picture is painted from literal
 * coordinates, so an error in the geometry functions cannot hide in both sides of the comparison.
 * The dialog is then compared with the composed picture.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "tests/ui/panels/panels_support.h"
#include "ui/panels/small_board_dialog.h"

// Squares are 44 by 48 and x runs from right to left: the origin is (286 - 44 * x, 10 + 48 * y).
// Square (2, 4) gives 286 - 88 = 198 and 10 + 192 = 202.
TEST(SmallBoard, SquaresAtHalfTheBoardWindowsCoordinates)
{
    EXPECT_EQ(SmallSquareOrigin(0, 0), QPoint(286, 10));
    EXPECT_EQ(SmallSquareOrigin(4, 0), QPoint(110, 10));
    EXPECT_EQ(SmallSquareOrigin(2, 4), QPoint(198, 202));
}

// Copies are 8 pixels apart and listed from the outermost inwards, the last one lying on the slot
// itself. Sente's stacks grow to the right and gote's to the left, so three sente rooks stand at
// 402, 394 and 386. Counts below one and types that have no hand slot give no copies.
TEST(SmallBoard, HandStacksAtHalfTheBoardWindowsCoordinates)
{
    using Points = std::vector<QPoint>;
    struct {
        int side, type, count;
        Points copies;
    } cases[] = {
        {GOTE, KA, 2, {{46, 10}, {54, 10}}},
        {SENTE, FU, 1, {{342, 106}}},
        {SENTE, GI, 2, {{350, 154}, {342, 154}}},
        {SENTE, HI, 3, {{402, 202}, {394, 202}, {386, 202}}},
        {SENTE, KI, 1, {{386, 154}}},
        {SENTE, OU, 1, {{386, 106}}},
        {GOTE, FU, 1, {{54, 106}}},
        {GOTE, GI, 1, {{54, 58}}},
        {GOTE, HI, 1, {{10, 10}}},
        {GOTE, KI, 1, {{10, 58}}},
        {GOTE, OU, 2, {{2, 106}, {10, 106}}},
        {SENTE, FU, 0, {}},
        {SENTE, FU, -3, {}},
        {SENTE, NO_PIECE, 2, {}},
        {GOTE, TO, 2, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmallHandStack(c.side, c.type, c.count), c.copies)
            << c.side << ' ' << c.type << ' ' << c.count;

    // A huge count draws only the copies that can show, still ending on the slot.
    const Points many = SmallHandStack(SENTE, FU, 1000000000);
    ASSERT_FALSE(many.empty());
    EXPECT_LT(many.front().x(), SMALL_BOARD_WIDTH);
    EXPECT_GE(many.front().x() + 8, SMALL_BOARD_WIDTH) << "the outermost copy that still shows";
    EXPECT_EQ(many.back(), QPoint(342, 106));
}

TEST(SmallBoard, PiecesOverTheBoardSheetAndNothingMore)
{
    const QImage board = Sheet(QStringLiteral("board_s.png"));
    const QImage pieces = Sheet(QStringLiteral("piece_s.png"));
    const Position position =
        EditedPosition({{0, 0, PieceCode(OU, GOTE)}, {4, 4, PieceCode(HI, SENTE)}},
                       {{PieceCode(FU, SENTE), 1}, {PieceCode(KA, GOTE), 2}});

    QImage expected = board.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter p(&expected);
        const auto cell = [&](int code, int x, int y) {
            p.drawImage(x, y, pieces, 44 * code, 0, 44, 48);
        };
        cell(PieceCode(OU, GOTE), 286, 10);
        cell(PieceCode(HI, SENTE), 110, 202);
        cell(PieceCode(FU, SENTE), 342, 106);
        // The copies overlap, so the order counts: the one on the slot is painted last and lies on
        // top.
        cell(PieceCode(KA, GOTE), 46, 10);
        cell(PieceCode(KA, GOTE), 54, 10);
    }
    EXPECT_EQ(ComposeSmallBoard(board, pieces, &position), expected);
    EXPECT_EQ(ComposeSmallBoard(board, pieces, nullptr), board) << "no position: the board alone";
    EXPECT_EQ(
        PixelsOtherThan(ComposeSmallBoard(QImage(), QImage(), &position), qRgb(255, 255, 255)), 0);
}

TEST(CSmallBoardDialog, ShowsThePositionItIsGivenOrTheEmptyBoard)
{
    const QImage board = Sheet(QStringLiteral("board_s.png"));
    const QImage pieces = Sheet(QStringLiteral("piece_s.png"));
    CSmallBoardDialog dialog;
    EXPECT_EQ(Grab(dialog), board);

    // Every code on some square, full hands: a set-up no game reaches.
    BoardCodes codes{};
    HandCounts hands{};
    // There are 25 squares for the codes 0 to 21, so the last three repeat 0, 1 and 2.
    for (int i = 0; i < 25; ++i) codes[i % 5][i / 5] = i % 22;
    hands.fill(7);
    Position edited;
    edited.SetBoard(codes, hands);
    dialog.SetPosition(&edited);
    EXPECT_EQ(Grab(dialog), ComposeSmallBoard(board, pieces, &edited));

    const SearchSnapshot s = SnapshotAfterSearch("startpos moves 5d5c 1b1c", 5);
    // Fatal, because without a published position the comparisons below would prove nothing.
    ASSERT_GT(s.evalCount, 4096) << "the search published a position";
    dialog.SetPosition(&s.currentPosition);
    EXPECT_EQ(Grab(dialog), ComposeSmallBoard(board, pieces, &s.currentPosition));
    // Rules out that both pictures matched merely because neither had any pieces.
    EXPECT_NE(Grab(dialog), board);

    // Null takes the position away again, and the pieces drawn before must not remain.
    dialog.SetPosition(nullptr);
    EXPECT_EQ(Grab(dialog), board);
}
