#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <cstdint>

// Procedural surfaces and effects. Everything is deterministic, so rebuilding the pictures gives
// the same files.

// Smooth value noise in [0, 1] with features about one unit apart.
float ValueNoise(float x, float y, std::uint32_t seed);
// Several octaves of value noise, still in [0, 1].
float FractalNoise(float x, float y, std::uint32_t seed, int octaves);

struct WoodStyle {
    QColor light;        // early wood
    QColor dark;         // the growth lines
    float lineSpacing;   // average pixels between growth lines
    float waviness;      // pixels the lines drift sideways
    float lineWeight;    // 0..1, how strongly the growth lines show
    float fibreWeight;   // 0..1, how strongly the fine streaks along the grain show
    float mottleWeight;  // 0..1, large soft patches of lighter and darker wood
};

// A straight-grained wood surface whose grain runs top to bottom, premultiplied ARGB, opaque.
QImage WoodTexture(QSize size, const WoodStyle& style, std::uint32_t seed);

// Blurs a premultiplied image in place: three box passes, close to a Gaussian of about `radius`.
void Blur(QImage& image, int radius);

// The soft shadow of a shape: the shape filled with `colour` on a transparent image of `size`,
// blurred by `radius`.
QImage SoftShadow(QSize size, const QPainterPath& shape, const QColor& colour, int radius);
