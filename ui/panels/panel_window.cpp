/*
 * Gives tool windows a common caption style and cuts single cells out of picture sheets.
 */
#include "ui/panels/panel_window.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

void MakeToolWindow(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

void DrawSheetCell(QPainter& painter, QPoint at, const QImage& sheet, int cell, QSize cellSize)
{
    if (sheet.isNull() || cell < 0 || cellSize.isEmpty()) return;
    // The empty-size test has to come first, as this divides by the cell width. A sheet 100 wide
    // holds two cells of 44, numbers 0 and 1.
    if (cell >= sheet.width() / cellSize.width() || sheet.height() < cellSize.height()) return;
    painter.drawImage(at, sheet, QRect(QPoint(cell * cellSize.width(), 0), cellSize));
}
