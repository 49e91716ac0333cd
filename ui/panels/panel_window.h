#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;
class QWidget;

// The window style shared by the tool windows: a small caption with a close box and nothing
// else, kept above its owner. Call in the constructor, before the window is shown.
void MakeToolWindow(QWidget* window);

// Draws cell `cell` of a sheet that holds one row of cells of `cellSize`, with its top-left
// corner at `at`. A null sheet, or a cell the sheet does not hold, draws nothing.
void DrawSheetCell(QPainter& painter, QPoint at, const QImage& sheet, int cell, QSize cellSize);

// The pixel format of every off-screen picture the panels compose: 32-bit ARGB.
constexpr QImage::Format PICTURE_FORMAT = QImage::Format_ARGB32_Premultiplied;
