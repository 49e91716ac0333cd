#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <cstdint>

// The five-sided shogi tile, pointing up, filling `box`: a pointed top, the shoulders a quarter
// of the way down, the sides widening slightly to the base.
QPolygonF TileCorners(const QRectF& box);

// A convex polygon with its corners rounded off by `radius`.
QPainterPath RoundedPolygon(const QPolygonF& corners, qreal radius);

// Draws a wooden tile in `box` (in the painter's coordinates) with its soft shadow and `letter`
// carved into it in `ink`; the letter's em is `letterSize` times the tile's height. `seed` picks
// the grain.
void DrawTile(QPainter& p, const QRectF& box, const QString& letter, const QColor& ink,
              qreal letterSize, std::uint32_t seed);
