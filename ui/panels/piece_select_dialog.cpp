/*
 * Converts between client points and piece codes, composes the palette picture and runs its
 * window. A left click stores the code under the pointer and requests a repaint, which composes
 * the whole picture anew from that code. Confirming and cancelling both end in CloseByUser.
 */
#include "ui/panels/piece_select_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/image_files.h"
#include "ui/panels/panel_window.h"

int PaletteCodeAt(QPoint point)
{
    // Point (100, 60) gives column 100 / 44 = 2 and row 60 / 48 = 1, so code 2 * 2 + 1 = 5.
    const int column = std::clamp(point.x() / PALETTE_CELL_WIDTH, 0, PALETTE_CODES / 2 - 1);
    const int row = std::clamp(point.y() / PALETTE_CELL_HEIGHT, 0, 1);
    return 2 * column + row;
}

QPoint PaletteCellOrigin(int code)
{
    return QPoint(PALETTE_CELL_WIDTH * (code / 2), PALETTE_CELL_HEIGHT * (code % 2));
}

QImage ComposePalette(const QImage& pieceSheet, const QImage& selectSheet, int chosenCode)
{
    QImage picture(PALETTE_WIDTH, PALETTE_HEIGHT, PICTURE_FORMAT);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QSize cell(PALETTE_CELL_WIDTH, PALETTE_CELL_HEIGHT);
    if (chosenCode >= 0 && chosenCode < PALETTE_CODES)
        DrawSheetCell(painter, PaletteCellOrigin(chosenCode), selectSheet, 0, cell);
    for (int code = 0; code < PALETTE_CODES; ++code)
        DrawSheetCell(painter, PaletteCellOrigin(code), pieceSheet, code, cell);
    return picture;
}

CPieceSelectDialog::CPieceSelectDialog(QWidget* parent)
    : QDialog(parent),
      pieceSheet(LoadImageFile(QStringLiteral("piece_s.png"))),
      selectSheet(LoadImageFile(QStringLiteral("select_s.png")))
{
    MakeToolWindow(this);
    // Qt does not clear the background with this attribute, so paintEvent must cover the whole
    // client area; the fixed size below matches the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("駒選択"));
    setFixedSize(PALETTE_WIDTH, PALETTE_HEIGHT);
}

void CPieceSelectDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, ComposePalette(pieceSheet, selectSheet, paletteCode));
}

void CPieceSelectDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    // Rounding down keeps a fractional position in its own cell: x = 43.6 stays in column 0, where
    // rounding to 44 would select column 1.
    paletteCode = PaletteCodeAt(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
    update();
}

void CPieceSelectDialog::keyPressEvent(QKeyEvent* event)
{
    // Without a default button QDialog would let Enter pass; here it confirms, as Escape cancels.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad arrives with KeypadModifier set, so that bit is ignored;
    // combinations with other modifiers go on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPieceSelectDialog::CloseByUser()
{
    // A hidden palette emits nothing. Hiding precedes the signal, so a directly connected slot
    // already finds the window hidden.
    if (!isVisible()) return;
    hide();
    emit closedByUser();
}
