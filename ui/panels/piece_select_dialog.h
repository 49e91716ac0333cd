#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

// The palette: 11 columns × 2 rows of 44 × 48 cells; the cell in column k, row r holds piece
// code 2k + r (the top row code 0, the eraser, then sente's pieces; the bottom row code 1, an
// empty cell, then gote's).
constexpr int PALETTE_WIDTH = 484;
constexpr int PALETTE_HEIGHT = 96;
constexpr int PALETTE_CELL_WIDTH = 44;
constexpr int PALETTE_CELL_HEIGHT = 48;
constexpr int PALETTE_CODES = 22;

// The piece code of the cell under a client point; points beyond an edge count as the nearest
// cell, so the result is always 0..21.
int PaletteCodeAt(QPoint point);
// Top-left corner of the cell of `code` (0..21).
QPoint PaletteCellOrigin(int code);

// The whole picture: white, the chosen-cell mark (cell 0 of the select sheet) under the cell of
// `chosenCode`, and every piece cell over it. A null sheet leaves its layer out.
QImage ComposePalette(const QImage& pieceSheet, const QImage& selectSheet, int chosenCode);

// The piece palette of the board edit: a modeless tool window, hidden at creation, that shows
// every piece code and keeps the one last chosen by a left click; it owns its two sheets,
// loaded at construction. The board view shows and hides it; when the user closes it (Enter,
// Escape or the close box) it hides itself and tells the view, which ends the edit. Used on the
// window's thread.
class CPieceSelectDialog : public QDialog {
    Q_OBJECT

public:
    explicit CPieceSelectDialog(QWidget* parent = nullptr);

    // The chosen piece code, 0..21; 0 (the eraser) until the first choice, kept between edits.
    int PaletteCode() const { return paletteCode; }

    void accept() override { CloseByUser(); }
    void reject() override { CloseByUser(); }

signals:
    // Emitted after the palette has hidden itself on the user's confirm or cancel.
    void closedByUser();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseByUser();

    QImage pieceSheet;
    QImage selectSheet;
    int paletteCode = 0;
};
