/*
 * Computes wood surfaces from noise, and soft shadows by blurring filled shapes. Hash gives a
 * lattice point its value, ValueNoise blends the four around a position, and FractalNoise adds
 * finer layers; WoodTexture turns several such noises into one blend factor between two colours.
 * SoftShadow fills a shape and passes it to Blur, which runs BoxPass across and down. No state is
 * kept between calls.
 */
#include "tools/sprites/texture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Unsigned arithmetic wraps, so negative coordinates and large products are well defined. The low
// 24 bits fit a float exactly, and dividing by their maximum makes both 0 and 1 possible.
float Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Flat at 0 and 1, so neighbouring noise cells join without a crease.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

QRgb Mix(const QColor& a, const QColor& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return qRgb(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

// One horizontal or vertical box-blur pass over premultiplied pixels.
void BoxPass(QImage& image, int radius, bool horizontal)
{
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    std::vector<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb*>(image.scanLine(i))[l];
        };
        // Works from a copy, because a pixel is overwritten while its old value is still needed to
        // leave the window.
        for (int i = 0; i < length; ++i) line[i] = at(i);
        int sum[4] = {0, 0, 0, 0};
        const auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) return;
            const QRgb p = line[i];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Primes the window one pixel short; the loop below adds the right end, writes, then drops
        // the left end.
        for (int i = -radius; i < radius; ++i) add(i, 1);
        // Pixels outside the image count as transparent because the divisor stays full: with
        // radius 1, an opaque edge pixel beside another gets alpha 510 / 3 = 170.
        const int count = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            at(i) = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
            add(i - radius, -1);
        }
    }
}

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed)
{
    // floor, unlike a plain cast, keeps the fraction in 0..1 below zero too: -0.25 lies in cell -1
    // at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * tx;
    const float bottom =
        Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * ValueNoise(x, y, seed + 101u * std::uint32_t(o));
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the range. octaves must be at
    // least 1, or this is 0 / 0.
    return sum / total;
}

QImage WoodTexture(QSize size, const WoodStyle& style, std::uint32_t seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const float frequency = 1.0f / style.lineSpacing;
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Growth lines: bands across x, drifting slowly sideways along the grain, their
            // spacing varying from place to place.
            const float drift =
                style.waviness * (FractalNoise(x * 0.004f, y * 0.0025f, seed, 3) - 0.5f) * 2;
            const float phase =
                (x + drift) * frequency + 3.0f * FractalNoise(x * 0.01f, y * 0.001f, seed + 7, 2);
            const float band = phase - std::floor(phase);
            // Sharp on one side, fading on the other, as late wood does.
            const float line = std::pow(band, 6.0f) + 0.35f * std::pow(band, 2.0f);
            const float fibre = FractalNoise(x * 0.9f, y * 0.02f, seed + 13, 2);
            const float mottle = FractalNoise(x * 0.006f, y * 0.004f, seed + 29, 3);
            // The noise terms swing both ways, so t can fall below 0; Mix clamps it.
            const float t = style.lineWeight * line + style.fibreWeight * (fibre - 0.5f) * 2 +
                            style.mottleWeight * (mottle - 0.5f) * 2 + 0.5f * style.mottleWeight;
            row[x] = Mix(style.light, style.dark, t);
        }
    }
    return image;
}

void Blur(QImage& image, int radius)
{
    if (radius <= 0) return;
    // Radius 6 gives boxes of radius 4, so three passes spread a pixel by up to 12; radius 1 or 2
    // gives 1.
    const int box = std::max(1, int(std::lround(radius / 1.7)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(image, box, true);
        BoxPass(image, box, false);
    }
}

QImage SoftShadow(QSize size, const QPainterPath& shape, const QColor& colour, int radius)
{
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, colour);
    // The painter has to let go of the image before Blur writes to its pixels.
    p.end();
    Blur(shadow, radius);
    return shadow;
}
