#pragma once

#include <QImage>
#include <array>

#include "ui/panels/panel_dialog.h"

// The clock's picture: four lines of nine 32 × 64 digit cells.
constexpr int CLOCK_WIDTH = 288;
constexpr int CLOCK_HEIGHT = 256;
constexpr int CLOCK_CELL_WIDTH = 32;
constexpr int CLOCK_CELL_HEIGHT = 64;
// Cells of the digit sheet beyond the digits 0..9.
constexpr int CLOCK_MINUTE_SEPARATOR = 10;
constexpr int CLOCK_FRACTION_SEPARATOR = 11;
constexpr int CLOCK_BLANK = 12;

// The nine digit-sheet cells that show `milliseconds` as "mm:ss.fff": the last two digits of the
// minutes (a leading zero blanked), seconds and milliseconds. A negative time shows as zero.
std::array<int, 9> ClockCells(int milliseconds);

// The whole picture, one line per value from the top: sente's remaining time, sente's time on
// the move, gote's remaining time, gote's time on the move. A null sheet leaves it black.
QImage ComposeClock(const QImage& digitSheet, const std::array<int, 4>& times);

// The game clock panel: a modeless tool window that draws the four times last given to it with
// digit pictures; it owns the digit sheet, loaded at construction, and the four values. Used on
// the window's thread.
class CTimerDialog : public CPanelDialog {
public:
    explicit CTimerDialog(QWidget* parent = nullptr);

    // All in milliseconds; negative values are kept as 0.
    void SetTimes(int senteRemaining, int senteLast, int goteRemaining, int goteLast);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage digitSheet;
    std::array<int, 4> times{};
};
