#include "tests/ui/panels/panels_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "engine/alpha_beta_bot.h"
#include "tests/support/positions.h"
#include "ui/image_files.h"
#include "ui/panels/panel_window.h"

namespace {

// The test run's one QApplication, reading the pictures from resources/images; made when the
// tests run, not when they are only listed, so listing needs no platform.
class PanelsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app = std::make_unique<QApplication>(argc, argv);
        SetImageDirectory(QStringLiteral(HADRIK_IMAGES_DIR));
    }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[17] = "ui_panels_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PanelsEnvironment);

}  // namespace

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
    bot.SetTimeLimit(1e9);
    bot.SetDiagnostics(nullptr);
    const std::vector<Position> positions = GameFrom(game);
    Move move;
    bot.Think(positions, move);
    SearchSnapshot snapshot;
    bot.TakeSnapshot(snapshot);
    return snapshot;
}

Position EditedPosition(std::initializer_list<Placed> squares, std::initializer_list<std::pair<int, int>> hands,
                        int sideToMove)
{
    BoardCodes codes{};
    HandCounts counts{};
    for (const Placed& p : squares) codes[p.x][p.y] = p.code;
    for (const auto& [code, count] : hands) counts[code] = count;
    Position position;
    position.SetStartPosition();
    position.SetBoard(codes, counts);
    if (sideToMove != 0) position.SetSideToMove(sideToMove);
    return position;
}

int PixelsOtherThan(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != colour;
    return count;
}
