#include "ui/corvane_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "app/arrange_once_shown.h"
#include "app/modal_answers.h"
#include "app/window_arrangement.h"
#include "app/window_placement.h"
#include "resources/resource_tables.h"
#include "ui/about_dlg.h"
#include "ui/board_geometry.h"
#include "ui/image_files.h"
#include "ui/nari_dialog.h"
#include "ui/new_game_dialog.h"
#include "ui/panels/csa_log_dialog.h"
#include "ui/panels/piece_select_dialog.h"
#include "ui/panels/small_board_dialog.h"
#include "ui/panels/state_dialog.h"
#include "ui/panels/text_state_dialog.h"
#include "ui/panels/timer_dialog.h"

CCorvaneView::CCorvaneView(QWidget* parent) : QWidget(parent)
{
    // The picture covers the window in one copy: never erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT);

    sprites.board = LoadImageFile(QStringLiteral("board.png"));
    sprites.piece = LoadImageFile(QStringLiteral("piece.png"));
    sprites.select = LoadImageFile(QStringLiteral("select.png"));
    sprites.searching = LoadImageFile(QStringLiteral("searching.png"));

    // The tool windows exist from now on; they appear when the view's window is created.
    smallBoard = new CSmallBoardDialog(this);
    stateGraph = new CStateDialog(this);
    csaLog = new CCSALogDialog(this);
    clockPanel = new CTimerDialog(this);
    textState = new CTextStateDialog(this);
    pieceSelect = new CPieceSelectDialog(this);
    connect(pieceSelect, &CPieceSelectDialog::closedByUser, this, [this] { OnPaletteClosed(); });
}

CCorvaneView::~CCorvaneView()
{
    // No worker may outlive the player and the members it uses.
    EndWorkers();
}

void CCorvaneView::CreatePanelWindows()
{
    const QList<QWidget*> panels{smallBoard, stateGraph, csaLog, clockPanel, textState};
    for (QWidget* panel : panels) panel->show();
    // The arrangement that follows sees the windows before the window manager has framed them;
    // it is made again once they are on the screen, so the start layout is the arranged one.
    ArrangeOnceShown(QList<QWidget*>{window()} + panels, [this] { ArrangeWindows(); });
}

QImage CCorvaneView::BoardPicture() const
{
    BoardScene scene;
    // The scene borrows the controller's position, which must stay unchanged until RenderBoard
    // returns.
    scene.position = &CurrentPosition();
    scene.selectedCell = SelectedCell();
    scene.lastFromCell = LastFromCell();
    scene.lastToCell = LastToCell();
    scene.flipped = IsFlipped();
    scene.thinking = CurrentMode() == MODE_THINKING;
    return RenderBoard(scene, sprites);
}

void CCorvaneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect picture(0, 0, BOARD_PICTURE_WIDTH, BOARD_PICTURE_HEIGHT);
    // Whatever of the window lies outside the picture shows the window's own background.
    const QRegion outside = QRegion(rect()).subtracted(picture);
    // With the background never erased, these strips have to be painted here: in a window 900
    // wide, x 880 to 899 lies outside the picture.
    for (const QRect& r : outside) painter.fillRect(r, QWidget::palette().window());
    painter.drawImage(0, 0, BoardPicture());
}

void CCorvaneView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    // A press that hits no cell is passed on as -1, so OnBoardClick has to cope with it.
    OnBoardClick(CellAtPoint(p.x(), p.y(), IsFlipped()));
}

void CCorvaneView::timerEvent(QTimerEvent* event)
{
    // Qt reports its own timer number, while the controller knows its timers by the map's keys;
    // the search translates one into the other. Events of timers not in the map go on to QWidget.
    for (auto& [id, timer] : timers)
        if (timer.timerId() == event->timerId()) {
            OnTimer(id);
            return;
        }
    QWidget::timerEvent(event);
}

void CCorvaneView::SetTimer(int id, int periodMs)
{
    // The entry is created on first use. Starting a timer that already runs restarts it, so
    // setting the same id again changes its period instead of adding a second timer.
    timers[id].start(periodMs, Qt::PreciseTimer, this);
}

// An id that was never set gets an idle entry here, and stopping an idle timer does nothing.
void CCorvaneView::KillTimer(int id) { timers[id].stop(); }

void CCorvaneView::RecordClear() { csaLog->Clear(); }

void CCorvaneView::RecordAppendLine(const std::string& line)
{
    csaLog->AppendLine(QString::fromStdString(line));
}

void CCorvaneView::RefreshSearchPanels()
{
    smallBoard->SetPosition(&Snapshot().currentPosition);
    stateGraph->SetSnapshot(&Snapshot());
    textState->Update(Snapshot());
}

void CCorvaneView::SetClockPanelTimes(int senteRemaining, int senteLast, int goteRemaining,
                                      int goteLast)
{
    clockPanel->SetTimes(senteRemaining, senteLast, goteRemaining, goteLast);
}

void CCorvaneView::ShowMessage(const std::string& text)
{
    // The box is built inside the callable, so none exists unless PresetAnswerOr runs it; the two
    // questions below work the same way.
    const auto ask = [&] {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(resources::APPLICATION_TITLE),
                        QString::fromStdString(text), QMessageBox::Ok, this);
        box.exec();
    };
    PresetAnswerOr(PresetModalAnswers().message, ask, text);
}

void CCorvaneView::CopyToClipboard(const std::string& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(text));
}

int CCorvaneView::AskSideAssignment()
{
    return PresetAnswerOr(PresetModalAnswers().sideAssignment, [this] {
        CNewGameDialog dialog(this);
        return dialog.exec();
    });
}

int CCorvaneView::AskPromotion(int pieceCode, int toCell)
{
    const auto ask = [&] {
        CNariDialog dialog(pieceCode, this);
        // Beside the destination square, so that the question never hides where the piece goes.
        int x, y;
        // Sets x and y even for a number that is no cell, giving (0, 0), so the square below is
        // defined in either case.
        CellOrigin(toCell, x, y);
        QRect square(x, y, CELL_WIDTH, CELL_HEIGHT);
        // QRect::right() is x + width - 1. An 88-pixel square at x = 100 therefore ends at 187,
        // and its turned left edge is 880 - 187 - 1 = 692, the mirror of pixel 187.
        if (IsFlipped())
            square = QRect(BOARD_PICTURE_WIDTH - square.right() - 1,
                           BOARD_PICTURE_HEIGHT - square.bottom() - 1, CELL_WIDTH, CELL_HEIGHT);
        // From the view's coordinates to the screen's, in which the available area and the
        // dialog's position are given.
        square.moveTopLeft(mapToGlobal(square.topLeft()));
        dialog.move(PlaceBeside(dialog.frameGeometry().size(), square, AvailableScreenArea(),
                                {Beside::RIGHT, Beside::LEFT, Beside::BELOW, Beside::ABOVE}));
        return dialog.exec();
    };
    return PresetAnswerOr(PresetModalAnswers().promotion, ask, pieceCode);
}

// The palette opens where it covers neither the board nor the stands: below the main window,
// or on another side of it when the screen has no room there.
void CCorvaneView::ShowPalette(bool shown)
{
    if (shown && !pieceSelect->isVisible()) {
        // Placed before it appears, with the frame the window manager will give it: the panels'
        // frames, already drawn, are the same kind.
        const QSize frame = pieceSelect->size() + FrameAddition(*clockPanel);
        pieceSelect->move(PaletteOpeningPlace(frame, MainArea(), AvailableScreenArea()));
        pieceSelect->show();
    } else {
        pieceSelect->setVisible(shown);
    }
}

QSize CCorvaneView::FrameAddition(const QWidget& framed)
{
    return framed.frameGeometry().size() - framed.geometry().size();
}

MainWindowArea CCorvaneView::MainArea() const
{
    // From the main window's own geometry, which a move changes at once (the mapping to the
    // screen follows only when the window system answers).
    QRect board = BoardAndStandsArea();
    board.moveTopLeft(window()->geometry().topLeft() + mapTo(window(), board.topLeft()));
    return MainWindowArea{window()->frameGeometry(), board};
}

QRect CCorvaneView::AvailableScreenArea() const
{
    // Prefers the screen that holds the main window, then the primary one. The fixed rectangle
    // serves when Qt reports no screen, so callers get an area to place windows in regardless.
    const QScreen* where =
        window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
    return where ? where->availableGeometry() : QRect(0, 0, 1600, 1200);
}

int CCorvaneView::PaletteCode() const { return pieceSelect->PaletteCode(); }

void CCorvaneView::ArrangeWindows()
{
    ::ArrangeWindows(
        MainArea(),
        PanelWindows{clockPanel, stateGraph, textState, csaLog, smallBoard, pieceSelect},
        AvailableScreenArea());
}

void CCorvaneView::ShowAbout()
{
    CAboutDlg dialog(LoadImageFile(QStringLiteral("hadrik.png")), this);
    dialog.exec();
}

// Sends the top-level window a close event, so that window can still refuse to close.
void CCorvaneView::CloseMainWindow() { window()->close(); }
