/*
 * Helpers that give the panel tests their inputs, such as picture sheets, set-up positions and
 * real search results, and that turn a widget into an image which can be compared with ==.
 */
#include "tests/ui/panels/panels_support.h"

#include <gtest/gtest.h>

#include "engine/alpha_beta_bot.h"
#include "tests/support/positions.h"
#include "ui/image_files.h"
#include "ui/panels/panel_window.h"

QImage Sheet(const QString& fileName)
{
    const QImage sheet = LoadImageFile(fileName);
    EXPECT_FALSE(sheet.isNull()) << fileName.toStdString();
    return sheet;
}

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(PICTURE_FORMAT); }

SearchSnapshot SnapshotAfterSearch(const char* game, int depth)
{
    CAlphaBetaBot bot;
    bot.SetOptions(DEFAULT_OPTIONS);
    bot.SetMaxDepth(depth);
    // Far beyond any test's duration, so the depth alone ends the search and the result does not
    // depend on the machine's speed.
    bot.SetTimeLimit(1e9);
    bot.SetDiagnostics(nullptr);
    const std::vector<Position> positions = GameFrom(game);
    Move move;
    bot.Think(positions, move);
    SearchSnapshot snapshot;
    bot.TakeSnapshot(snapshot);
    return snapshot;
}

Position EditedPosition(std::initializer_list<Placed> squares,
                        std::initializer_list<std::pair<int, int>> hands, int sideToMove)
{
    BoardCodes codes{};
    HandCounts counts{};
    for (const Placed& p : squares) codes[p.x][p.y] = p.code;
    for (const auto& [code, count] : hands) counts[code] = count;
    Position position;
    position.SetStartPosition();
    position.SetBoard(codes, counts);
    // Zero means no choice was made and leaves the side set by the steps above.
    if (sideToMove != 0) position.SetSideToMove(sideToMove);
    return position;
}

// Alpha counts too: qRgb gives an opaque colour, so a transparent pixel differs. A null image
// yields 0.
int PixelsOtherThan(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != colour;
    return count;
}
