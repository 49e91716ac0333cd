/*
 * Holds the tool windows to one table of expectations: caption, fixed size, whether the user can
 * close them and whether they paint a picture. Every test builds fresh dialogs through the table's
 * factories, so a new panel is covered by adding a row. The last test swaps the global image
 * directory while constructing, and has to put it back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "tests/ui/panels/panels_support.h"
#include "ui/dialog_units.h"
#include "ui/image_files.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/small_board_dialog.h"
#include "ui/panels/state_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

namespace {

// One of the five tool windows and what it promises as a window.
struct Panel {
    const char* name;
    // Builds the panel as a child of the given widget, which may be null. The caller owns the
    // result.
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
    const char16_t* caption;
    QSize clientSize;  // empty: from the template's dialog units
    bool userCanClose;
    // Such a panel fills its whole area itself, so Qt need not erase the background first. This is
    // expected to match WA_OpaquePaintEvent.
    bool paintsAPicture;
};

// The order matters: the missing-picture test picks rows 2, 3 and 4 by index and casts them
// without a check to the small board, the clock and the palette.
const Panel PANELS[] = {
    {.name = "information",
     .make = [](QWidget* p) { return std::make_unique<CTextStateDialog>(p); },
     .caption = u" ",
     .clientSize = {},
     .userCanClose = false,
     .paintsAPicture = false},
    {.name = "state graph",
     .make = [](QWidget* p) { return std::make_unique<CStateDialog>(p); },
     .caption = u"探索状態",
     .clientSize = {320, 368},
     .userCanClose = false,
     .paintsAPicture = true},
    {.name = "small board",
     .make = [](QWidget* p) { return std::make_unique<CSmallBoardDialog>(p); },
     .caption = u"盤",
     .clientSize = {440, 260},
     .userCanClose = false,
     .paintsAPicture = true},
    {.name = "clock",
     .make = [](QWidget* p) { return std::make_unique<CTimerDialog>(p); },
     .caption = u"対局時計",
     .clientSize = {288, 256},
     .userCanClose = false,
     .paintsAPicture = true},
    {.name = "palette",
     .make = [](QWidget* p) { return std::make_unique<CPieceSelectDialog>(p); },
     .caption = u"駒選択",
     .clientSize = {484, 96},
     .userCanClose = true,
     .paintsAPicture = true},
};

}  // namespace

TEST(Panels, FixedToolWindowsOfTheirCaptionAndClientSize)
{
    QWidget view;
    view.show();
    for (const Panel& panel : PANELS) {
        // Declared after the parent, so the dialog is destroyed first and removes itself from the
        // parent's children; the parent never deletes it a second time.
        const std::unique_ptr<QDialog> dialog = panel.make(&view);
        EXPECT_EQ(dialog->parentWidget(), &view) << panel.name;
        EXPECT_TRUE(dialog->isWindow()) << panel.name;
        EXPECT_EQ(dialog->windowType(), Qt::Tool) << panel.name;
        EXPECT_FALSE(dialog->isModal()) << panel.name;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf16(panel.caption)) << panel.name;
        // Dialog units scale with the font, so this size cannot be a constant in the table.
        const QSize size = panel.clientSize.isEmpty()
                               ? DialogUnitsToPixels(148, 105, dialog->font())
                               : panel.clientSize;
        EXPECT_EQ(dialog->size(), size) << panel.name;
        // Equal minimum and maximum sizes are what fix the window's size.
        EXPECT_EQ(dialog->minimumSize(), size) << panel.name << " cannot be resized";
        EXPECT_EQ(dialog->maximumSize(), size) << panel.name << " cannot be resized";
        EXPECT_EQ(dialog->testAttribute(Qt::WA_OpaquePaintEvent), panel.paintsAPicture)
            << panel.name;
    }
}

// Enter, Escape and the close box hide the palette; the other panels stay.
TEST(Panels, OnlyThePaletteLetsTheUserClose)
{
    QWidget view;
    view.show();
    for (const Panel& panel : PANELS) {
        const std::unique_ptr<QDialog> dialog = panel.make(&view);
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_EQ(dialog->isVisible(), !panel.userCanClose) << panel.name << ", Enter";
        // Shown again before each attempt, since the palette was hidden by the previous one.
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(dialog->isVisible(), !panel.userCanClose) << panel.name << ", Escape";
        dialog->show();
        dialog->close();
        EXPECT_EQ(dialog->isVisible(), !panel.userCanClose) << panel.name << ", close box";
    }
}

// The picture files are read when a panel is constructed; one that is missing leaves its layer
// out and the panel still paints.
TEST(Panels, MissingPicturesLeaveTheirLayersOut)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SetImageDirectory(empty.path());
    std::vector<std::unique_ptr<QDialog>> dialogs;
    for (const Panel& panel : PANELS) dialogs.push_back(panel.make(nullptr));
    // Restored before anything is painted. If a panel read its pictures only when painting, it
    // would find them now and the checks below would fail.
    SetImageDirectory(QStringLiteral(HADRIK_IMAGES_DIR));

    // A piece on the board and pieces in hand give the small board something to draw, so a plain
    // result shows that the missing sheet was really skipped.
    const Position position =
        EditedPosition({{2, 2, PieceCode(OU, SENTE)}}, {{PieceCode(FU, GOTE), 3}});
    static_cast<CSmallBoardDialog&>(*dialogs[2]).SetPosition(&position);
    static_cast<CTimerDialog&>(*dialogs[3]).SetTimes(65432, 1, 2, 3);
    // Without its sheets the small board is plain white, as is the palette, while the clock is
    // plain black.
    EXPECT_EQ(PixelsOtherThan(Grab(*dialogs[2]), qRgb(255, 255, 255)), 0);
    EXPECT_EQ(PixelsOtherThan(Grab(*dialogs[3]), qRgb(0, 0, 0)), 0);
    EXPECT_EQ(PixelsOtherThan(Grab(*dialogs[4]), qRgb(255, 255, 255)), 0);
}
