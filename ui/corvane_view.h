#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <map>

#include "app/game_controller.h"
#include "app/window_arrangement.h"
#include "ui/board_renderer.h"

class CCSALogDialog;
class CPieceSelectDialog;
class CSmallBoardDialog;
class CStateDialog;
class CTextStateDialog;
class CTimerDialog;

// The board window: the client of the main window, which draws the game from its sprite sheets,
// turns left-button presses into cells for the game controller it is, and owns the six tool
// windows (five panels and the piece palette). Window's thread only.
class CCorvaneView : public QWidget, public CGameController {
public:
    explicit CCorvaneView(QWidget* parent = nullptr);
    ~CCorvaneView() override;

    CCSALogDialog* RecordPanel() const { return csaLog; }
    CSmallBoardDialog* SmallBoardPanel() const { return smallBoard; }
    CStateDialog* StatePanel() const { return stateGraph; }
    CTextStateDialog* InformationPanel() const { return textState; }
    CTimerDialog* ClockPanel() const { return clockPanel; }
    CPieceSelectDialog* Palette() const { return pieceSelect; }
    // The picture the window shows now.
    QImage BoardPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The toolkit delivers a double click's second press as this event alone (press, release,
    // double click, release; a third quick press comes as a press again): ignoring it lets the
    // board take one click from a double click.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void timerEvent(QTimerEvent* event) override;

    void CreatePanelWindows() override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void Repaint() override { update(); }
    void RecordClear() override;
    void RecordAppendLine(const std::string& line) override;
    void RefreshSearchPanels() override;
    void SetClockPanelTimes(int senteRemaining, int senteLast, int goteRemaining,
                            int goteLast) override;
    void ShowMessage(const std::string& text) override;
    void CopyToClipboard(const std::string& text) override;
    int AskSideAssignment() override;
    int AskPromotion(int pieceCode, int toCell) override;
    void ShowPalette(bool shown) override;
    int PaletteCode() const override;
    void ArrangeWindows() override;
    void ShowAbout() override;
    void CloseMainWindow() override;

private:
    QRect AvailableScreenArea() const;
    // The main window's frame and the board with its stands, on the screen.
    MainWindowArea MainArea() const;
    // What a window manager's frame adds to a window's size, as seen on a framed window.
    static QSize FrameAddition(const QWidget& framed);

    BoardSprites sprites;
    std::map<int, QBasicTimer> timers;  // by the controller's timer id
    CSmallBoardDialog* smallBoard;
    CStateDialog* stateGraph;
    CCSALogDialog* csaLog;
    CTimerDialog* clockPanel;
    CTextStateDialog* textState;
    CPieceSelectDialog* pieceSelect;
};
