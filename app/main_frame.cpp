/*
 * Builds the window frame around a view and routes commands between the two. The menu and the
 * toolbar share one action per command number, kept in one map; triggering an action passes its
 * number to the controller. The bars are built before the view, so the controller is null until
 * the constructor has created it, and the code that uses it tests for that. A repeating timer then
 * polls the controller and the keyboard to refresh the enabled states and lock indicators.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/game_controller.h"
#include "app/lock_indicators.h"
#include "app/modal_answers.h"
#include "resources/resource_tables.h"

namespace {

using namespace resources;

// The shown prompt is the text before the first line break.
QString PromptOf(int command)
{
    for (const StringEntry& e : COMMAND_PROMPTS)
        if (e.id == command) return QString::fromUtf8(e.text).section(QLatin1Char('\n'), 0, 0);
    return QString();
}

// Keeps the toolbar's buttons from showing tool tips: the prompts have no second part.
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the tool tip event before the button sees it; other events pass
    // through.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

constexpr int IDLE_REFRESH_MS = 100;

}  // namespace

CMainFrame::CMainFrame(const CSingleDocTemplate& docTemplate)
{
    // An accepted close deletes the window, so it must be allocated with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(APPLICATION_TITLE));
    if (!docTemplate.icon.isNull()) setWindowIcon(QPixmap::fromImage(docTemplate.icon));
    BuildMenu();
    BuildToolBar(docTemplate.toolbarPicture);
    BuildStatusBar();

    // The actions made above look up the controller when they run, not when they are connected, so
    // setting it this late is enough.
    const CSingleDocTemplate::View created = docTemplate.createView(this);
    viewWidget = created.widget;
    controller = created.controller;
    setCentralWidget(viewWidget);

    // The toolkit's idle refresh of the toolbar and the indicators.
    idleTimer = new QTimer(this);
    connect(idleTimer, &QTimer::timeout, this, [this] {
        UpdateCommandStates();
        UpdateIndicators();
    });
    idleTimer->start(IDLE_REFRESH_MS);
}

QAction* CMainFrame::CommandAction(int command, const QString& text)
{
    // The menu is built first, so a command in both places keeps its menu text; the toolbar's text
    // counts only for commands the menu lacks.
    if (QAction* existing = actions.value(command)) return existing;
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(command));
    // Qt clears the message pane on an empty tip; a command without a prompt shows a blank pane
    // rather than the idle text while the pointer is on it.
    const QString prompt = PromptOf(command);
    action->setStatusTip(prompt.isEmpty() ? QStringLiteral(" ") : prompt);
    connect(action, &QAction::triggered, this, [this, command] {
        // The enabled state shown can be one timer period old, so the controller is asked again
        // before the command runs.
        if (controller && controller->IsCommandEnabled(command)) controller->OnCommand(command);
        UpdateCommandStates();
    });
    actions.insert(command, action);
    return action;
}

void CMainFrame::BuildMenu()
{
    for (const Menu& m : MAIN_MENU) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.title));
        for (int i = 0; i < m.count; ++i)
            menu->addAction(CommandAction(m.items[i].command, QString::fromUtf8(m.items[i].text)));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::BuildToolBar(const QImage& pictures)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(true);
    bar->setIconSize(QSize(TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE));
    addToolBar(Qt::TopToolBarArea, bar);
    auto* noToolTips = new NoToolTips(bar);
    int index = 0;
    for (int command : TOOLBAR_COMMANDS) {
        QAction* action = CommandAction(command, PromptOf(command));
        // The picture is a horizontal strip in toolbar order: the third button, index 2, is cut
        // from x = 2 * TOOLBAR_BUTTON_SIZE. A null picture leaves the actions without icons.
        if (!pictures.isNull())
            action->setIcon(QPixmap::fromImage(pictures.copy(
                index * TOOLBAR_BUTTON_SIZE, 0, TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE)));
        bar->addAction(action);
        // The button exists only once the action has been added to the bar. The filter is the
        // bar's child and lives as long as the bar.
        if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(noToolTips);
        ++index;
    }
}

void CMainFrame::BuildStatusBar()
{
    messagePane = new QLabel(QString::fromUtf8(IDLE_PROMPT));
    messagePane->setObjectName(QStringLiteral("messagePane"));
    // Stretch 1 gives the message pane the width that the indicators leave over.
    statusBar()->addWidget(messagePane, 1);
    const char* names[3] = {INDICATOR_CAPS, INDICATOR_NUM, INDICATOR_SCROLL};
    for (int i = 0; i < 3; ++i) {
        indicators[i] = new QLabel(QString::fromUtf8(names[i]));
        indicators[i]->setObjectName(QString::fromUtf8(names[i]));
        indicators[i]->setAlignment(Qt::AlignCenter);
        // Twelve pixels of slack: a label whose hint is 30 wide gets at least 42.
        indicators[i]->setMinimumWidth(indicators[i]->sizeHint().width() + 12);
        statusBar()->addPermanentWidget(indicators[i]);
    }
    // Needs all three labels, since it dereferences each of them.
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators()
{
    const std::optional<LockStates> states = QueryLockStates();
    // Without an answer from the windowing system all three come out false.
    const bool on[3] = {states && states->caps, states && states->num, states && states->scroll};
    for (int i = 0; i < 3; ++i) indicators[i]->setEnabled(on[i]);  // greyed when off or unknown
}

void CMainFrame::UpdateCommandStates()
{
    // With no controller every action is disabled.
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        it.value()->setEnabled(controller && controller->IsCommandEnabled(it.key()));
}

bool CMainFrame::event(QEvent* event)
{
    // Handled here because QMainWindow would show the tip as a temporary status bar message, which
    // hides the message pane. An empty tip, sent when the pointer leaves an action, brings the
    // idle prompt back.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        messagePane->setText(tip.isEmpty() ? QString::fromUtf8(IDLE_PROMPT) : tip);
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::AskExit()
{
    // Any result but Yes counts as a refusal, including dismissing the box.
    return PresetAnswerOr(PresetModalAnswers().exitQuestion, [this] {
        return QMessageBox::question(
                   this, QString::fromUtf8(APPLICATION_TITLE), QString::fromUtf8(EXIT_QUESTION),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The question runs its own event loop, in which the idle timer still fires, so the controller
    // is told for exactly that time that a dialog is open.
    if (controller) controller->SetModalDialogOpen(true);
    const bool yes = AskExit();
    if (controller) controller->SetModalDialogOpen(false);
    // Refusing returns before the workers are ended, so running searches carry on.
    if (!yes) {
        event->ignore();
        return;
    }
    // The searches end before the view and the player they use are destroyed.
    if (controller) controller->EndWorkers();
    event->accept();
}
