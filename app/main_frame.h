#pragma once

#include <QHash>
#include <QMainWindow>

#include "app/doc_template.h"

class QAction;
class QLabel;
class QTimer;
class CGameController;

// The main window: menu, toolbar in a movable band, status bar (message pane and the CAP, NUM
// and SCRL lock indicators), the view as its client, and the question before the program ends.
// Commands go to the view, which decides whether each is enabled. Window's thread only.
class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(const CSingleDocTemplate& docTemplate);

    CGameController* View() const { return controller; }
    QWidget* ViewWidget() const { return viewWidget; }
    // The action of a command number (also its objectName), or null.
    QAction* Action(int command) const { return actions.value(command); }
    QLabel* MessagePane() const { return messagePane; }
    // Re-evaluates every command's enabled state, as when a menu opens or the toolbar refreshes.
    void UpdateCommandStates();
    void UpdateIndicators();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* CommandAction(int command, const QString& text);
    void BuildMenu();
    void BuildToolBar(const QImage& pictures);
    void BuildStatusBar();
    bool AskExit();

    QWidget* viewWidget = nullptr;
    CGameController* controller = nullptr;
    QHash<int, QAction*> actions;
    QLabel* messagePane = nullptr;
    QLabel* indicators[3] = {};
    QTimer* idleTimer = nullptr;
};
