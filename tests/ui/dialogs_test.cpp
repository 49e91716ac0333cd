#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include "ui/about_dlg.h"
#include "ui/dialog_fit.h"
#include "ui/image_files.h"
#include "ui/nari_dialog.h"
#include "ui/new_game_dialog.h"
#include "ui/panels/csa_log_dialog.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/small_board_dialog.h"
#include "ui/panels/state_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

namespace {

// Runs the dialog modally and acts on it once its loop is running.
template <typename Act>
int ExecWith(QDialog& dialog, Act act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
    return dialog.exec();
}

QPushButton* Button(QDialog& d, int id) { return d.findChild<QPushButton*>(QString::number(id)); }

// The width the style leaves for a control's text, and the width its text takes in the font in
// use; -1 for a control without text.
std::pair<int, int> TextRoom(QWidget& w)
{
    const QFontMetrics metrics(w.font());
    if (auto* label = qobject_cast<QLabel*>(&w)) {
        if (label->text().isEmpty()) return {-1, -1};
        return {label->contentsRect().width() - 2 * label->margin(),
                metrics.size(Qt::TextShowMnemonic, label->text()).width()};
    }
    auto* button = qobject_cast<QAbstractButton*>(&w);
    if (!button || button->text().isEmpty()) return {-1, -1};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    return {room.width(), metrics.size(Qt::TextShowMnemonic, button->text()).width()};
}

// Every label and button of the dialog shows its whole text, inside the dialog.
void ExpectTextsWhole(QDialog& dialog, const char* name)
{
    dialog.show();
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->isHidden() || w->isWindow()) continue;
        const auto [room, needed] = TextRoom(*w);
        if (needed < 0) continue;
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                      : qobject_cast<QAbstractButton*>(w)->text();
        EXPECT_GE(room, needed) << name << ": \"" << text.toStdString() << "\" is cut";
        EXPECT_LE(w->geometry().right(), dialog.width() - 1)
            << name << ": " << text.toStdString() << " leaves the dialog";
    }
    dialog.hide();
}

}  // namespace

TEST(NariDialog, ButtonsNameThePiecePlainAndPromoted)
{
    struct {
        int code;
        const char* plain;
        const char* promoted;
    } names[] = {{2, "歩兵", "と"}, {5, "銀将", "全"}, {6, "角行", "龍馬"}, {9, "飛車", "龍王"}};
    for (const auto& n : names) {
        CNariDialog dialog(n.code);
        EXPECT_EQ(Button(dialog, 1003)->text(), QString::fromUtf8(n.plain));
        EXPECT_EQ(Button(dialog, 1004)->text(), QString::fromUtf8(n.promoted));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("成選択"));
    }
}

// Each way of ending the question gives its answer: a button its own, Escape and the close box
// abandon the move, and an accept without a button takes the piece unpromoted.
TEST(NariDialog, EachWayOfEndingGivesItsAnswer)
{
    CNariDialog plain(4);
    EXPECT_EQ(ExecWith(plain, [](QDialog& d) { Button(d, 1003)->click(); }), CNariDialog::PLAIN);
    CNariDialog promote(4);
    EXPECT_EQ(ExecWith(promote, [](QDialog& d) { Button(d, 1004)->click(); }),
              CNariDialog::PROMOTE);
    CNariDialog escaped(4);
    EXPECT_EQ(ExecWith(escaped, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              CNariDialog::ABANDON);
    CNariDialog closed(4);
    EXPECT_EQ(ExecWith(closed, [](QDialog& d) { d.close(); }), CNariDialog::ABANDON);
    CNariDialog confirmed(4);
    EXPECT_EQ(ExecWith(confirmed, [](QDialog& d) { d.accept(); }), CNariDialog::PLAIN);
}

TEST(NewGameDialog, OffersTheFourAssignmentsOnSenteHumanGoteComputer)
{
    CNewGameDialog dialog;
    const char* texts[] = {"▲人 　△人(&1)", "▲人　△CPU(&2)", "▲CPU　△人(&3)", "▲CPU　△CPU(&4)"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = dialog.findChild<QRadioButton*>(QString::number(1005 + i));
        ASSERT_TRUE(radio);
        EXPECT_EQ(radio->text(), QString::fromUtf8(texts[i]));
        EXPECT_EQ(radio->isChecked(), i == 1) << "always opens on sente human, gote computer";
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("手番選択"));
}

// OK gives the chosen assignment's number; Cancel and Escape give -1.
TEST(NewGameDialog, EachWayOfEndingGivesItsAnswer)
{
    for (int i = 0; i < 4; ++i) {
        CNewGameDialog d;
        EXPECT_EQ(ExecWith(d,
                           [i](QDialog& dd) {
                               dd.findChild<QRadioButton*>(QString::number(1005 + i))->click();
                               Button(dd, 1)->click();
                           }),
                  i);
    }
    CNewGameDialog cancelled;
    EXPECT_EQ(ExecWith(cancelled, [](QDialog& d) { Button(d, 2)->click(); }), -1);
    CNewGameDialog escaped;
    EXPECT_EQ(ExecWith(escaped, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), -1);
}

TEST(AboutDlg, ShowsTheIconAndTheVersion)
{
    CAboutDlg dialog(LoadImageFile(QStringLiteral("hadrik.png")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報 Corvane"));
    bool versionShown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        versionShown |= label->text() == QStringLiteral("Corvane Version 1.0");
    EXPECT_TRUE(versionShown);
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("128"));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(AboutDlg, OkAccepts)
{
    CAboutDlg dialog(LoadImageFile(QStringLiteral("hadrik.png")));
    EXPECT_EQ(ExecWith(dialog, [](QDialog& d) { Button(d, 1)->click(); }), QDialog::Accepted);
}

// The forms' widths in dialog units are too narrow for some texts in Debian's fonts (the new-game
// dialog's fourth choice lost its ")"): the controls are widened to their texts.
TEST(Dialogs, NoTextIsCut)
{
    CNewGameDialog newGame;
    ExpectTextsWhole(newGame, "new game");
    auto* third = newGame.findChild<QRadioButton*>(QStringLiteral("1007"));
    auto* fourth = newGame.findChild<QRadioButton*>(QStringLiteral("1008"));
    EXPECT_GE(fourth->x(), third->geometry().right()) << "the second column stays beside the first";
    for (int code : {2, 5, 6, 9, 3, 7, 8}) {
        CNariDialog nari(code);
        ExpectTextsWhole(nari, "promotion");
    }
    CAboutDlg about(LoadImageFile(QStringLiteral("hadrik.png")));
    ExpectTextsWhole(about, "About");
    CCSALogDialog record;
    ExpectTextsWhole(record, "record");
    CPieceSelectDialog palette;
    ExpectTextsWhole(palette, "palette");
}

// A window manager shortens a caption that does not fit beside its title bar's icon and buttons
// (the record read "CS… 棋譜", the promotion question "…"): every dialog and tool window is wide
// enough for its caption, and a widened one still fills its width with its controls.
TEST(Dialogs, EveryCaptionFits)
{
    CNewGameDialog newGame;
    CNariDialog nari(2);
    CAboutDlg about(LoadImageFile(QStringLiteral("hadrik.png")));
    CCSALogDialog record;
    CPieceSelectDialog palette;
    CSmallBoardDialog smallBoard;
    CStateDialog stateGraph;
    CTimerDialog clock;
    CTextStateDialog information;
    for (QWidget* w :
         std::initializer_list<QWidget*>{&newGame, &nari, &about, &record, &palette, &smallBoard,
                                         &stateGraph, &clock, &information})
        EXPECT_GE(w->width(), WidthForCaption(*w)) << w->windowTitle().toStdString();

    const QFontMetrics metrics(record.font());
    EXPECT_GT(WidthForCaption(record), metrics.horizontalAdvance(record.windowTitle()))
        << "room is left for the title bar's buttons";
    auto* text = record.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->geometry().right(), record.width() - 1) << "the text box fills the record";
    EXPECT_EQ(Button(nari, 1003)->width(), Button(nari, 1004)->width());
    EXPECT_EQ(Button(nari, 1004)->geometry().right(), nari.width() - 1);
}
