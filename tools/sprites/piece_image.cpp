#include "tools/sprites/piece_image.h"

#include <QPainter>

#include "tools/sprites/layout.h"
#include "tools/sprites/piece_tile.h"

namespace {

struct PieceLook {
    const char* letter;  // UTF-8
    qreal size;          // tile height relative to the king's
    bool promoted;
};

// By type 1..10: FU GI KA HI KI OU TO NG UM RY. A promoted piece is the back of its unpromoted
// piece, so the same size.
const PieceLook LOOKS[] = {
    {"", 0, false},      {"歩", 0.88, false}, {"銀", 0.93, false}, {"角", 0.96, false},
    {"飛", 0.96, false}, {"金", 0.93, false}, {"王", 1.00, false}, {"と", 0.88, true},
    {"全", 0.93, true},  {"馬", 0.96, true},  {"龍", 0.96, true},
};

// Gote's king is 玉; it is only ever drawn turned, as gote's.
const char* const GOTE_KING_LETTER = "玉";
constexpr int KING = 6;

// The king's tile, leaving room for its shadow in the 88×96 cell.
constexpr qreal KING_WIDTH = 70;
constexpr qreal KING_HEIGHT = 84;

// The piece pointing up, as sente's; gote's are these turned.
QImage UprightCell(int type, const char* letter)
{
    QImage cell(CELL_WIDTH, CELL_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    const PieceLook& look = LOOKS[type];
    const QSizeF size(KING_WIDTH * look.size, KING_HEIGHT * look.size);
    const QRectF box(QPointF((CELL_WIDTH - size.width()) / 2, (CELL_HEIGHT - size.height()) / 2),
                     size);
    const QColor ink = look.promoted ? QColor(182, 22, 22) : QColor(18, 12, 8);
    DrawTile(p, box, QString::fromUtf8(letter), ink, 0.6, 1000 + type);
    return cell;
}

}  // namespace

QImage PieceStrip(int shrink)
{
    const int w = CELL_WIDTH / shrink, h = CELL_HEIGHT / shrink;
    QImage strip(w * PIECE_CELLS, h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int code = FIRST_PIECE_CODE; code < PIECE_CELLS; code += 2) {
        const int type = code / 2;
        for (const int side : {SENTE, GOTE}) {
            const char* letter =
                type == KING && side == GOTE ? GOTE_KING_LETTER : LOOKS[type].letter;
            QImage cell = UprightCell(type, letter);
            if (shrink != 1)
                cell = cell.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (side == GOTE) cell = cell.mirrored(true, true);
            p.drawImage((code + side) * w, 0, cell);
        }
    }
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}
