/*
 * Checks the palette in two layers: the free functions that map points to codes and compose the
 * picture, then the dialog that uses them for clicks and painting. The dialog's picture is
 * compared with a composed one, so the pixel tests of ComposePalette also stand behind the dialog
 * tests. Closing by the user has to hide the window, keep the chosen code and emit closedByUser
 * once.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <QTest>

#include "tests/ui/panels/panels_support.h"
#include "ui/panels/piece_select_dialog.h"

// Cells are 44 by 48 and numbered down each column, so the code is 2 * (x / 44) + y / 48. For
// (483, 95) that is 2 * 10 + 1 = 21. Points outside are moved to the nearest cell: (200, 1000)
// lies in column 4 and is held to the lower row, giving 9.
TEST(Palette, PointsAndCodesMapToTheSameCells)
{
    struct {
        QPoint point;
        int code;
    } cases[] = {
        {{0, 0}, 0},   {{43, 47}, 0},   {{0, 48}, 1},     {{10, 95}, 1},
        {{44, 0}, 2},  {{44, 48}, 3},   {{483, 0}, 20},   {{483, 95}, 21},
        {{-5, -5}, 0}, {{-100, 60}, 1}, {{600, 200}, 21}, {{200, 1000}, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteCodeAt(c.point), c.code) << c.point.x() << ',' << c.point.y();
    for (int code = 0; code < PALETTE_CODES; ++code)
        EXPECT_EQ(PaletteCodeAt(PaletteCellOrigin(code)), code);
    EXPECT_EQ(PaletteCellOrigin(21), QPoint(440, 48));
}

TEST(Palette, TheMarkLiesUnderTheChosenCellOnlyAndThePiecesOverIt)
{
    const QImage pieces = Sheet(QStringLiteral("piece_s.png"));
    const QImage select = Sheet(QStringLiteral("select_s.png"));
    // Code 5 is column 2, lower row, so its cell starts at (88, 48). In the sheet the pieces lie
    // in one row by code, which puts this one at x = 44 * 5 = 220.
    const QImage picture = ComposePalette(pieces, select, 5);
    // A corner of a cell is clear of its piece: the mark or white shows there.
    ASSERT_EQ(qAlpha(pieces.pixel(44 * 5 + 1, 1)), 0);
    const QColor mark = select.pixelColor(1, 1), shown = picture.pixelColor(88 + 1, 48 + 1);
    // Ordinary source-over blending on white. An alpha of 128 and a channel of 0 give 255 * 127 /
    // 255 = 127. The tolerance of 1 below allows for rounding.
    const auto overWhite = [&](int channel) {
        return (channel * mark.alpha() + 255 * (255 - mark.alpha())) / 255.0;
    };
    ASSERT_LT(mark.alpha(), 255) << "the mark is drawn for a white ground";
    EXPECT_NEAR(shown.red(), overWhite(mark.red()), 1.0);
    EXPECT_NEAR(shown.green(), overWhite(mark.green()), 1.0);
    EXPECT_NEAR(shown.blue(), overWhite(mark.blue()), 1.0);
    // The neighbours above (code 4) and in the first column (code 1) must stay white at their
    // corners.
    EXPECT_EQ(picture.pixel(88 + 1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(1, 48 + 1), qRgb(255, 255, 255));
    // The middle of a piece is opaque and drawn over the mark.
    ASSERT_EQ(qAlpha(pieces.pixel(44 * 5 + 22, 24)), 255);
    EXPECT_EQ(picture.pixel(88 + 22, 48 + 24), pieces.pixel(44 * 5 + 22, 24));
    EXPECT_EQ(PixelsOtherThan(ComposePalette(QImage(), QImage(), 5), qRgb(255, 255, 255)), 0);
}

TEST(CPieceSelectDialog, OpensHiddenOnTheFirstCell)
{
    CPieceSelectDialog palette;
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(palette.PaletteCode(), 0);
    palette.show();
    EXPECT_EQ(Grab(palette), ComposePalette(Sheet(QStringLiteral("piece_s.png")),
                                            Sheet(QStringLiteral("select_s.png")), 0));
}

TEST(CPieceSelectDialog, ALeftClickChoosesTheCellsCode)
{
    const QImage pieces = Sheet(QStringLiteral("piece_s.png"));
    const QImage select = Sheet(QStringLiteral("select_s.png"));
    CPieceSelectDialog palette;
    palette.show();
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(10, 60));
    EXPECT_EQ(palette.PaletteCode(), 1);
    // x = 240 is column 5 and y = 30 the upper row, giving 10. The right click below falls on cell
    // 21, so a wrongly accepted one would show.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(5 * 44 + 20, 30));
    EXPECT_EQ(palette.PaletteCode(), 10);
    QTest::mouseClick(&palette, Qt::RightButton, {}, QPoint(470, 90));
    EXPECT_EQ(palette.PaletteCode(), 10) << "only the left button chooses";
    EXPECT_EQ(Grab(palette), ComposePalette(pieces, select, 10));
}

TEST(CPieceSelectDialog, TheChosenCodeIsKeptBetweenShowings)
{
    CPieceSelectDialog palette;
    palette.show();
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(5 * 44 + 20, 30));
    palette.hide();
    palette.show();
    EXPECT_EQ(palette.PaletteCode(), 10);
}

// Each way of closing gets a new palette, so one signal count cannot run into the next.
TEST(CPieceSelectDialog, EnterEscapeOrTheCloseBoxHideItAndTellTheView)
{
    const std::pair<const char*, std::function<void(CPieceSelectDialog&)>> closings[] = {
        {"Return", [](CPieceSelectDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"keypad Enter",
         [](CPieceSelectDialog& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Escape", [](CPieceSelectDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CPieceSelectDialog& d) { d.close(); }},
    };
    for (const auto& [what, close] : closings) {
        CPieceSelectDialog palette;
        QSignalSpy closed(&palette, &CPieceSelectDialog::closedByUser);
        palette.show();
        // Picks code 5, which is not the initial 0, so the last check can tell a kept choice from
        // a reset one.
        QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(100, 70));
        bool hiddenWhenTold = false;
        // The lambda runs directly while the signal is emitted, so it records whether the palette
        // was already hidden at that moment. A listener may rely on that order.
        QObject::connect(&palette, &CPieceSelectDialog::closedByUser,
                         [&] { hiddenWhenTold = !palette.isVisible(); });
        close(palette);
        EXPECT_FALSE(palette.isVisible()) << what;
        EXPECT_EQ(closed.count(), 1) << what;
        EXPECT_TRUE(hiddenWhenTold) << what;
        EXPECT_EQ(palette.PaletteCode(), 5) << what;
    }
    CPieceSelectDialog palette;
    QSignalSpy closed(&palette, &CPieceSelectDialog::closedByUser);
    QTest::keyClick(&palette, Qt::Key_Return);
    EXPECT_EQ(closed.count(), 0) << "a hidden palette is not closed again";
    palette.show();
    QTest::keyClick(&palette, Qt::Key_A);
    // Return with Ctrl held does not count as Enter.
    QTest::keyClick(&palette, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(closed.count(), 0) << "other keys leave it open";
}
