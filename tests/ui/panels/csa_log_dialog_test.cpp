#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "resources/dialog_templates.h"
#include "ui/panels/csa_log_dialog.h"

TEST(CsaLogDialog, KeepsCrLfLinesShowsTheNewestAndCannotBeClosed)
{
    CCSALogDialog dialog;
    dialog.show();
    dialog.Clear();
    for (int i = 0; i < 200; ++i) dialog.AppendLine(QStringLiteral("T%1").arg(i));
    EXPECT_TRUE(dialog.Text().startsWith(QStringLiteral("T0\r\nT1\r\n")));
    EXPECT_TRUE(dialog.Text().endsWith(QStringLiteral("T199\r\n")));
    auto* edit = dialog.findChild<QPlainTextEdit*>(QString::number(resources::IDC_CSA_LOG_EDIT));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->textCursor().position(), edit->document()->characterCount() - 1)
        << "the caret is at the end";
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
