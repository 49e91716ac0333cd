#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

#include "resources/board_layout.h"
#include "rules/position.h"
#include "ui/panels/panel_dialog.h"

// The small board's picture: the board window's at half size, never turned.
constexpr int SMALL_BOARD_WIDTH = BOARD_PICTURE_WIDTH / 2;
constexpr int SMALL_BOARD_HEIGHT = BOARD_PICTURE_HEIGHT / 2;
constexpr int SMALL_CELL_WIDTH = CELL_WIDTH / 2;
constexpr int SMALL_CELL_HEIGHT = CELL_HEIGHT / 2;

// Top-left corner of square (x, y) on the small board.
QPoint SmallSquareOrigin(int x, int y);

// Where the copies of a stack of `count` pieces of `type` (1..6) in `side`'s hand are drawn,
// in drawing order: fanned 8 pixels apart away from the board, the last copy on the slot
// itself. Copies that would lie wholly outside the picture are left out; other types give none.
std::vector<QPoint> SmallHandStack(int side, int type, int count);

// The whole picture: the board sheet, and with a position its pieces on the board and in hand
// (piece sheet cell = piece code, 44 × 48 each). A null sheet leaves its layer out.
QImage ComposeSmallBoard(const QImage& boardSheet, const QImage& pieceSheet,
                         const Position* position);

// The small board panel: a modeless tool window that shows at half size a position it does not
// own (the caller keeps it alive while the panel shows it); it owns its two sheets, loaded at
// construction. Used on the window's thread.
class CSmallBoardDialog : public CPanelDialog {
public:
    explicit CSmallBoardDialog(QWidget* parent = nullptr);

    // Null shows the empty board.
    void SetPosition(const Position* position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage boardSheet;
    QImage pieceSheet;
    const Position* position = nullptr;
};
