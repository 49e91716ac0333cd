/*
 * Shows four times as rows of digit pictures. SetTimes stores the values and requests a repaint;
 * ComposeClock then has ClockCells split each value into sheet cells and draws them side by side.
 * Until the first call all four times are zero.
 */
#include "ui/panels/timer_dialog.h"

#include <QPainter>
#include <algorithm>

#include "ui/image_files.h"
#include "ui/panels/panel_window.h"

std::array<int, 9> ClockCells(int milliseconds)
{
    const int v = std::max(milliseconds, 0);
    const int tensOfMinutes = v / 600000 % 10;
    // 754321 ms gives 1, 2, separator, 3, 4, separator, 3, 2, 1, read as 12:34.321. Tens of
    // seconds wrap at 6, the other digits at 10, so 100 minutes shows like zero.
    return {
        tensOfMinutes == 0 ? CLOCK_BLANK : tensOfMinutes,
        v / 60000 % 10,
        CLOCK_MINUTE_SEPARATOR,
        v / 10000 % 6,
        v / 1000 % 10,
        CLOCK_FRACTION_SEPARATOR,
        v / 100 % 10,
        v / 10 % 10,
        v % 10,
    };
}

QImage ComposeClock(const QImage& digitSheet, const std::array<int, 4>& times)
{
    QImage picture(CLOCK_WIDTH, CLOCK_HEIGHT, PICTURE_FORMAT);
    // The cells cover every pixel; black shows only if the sheet could not be loaded.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    const QSize cell(CLOCK_CELL_WIDTH, CLOCK_CELL_HEIGHT);
    for (int line = 0; line < 4; ++line) {
        const std::array<int, 9> cells = ClockCells(times[line]);
        for (int position = 0; position < 9; ++position)
            DrawSheetCell(painter, QPoint(CLOCK_CELL_WIDTH * position, CLOCK_CELL_HEIGHT * line),
                          digitSheet, cells[position], cell);
    }
    return picture;
}

CTimerDialog::CTimerDialog(QWidget* parent)
    : CPanelDialog(parent), digitSheet(LoadImageFile(QStringLiteral("number.png")))
{
    MakeToolWindow(this);
    // The background is not erased before painting, so the picture has to fill the window, whose
    // size is fixed to match.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("対局時計"));
    setFixedSize(CLOCK_WIDTH, CLOCK_HEIGHT);
}

void CTimerDialog::SetTimes(int senteRemaining, int senteLast, int goteRemaining, int goteLast)
{
    // The order sets the lines from top to bottom, as ComposeClock draws times[0] first.
    times = {std::max(senteRemaining, 0), std::max(senteLast, 0), std::max(goteRemaining, 0),
             std::max(goteLast, 0)};
    update();
}

void CTimerDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, ComposeClock(digitSheet, times));
}
