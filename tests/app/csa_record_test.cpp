#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app/csa_log_dialog.h"
#include "app/csa_record.h"
#include "tests/support/positions.h"

TEST(CsaRecord, MoveLinesNameThePieceOnTheDestinationAfterTheMove)
{
    struct {
        const char* position;
        const char* move;
        const char* line;
    } cases[] = {
        {"startpos", "5d5c", "+5453FU"},
        {"startpos moves 5d5c", "1b1c", "-1213FU"},
        {"sfen k4/5/5/5/4K w s 1", "S*3c", "-0033GI"},
        {"sfen k4/3S1/5/5/4K b - 1", "2b1a+", "+2211NG"},   // promotion writes the promoted name
        {"sfen k4/5/2+r2/2P2/4K b - 1", "3d3c", "+3433FU"},  // a capture writes the capturing piece
    };
    for (const auto& c : cases) {
        Position p = PositionFrom(c.position);
        Move move;
        std::string error;
        ASSERT_TRUE(ParseMove(c.move, move, error));
        Play(p, c.move);
        EXPECT_EQ(CsaMoveLine(move, p), c.line) << c.position << ' ' << c.move;
    }
    EXPECT_EQ(CsaTimeLine(3), "T3");
    EXPECT_EQ(CsaNameLine(SENTE, false), "N+");
    EXPECT_EQ(CsaNameLine(SENTE, true), "N+Hadrik");
    EXPECT_EQ(CsaNameLine(GOTE, true), "N-Hadrik");
}

TEST(CsaLogDialog, KeepsCrLfLinesShowsTheNewestAndCannotBeClosed)
{
    CCSALogDialog dialog;
    dialog.show();
    dialog.Clear();
    for (int i = 0; i < 200; ++i) dialog.AppendLine(QStringLiteral("T%1").arg(i));
    EXPECT_TRUE(dialog.Text().startsWith(QStringLiteral("T0\r\nT1\r\n")));
    EXPECT_TRUE(dialog.Text().endsWith(QStringLiteral("T199\r\n")));
    auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1009"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->textCursor().position(), edit->document()->characterCount() - 1) << "the caret is at the end";
    QScrollBar* bar = edit->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest line is visible";

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Text().endsWith(QStringLiteral("T199\r\n")));
    dialog.Clear();
    EXPECT_EQ(dialog.Text(), QString());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
}
