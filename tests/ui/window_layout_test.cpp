// The program's windows on the test's screen: 1600 x 1200, and 1366 x 768 in the laptop run of
// these cases (HADRIK_TEST_SCREEN).
#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>
#include <QTest>
#include <vector>

#include "app/corvane_app.h"
#include "app/modal_answers.h"
#include "app/window_arrangement.h"
#include "resources/resource_tables.h"
#include "ui/board_geometry.h"
#include "ui/corvane_view.h"
#include "ui/image_files.h"
#include "ui/panels/csa_log_dialog.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/small_board_dialog.h"
#include "ui/panels/state_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

using namespace resources;

namespace {

// Each test gets a freshly started application with its main window and tool windows already
// exposed. The helpers read live geometry through frame and view, so a call after a move or an
// arrangement sees the new places; screen is taken once, at the end of SetUp.
class WindowLayout : public testing::Test {
protected:
    void SetUp() override
    {
        // The preset answers are state outside the fixture, so they are emptied before the
        // application starts and again after it is gone; otherwise one test's answers could carry
        // over into the next.
        PresetModalAnswers() = {};
        CSingleDocTemplate t;
        t.createView = [](QWidget* parent) {
            auto* created = new CCorvaneView(parent);
            created->Bot().SetDiagnostics(nullptr);
            return CSingleDocTemplate::View{created, created};
        };
        t.toolbarPicture = LoadImageFile(QStringLiteral("toolbar.png"));
        app = std::make_unique<CCorvaneApp>(t);
        // A fatal assertion leaves SetUp at once and gtest then skips the test body, so no test
        // reads frame or view of an application that did not start. TearDown still runs.
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        view = static_cast<CCorvaneView*>(frame->ViewWidget());
        // The start-up arrangement is complete once every window is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        for (QWidget* panel : Panels()) ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QCoreApplication::processEvents();
        screen = frame->screen()->availableGeometry();
    }
    void TearDown() override
    {
        app.reset();
        PresetModalAnswers() = {};
    }

    // The order must match the offsets in IsFixedLayout, which pairs the two lists by index.
    std::vector<QWidget*> Panels() const
    {
        return {view->ClockPanel(), view->StatePanel(), view->InformationPanel(),
                view->RecordPanel(), view->SmallBoardPanel()};
    }
    std::vector<QRect> Places() const
    {
        std::vector<QRect> places;
        for (QWidget* panel : Panels()) places.push_back(panel->frameGeometry());
        return places;
    }
    bool IsFixedLayout() const
    {
        // Offsets count from the main window's outer corner, so the check works wherever that
        // window stands. Only the panels' corners are compared, not their sizes, and one pixel of
        // difference is enough for false.
        const QPoint corner = frame->frameGeometry().topLeft();
        const QPoint offsets[] = {CLOCK_OFFSET, STATE_GRAPH_OFFSET, INFORMATION_OFFSET,
                                  RECORD_OFFSET, SMALL_BOARD_OFFSET};
        for (int i = 0; i < 5; ++i)
            if (Panels()[i]->frameGeometry().topLeft() != corner + offsets[i]) return false;
        return true;
    }
    // The board and both stands on the screen.
    QRect Board() const
    {
        // The area is in the view's coordinates. Only its corner needs mapping, because the size
        // is the same on the screen.
        const QRect area = BoardAndStandsArea();
        return QRect(view->mapToGlobal(area.topLeft()), area.size());
    }
    bool IsDesktopScreen() const { return screen.size() == QSize(1600, 1200); }
    // The main window's corner at the screen's corners that leave room beside it.
    std::vector<QPoint> MainWindowPlaces() const
    {
        // QRect's right() and bottom() name the last pixel inside, hence the + 1. A frame 900 wide
        // on a screen spanning 0 to 1599 goes to 1599 + 1 - 900 = 700 and so ends exactly at the
        // screen's edge.
        const QSize size = frame->frameGeometry().size();
        return {screen.topLeft(), QPoint(screen.right() + 1 - size.width(), screen.top()),
                QPoint(screen.left(), screen.bottom() + 1 - size.height())};
    }
    void MoveMainWindow(QPoint corner)
    {
        frame->move(corner);
        QCoreApplication::processEvents();
    }
    void Arrange() { frame->Action(ID_ARRANGE_WINDOWS)->trigger(); }

    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    CCorvaneView* view = nullptr;
    QRect screen;
};

std::string Describe(const QWidget* window)
{
    const QRect r = window->frameGeometry();
    return window->windowTitle().toStdString() + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

// The layout the user sees at start is the one the arrange command gives; on the desktop screen
// it is the fixed layout.
TEST_F(WindowLayout, StartLayoutIsTheArrangedOne)
{
    // Taken before the command runs. Both lists follow the order of Panels, so the comparison
    // matches each window with itself.
    const std::vector<QRect> start = Places();
    Arrange();
    EXPECT_EQ(Places(), start);
    if (IsDesktopScreen()) {
        EXPECT_TRUE(IsFixedLayout());
    }
}

// Wherever the layout had to change, no tool window lies on the board or the stands; every one
// stays whole on the screen.
TEST_F(WindowLayout, ToolWindowsStayOnTheScreenAndOffTheBoard)
{
    for (QPoint corner : MainWindowPlaces()) {
        MoveMainWindow(corner);
        Arrange();
        // Asked after arranging, because the fixed layout is exempt from the overlap check below.
        // It is demanded only on the desktop screen with the main window at the top left;
        // elsewhere either outcome is accepted.
        const bool fixed = IsFixedLayout();
        if (IsDesktopScreen() && corner == screen.topLeft()) {
            EXPECT_TRUE(fixed);
        }
        for (QWidget* panel : Panels()) {
            EXPECT_TRUE(screen.contains(panel->frameGeometry()))
                << Describe(panel) << " with the main window at " << corner.x() << ","
                << corner.y();
            if (!fixed) {
                EXPECT_FALSE(panel->frameGeometry().intersects(Board()))
                    << Describe(panel) << " with the main window at " << corner.x() << ","
                    << corner.y();
            }
        }
    }
}

TEST_F(WindowLayout, PaletteOpensWholeOnTheScreenOffTheBoard)
{
    for (QPoint corner : MainWindowPlaces()) {
        MoveMainWindow(corner);
        frame->Action(ID_BOARD_EDIT)->trigger();
        ASSERT_TRUE(view->Palette()->isVisible());
        const QRect palette = view->Palette()->frameGeometry();
        EXPECT_TRUE(screen.contains(palette)) << Describe(view->Palette());
        EXPECT_FALSE(palette.intersects(Board())) << Describe(view->Palette());
        if (corner == screen.topLeft() && IsDesktopScreen()) {
            // A frame from y 0 with height 700 has its bottom at 699, so one more pixel gives 700,
            // the first row below it.
            EXPECT_EQ(palette.topLeft(), frame->frameGeometry().bottomLeft() + QPoint(0, 1))
                << "below the main window where it fits";
        }
        // The second trigger leaves board editing again, so that the next round's first trigger
        // opens the palette anew at the new place.
        frame->Action(ID_BOARD_EDIT)->trigger();
    }
}
