/*
 * Loads the lettering font from fixed files, makes sure that asking for it really selects it, and
 * turns text into outlines. Loading has to succeed first, since a font is requested by family name
 * alone and would otherwise be replaced silently.
 */
#include "tools/sprites/fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

const char* const FAMILY = "Noto Serif CJK JP";
const char* const FONT_FILES[] = {
    "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
};

}  // namespace

bool LoadSpriteFonts(QString* error)
{
    for (const char* file : FONT_FILES) {
        const QString path = QString::fromUtf8(file);
        if (!QFileInfo::exists(path)) {
            *error = QStringLiteral("font file %1 is missing (install the fonts-noto-cjk package)")
                         .arg(path);
            return false;
        }
        // One collection file can provide several families, so it is enough that the wanted one is
        // among them.
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(FAMILY)) {
            *error =
                QStringLiteral("font file %1 does not provide the family \"%2\"").arg(path, FAMILY);
            return false;
        }
    }
    for (const bool bold : {true, false}) {
        // Qt answers an unmatched request with another font, so the resolved family and weight are
        // compared.
        const QFontInfo info(SerifFont(48, bold));
        if (info.family() != FAMILY || info.bold() != bold) {
            *error = QStringLiteral("the font \"%1\" %2 could not be selected (got \"%3\")")
                         .arg(FAMILY, bold ? "Bold" : "Regular", info.family());
            return false;
        }
    }
    return true;
}

QFont SerifFont(int pixelSize, bool bold)
{
    QFont font(QString::fromUtf8(FAMILY));
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a missing character is not borrowed from another font.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

QPainterPath CentredText(const QString& text, int pixelSize, QPointF centre, bool bold)
{
    QPainterPath path;
    path.addText(0, 0, SerifFont(pixelSize, bold), text);
    // Text starts at the origin on its baseline: an ink box centred at (24, -18) moves by (76,
    // 118) to reach (100, 100).
    return path.translated(centre - path.boundingRect().center());
}
