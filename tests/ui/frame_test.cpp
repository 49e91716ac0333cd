/*
 * Drives the whole application as a user would, with each test starting its own instance through
 * the fixture and reaching the widgets from the frame and the view. Commands are triggered through
 * the frame's actions, which are found by their numeric command, and pointing or closing is
 * imitated with Qt events. Questions that would block a test are answered by the functions in
 * PresetModalAnswers, which is global state and so is reset before and after each test. An answer
 * has to be set before the action that asks for it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "app/corvane_app.h"
#include "app/modal_answers.h"
#include "resources/resource_tables.h"
#include "tests/ui/view_test_support.h"
#include "ui/image_files.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/small_board_dialog.h"
#include "ui/panels/state_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

using namespace resources;

namespace {

// The program's own start-up: application, frame, view and tool windows.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears answers left by an earlier test, then swallows messages so that no box can wait
        // for a click during start-up.
        PresetModalAnswers() = {};
        PresetModalAnswers().message = [](const std::string&) {};
        CSingleDocTemplate t;
        t.createView = [](QWidget* parent) {
            auto* created = new CCorvaneView(parent);
            created->Bot().SetDiagnostics(nullptr);
            // The same object fills both members of View, so the frame's view widget is the
            // CCorvaneView itself. The static_cast below relies on this.
            return CSingleDocTemplate::View{created, created};
        };
        t.toolbarPicture = LoadImageFile(QStringLiteral("toolbar.png"));
        t.icon = LoadImageFile(QStringLiteral("hadrik.png"));
        app = std::make_unique<CCorvaneApp>(t);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with null
        // frame and view pointers.
        ASSERT_TRUE(app->InitInstance());
        frame = app->MainFrame();
        view = static_cast<CCorvaneView*>(frame->ViewWidget());
    }
    void TearDown() override
    {
        // The application goes first, while the preset answers are still in place for anything it
        // asks on its way down.
        app.reset();
        PresetModalAnswers() = {};
    }
    QString Pane() const { return frame->MessagePane()->text(); }
    // Sends the event Qt sends when the pointer rests on a menu item. A null action sends an empty
    // tip, as when the pointer leaves the item.
    void Hover(QAction* action)
    {
        QStatusTipEvent tip(action ? action->statusTip() : QString());
        QCoreApplication::sendEvent(frame, &tip);
    }
    // Deferred deletions normally wait for an event loop, and the test body runs none, so they are
    // delivered here before looking. Once this returns true, frame and view point to destroyed
    // objects and must not be used.
    bool Closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return app->MainFrame() == nullptr;
    }

    // Owns the program; the two pointers below are only borrowed from it and end with it.
    std::unique_ptr<CCorvaneApp> app;
    CMainFrame* frame = nullptr;
    CCorvaneView* view = nullptr;
};

}  // namespace

// The title, and every menu item as an action named by its command.
TEST_F(FrameTest, MenusHoldEveryCommandUnderItsText)
{
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8(APPLICATION_TITLE));
    for (const Menu& menu : MAIN_MENU)
        for (int i = 0; i < menu.count; ++i) {
            const MenuItem& item = menu.items[i];
            // Each action's object name is its command number in decimal, which is how it is found
            // here.
            QAction* action = frame->findChild<QAction*>(QString::number(item.command));
            ASSERT_TRUE(action) << item.command;
            EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        }
}

TEST_F(FrameTest, ToolbarHoldsSevenMovableButtonsWithIcons)
{
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolbar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isMovable());
    const QList<QAction*> buttons = bar->actions();
    // Fatal, because the loop below indexes seven buttons.
    ASSERT_EQ(buttons.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i]->objectName(), QString::number(TOOLBAR_COMMANDS[i]));
        const QSize button = bar->widgetForAction(buttons[i])->size();
        EXPECT_TRUE(button.width() >= 64 && button.height() >= 64) << i;
        EXPECT_FALSE(buttons[i]->icon().isNull());
    }
    EXPECT_EQ(bar->iconSize(), QSize(64, 64));
}

// A command is enabled only where something serves it now.
TEST_F(FrameTest, CommandsAreEnabledOnlyWhereServed)
{
    // Refreshed by hand, so the checks do not depend on when the frame would next do it.
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(ID_NEXT_MOVE)->isEnabled()) << "no handler serves it";
    EXPECT_TRUE(frame->Action(ID_NEW_GAME)->isEnabled());
    EXPECT_FALSE(frame->Action(ID_STOP_SEARCH)->isEnabled());
}

TEST_F(FrameTest, StatusBarShowsTheIdlePromptAndTheKeyIndicators)
{
    EXPECT_EQ(Pane(), QString::fromUtf8(IDLE_PROMPT));
    for (const char* indicator : {INDICATOR_CAPS, INDICATOR_NUM, INDICATOR_SCROLL})
        EXPECT_TRUE(frame->findChild<QLabel*>(indicator)) << indicator;
}

TEST_F(FrameTest, StatusBarPromptsWhilePointing)
{
    for (const StringEntry& prompt : COMMAND_PROMPTS) {
        // The pane shows the text before the first line break.
        const QString shown = QString::fromUtf8(prompt.text).section(QLatin1Char('\n'), 0, 0);
        Hover(frame->Action(prompt.id));
        EXPECT_EQ(Pane(), shown) << prompt.id;
    }
    // Pointing at a command without a prompt blanks the pane, while pointing at nothing, tested
    // next, brings the idle prompt back. The two cases must stay distinct.
    Hover(frame->Action(ID_BOARD_EDIT));
    EXPECT_TRUE(Pane().trimmed().isEmpty()) << "board edit has no prompt";
    Hover(nullptr);
    EXPECT_EQ(Pane(), QString::fromUtf8(IDLE_PROMPT));

    QWidget* button = frame->findChild<QToolBar*>(QStringLiteral("toolbar"))
                          ->widgetForAction(frame->Action(ID_NEW_GAME));
    // The event Qt sends after the pointer has rested on a widget, sent directly to avoid the
    // delay. It carries the same point in the button's and in the screen's coordinates.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), button->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QCoreApplication::sendEvent(button, &help) || !QToolTip::isVisible());
    EXPECT_FALSE(QToolTip::isVisible()) << "the toolbar shows no tool tips";
}

TEST_F(FrameTest, StartUpShowsFivePanelsInTheirPlaces)
{
    // Places are offsets from the outer corner of the main window, title bar included. With the
    // frame at (100, 50) the clock belongs at (1000, 90).
    const QPoint corner = frame->frameGeometry().topLeft();
    EXPECT_EQ(view->ClockPanel()->frameGeometry().topLeft(), corner + QPoint(900, 40));
    EXPECT_EQ(view->SmallBoardPanel()->frameGeometry().topLeft(), corner + QPoint(280, 650));
    for (QWidget* panel : std::initializer_list<QWidget*>{
             view->ClockPanel(), view->StatePanel(), view->InformationPanel(), view->RecordPanel(),
             view->SmallBoardPanel()})
        EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(view->Palette()->isVisible());
    EXPECT_GE(view->width(), 880);
    EXPECT_GE(view->height(), 520);
}

// The first game: the human as sente against the computer, its record begun.
TEST_F(FrameTest, StartUpBeginsTheHumanAgainstTheComputer)
{
    EXPECT_EQ(view->CurrentSideAssignment(), HUMAN_COMPUTER);
    EXPECT_EQ(view->RecordPanel()->Text(), QStringLiteral("V2.1-55\r\nN+\r\nN-Hadrik\r\n"));
}

TEST_F(FrameTest, ArrangeWindowsPutsAMovedPanelBack)
{
    const QPoint corner = frame->frameGeometry().topLeft();
    view->ClockPanel()->move(corner + QPoint(5, 5));
    frame->Action(ID_ARRANGE_WINDOWS)->trigger();
    EXPECT_EQ(view->ClockPanel()->frameGeometry().topLeft(), corner + QPoint(900, 40));
}

// With the main window low on its screen, the arrangement keeps every tool window and the shown
// palette on that screen.
TEST_F(FrameTest, ArrangementKeepsTheWindowsOnTheMainWindowsScreen)
{
    const QRect screen = frame->screen()->availableGeometry();
    // The small board's usual place is now 500 + 650 = 1150 pixels below the top of the screen, so
    // on a screen of 1080 lines it has to be shifted. The clock starts 300 + 900 = 1200 pixels
    // from the left and is 288 wide without its border, so it keeps its place only if the screen
    // has room for about 1490.
    frame->move(screen.topLeft() + QPoint(300, 500));
    frame->Action(ID_BOARD_EDIT)->trigger();
    ASSERT_TRUE(view->Palette()->isVisible());
    // Only 100 by 20 pixels of the palette, which is 484 by 96, remain on the screen.
    view->Palette()->move(screen.bottomRight() - QPoint(100, 20));
    frame->Action(ID_ARRANGE_WINDOWS)->trigger();
    for (QWidget* window : std::initializer_list<QWidget*>{
             view->ClockPanel(), view->StatePanel(), view->InformationPanel(), view->RecordPanel(),
             view->SmallBoardPanel(), view->Palette()})
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << window->windowTitle().toStdString() << " at " << window->x() << "," << window->y();
    EXPECT_EQ(view->ClockPanel()->frameGeometry().topLeft(),
              frame->frameGeometry().topLeft() + QPoint(900, 40))
        << "a panel that fits keeps its place";
}

TEST_F(FrameTest, AnsweringNoToTheExitQuestionChangesNothing)
{
    int asked = 0;
    // Runs inside close(), so it can see the view's state while the question is open.
    PresetModalAnswers().exitQuestion = [&] {
        ++asked;
        EXPECT_TRUE(view->IsModalDialogOpen())
            << "timer ticks do nothing while the question is open";
        return false;
    };
    frame->close();
    EXPECT_EQ(asked, 1);
    // Closed() also delivers pending deletions, so a window that was wrongly scheduled for
    // destruction would be noticed here.
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(view->IsModalDialogOpen());

    frame->Action(ID_APP_EXIT)->trigger();  // the exit command asks the same question
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Closed());
}

// Closing the window while the computer thinks: the search is stopped and its thread ended before
// the view and the player are destroyed.
TEST_F(FrameTest, ClosingDuringASearch)
{
    // The greatest depth keeps the search going until the window is closed. With the computer on
    // both sides, a new game starts thinking without waiting for a move.
    view->Bot().SetMaxDepth(MAX_SEARCH_DEPTH);
    PresetModalAnswers().sideAssignment = [] { return COMPUTER_COMPUTER; };
    frame->Action(ID_NEW_GAME)->trigger();
    ASSERT_TRUE(view->HasThinkThread());
    PresetModalAnswers().exitQuestion = [] { return true; };
    frame->close();
    EXPECT_TRUE(Closed());
}

// The exit question as it is shown: Return answers Yes, its first button, which is the default.
TEST_F(FrameTest, ReturnAnswersTheExitQuestionWithYes)
{
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // No answer is preset, so close() opens the real box and blocks in its event loop. The timer
    // is queued beforehand and fires inside that loop. The default button is read before the key
    // press, which ends the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        defaultButton = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    frame->close();
    EXPECT_EQ(defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(Closed());
}

// At start-up the keyboard belongs to the main window, not to the last tool window shown.
TEST_F(FrameTest, MainWindowHasTheFocusAtStartUp)
{
    // Window activation arrives asynchronously from the window system, so it has to be waited for
    // before asking which window is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_EQ(QApplication::activeWindow(), frame);
}
