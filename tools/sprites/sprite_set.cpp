/*
 * Maps file names to drawing functions and writes the results as PNG files. WriteSprites walks the
 * table from AllSprites, while WriteIcons draws the application icon anew for the sizes from
 * IconSizes. Both stop at the first failure and leave the files already written in place; the
 * error string is set only then and must not be null.
 */
#include "tools/sprites/sprite_set.h"

#include <QDir>

#include "tools/sprites/board_image.h"
#include "tools/sprites/icon_image.h"
#include "tools/sprites/number_image.h"
#include "tools/sprites/piece_image.h"
#include "tools/sprites/searching_image.h"
#include "tools/sprites/select_image.h"
#include "tools/sprites/toolbar_image.h"

const std::vector<Sprite>& AllSprites()
{
    // Built on the first call and shared afterwards. The lambdas capture nothing, so they convert
    // to the plain function pointer in Sprite, and no picture is drawn until draw is called.
    static const std::vector<Sprite> sprites = {
        {"board.png", [] { return BoardImage(1); }},
        {"board_s.png", [] { return BoardImage(2); }},
        {"piece.png", [] { return PieceStrip(1); }},
        {"piece_s.png", [] { return PieceStrip(2); }},
        {"select.png", [] { return SelectStrip(1); }},
        {"select_s.png", [] { return SelectStrip(2); }},
        {"searching.png", [] { return SearchingImage(); }},
        {"number.png", [] { return NumberStrip(); }},
        {"toolbar.png", [] { return ToolbarStrip(); }},
        {"hadrik.png", [] { return AppIcon(); }},
    };
    return sprites;
}

bool WriteSprites(const QString& directory, QString* error)
{
    const QDir dir(directory);
    // mkpath also creates missing parents and succeeds when the directory is already there.
    if (!dir.mkpath(".")) {
        *error = QStringLiteral("cannot create the directory %1").arg(directory);
        return false;
    }
    for (const Sprite& sprite : AllSprites()) {
        const QString path = dir.filePath(QString::fromUtf8(sprite.fileName));
        if (!sprite.draw().save(path, "PNG")) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

const std::vector<int>& IconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool WriteIcons(const QString& directory, QString* error)
{
    for (const int size : IconSizes()) {
        // %2 stands twice and one arg call fills both: size 48 gives 48x48/apps.
        const QDir dir(QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size));
        if (!dir.mkpath(".")) {
            *error = QStringLiteral("cannot create the directory %1").arg(dir.path());
            return false;
        }
        const QString path = dir.filePath(QStringLiteral("hadrik.png"));
        if (!AppIconAt(size).save(path, "PNG")) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}
