#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "resources/dialog_templates.h"
#include "ui/panels/csa_log_dialog.h"

namespace {

// The record panel on screen with 200 lines, T0 to T199, more than it can show at once.
void Fill(CCSALogDialog& dialog)
{
    dialog.show();
    dialog.Clear();
    for (int i = 0; i < 200; ++i) dialog.AppendLine(QStringLiteral("T%1").arg(i));
}

QPlainTextEdit* EditOf(CCSALogDialog& dialog)
{
    return dialog.findChild<QPlainTextEdit*>(QString::number(resources::IDC_CSA_LOG_EDIT));
}

}  // namespace

// The lines are kept in order, each ended by CR LF, until Clear empties the text and the box.
TEST(CsaLogDialog, KeepsItsLinesEndedByCrLfUntilCleared)
{
    CCSALogDialog dialog;
    Fill(dialog);
    EXPECT_TRUE(dialog.Text().startsWith(QStringLiteral("T0\r\nT1\r\n")));
    EXPECT_TRUE(dialog.Text().endsWith(QStringLiteral("T199\r\n")));
    dialog.Clear();
    EXPECT_EQ(dialog.Text(), QString());
    ASSERT_TRUE(EditOf(dialog));
    EXPECT_TRUE(EditOf(dialog)->toPlainText().isEmpty());
}

// The text box is read-only and shows the newest line, with the caret after it.
TEST(CsaLogDialog, ShowsTheNewestLine)
{
    CCSALogDialog dialog;
    Fill(dialog);
    QPlainTextEdit* edit = EditOf(dialog);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->textCursor().position(), edit->document()->characterCount() - 1)
        << "the caret is at the end";
    QScrollBar* bar = edit->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest line is visible";
}

// Neither Escape, Enter nor the close box closes the panel or loses its text.
TEST(CsaLogDialog, CannotBeClosed)
{
    CCSALogDialog dialog;
    Fill(dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Text().endsWith(QStringLiteral("T199\r\n")));
}
