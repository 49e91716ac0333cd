/*
 * Checks the drawn pictures by sampling their pixels, and the committed PNG files mostly by their
 * size. A global test environment starts Qt and loads the font before the first test; the tests
 * then fetch pictures through Drawn, which keeps them for the rest of the run. Helpers reduce a
 * pixel or an area to one number, which is held against a threshold, so that small changes in
 * shading or antialiasing pass. Several tests repeat their checks on a half-size picture by
 * dividing full-size coordinates by its shrink factor.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <map>
#include <memory>
#include <string>

#include "tools/sprites/fonts.h"
#include "tools/sprites/icon_image.h"
#include "tools/sprites/layout.h"
#include "tools/sprites/number_image.h"
#include "tools/sprites/sprite_set.h"

// Qt's raster engine fills large areas on worker threads of its own, synchronised inside the
// uninstrumented Qt libraries where ThreadSanitizer cannot see it: the sanitizer ignores what
// those libraries do. Read only in ThreadSanitizer builds.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }

namespace {

// The pictures need a QGuiApplication (offscreen: the tests run without a display) and the font.
class GuiEnvironment : public ::testing::Environment {
public:
    // The order matters: Qt picks its platform plugin when the application is constructed, and
    // fonts can be loaded only once the application exists. A fatal failure here makes googletest
    // skip the tests.
    void SetUp() override
    {
        // A platform already set in the environment wins, so the tests can also be run on a real
        // display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        QString error;
        ASSERT_TRUE(LoadSpriteFonts(&error)) << error.toStdString();
    }
    void TearDown() override { app.reset(); }

private:
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are members,
    // declared before app and therefore destroyed after it.
    int argc = 1;
    // Twelve letters and the closing zero; a longer name needs a larger array.
    char name[13] = "sprite_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

// The initializer registers the environment before main runs the tests. googletest takes ownership
// of the object and deletes it, so nothing here may free it.
[[maybe_unused]] ::testing::Environment* const gui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Each picture is drawn once per run, by the generator's own functions.
const QImage& Drawn(const std::string& name)
{
    // A std::map does not move its entries when others are added, so a reference returned earlier
    // stays valid while further pictures are drawn.
    static std::map<std::string, QImage> drawn;
    if (!drawn.count(name)) {
        for (const Sprite& sprite : AllSprites())
            if (name == sprite.fileName) drawn[name] = sprite.draw();
    }
    // For a name that no sprite has, this inserts and returns a null image, which shows up as a
    // failed isNull check or a wrong size.
    return drawn[name];
}

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255, pure red 76
// and pure blue 29. Alpha is ignored, so callers must see to it that the pixel is opaque where
// that matters.
int Luminance(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000; }

// A result of 0 proves the whole area fully transparent. QRect's right() and bottom() are the last
// pixels inside, hence the <= in the loops. The area must lie within the image; an empty one gives
// 0.
int MaxAlpha(const QImage& image, const QRect& area)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

// The counterpart of MaxAlpha: a result of 255 proves the whole area opaque. An empty area also
// gives 255, so such a check needs a rectangle that is not empty.
int MinAlpha(const QImage& image, const QRect& area)
{
    int least = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            least = std::min(least, qAlpha(image.pixel(x, y)));
    return least;
}

// Maps a full-size rectangle onto a reduced picture. Position and size are divided separately and
// rounded towards zero, so the result is exact only where they are multiples of shrink.
QRect Scaled(const QRect& r, int shrink)
{
    return QRect(r.x() / shrink, r.y() / shrink, r.width() / shrink, r.height() / shrink);
}

// A picture and how many times smaller than full size it is drawn; a shrink of 2 halves both width
// and height.
struct Strip {
    const char* name;
    int shrink;
};
const Strip PIECE_STRIPS[] = {{"piece.png", 1}, {"piece_s.png", 2}};

}  // namespace

TEST(Sprites, EveryPictureHasItsSize)
{
    const std::map<std::string, QSize> expected = {
        {"board.png", {880, 520}},     {"piece.png", {1936, 96}},   {"select.png", {352, 96}},
        {"searching.png", {880, 520}}, {"number.png", {416, 64}},   {"board_s.png", {440, 260}},
        {"piece_s.png", {968, 48}},    {"select_s.png", {176, 48}}, {"toolbar.png", {448, 64}},
        {"hadrik.png", {256, 256}},
    };
    // Compares the counts so that a sprite added to AllSprites fails here until its size is
    // listed; the loop below then finds a listed name that has no sprite.
    ASSERT_EQ(AllSprites().size(), expected.size());
    for (const auto& [name, size] : expected) {
        const QImage& image = Drawn(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), size) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
}

// The program reads the committed files; they must not lag behind the drawing code.
TEST(Sprites, CommittedFilesHaveTheGeneratedSizes)
{
    for (const Sprite& sprite : AllSprites()) {
        // A missing or unreadable file loads as a null image, which the next line turns into a
        // failure naming the file.
        const QImage committed(QString(HADRIK_IMAGES_DIR "/") + sprite.fileName);
        ASSERT_FALSE(committed.isNull()) << sprite.fileName << " is missing";
        EXPECT_EQ(committed.size(), Drawn(sprite.fileName).size()) << sprite.fileName;
    }
}

// The desktop's icon theme gets the icon at each size, drawn from the program's own icon: square,
// (nearly) transparent in its corners, opaque in its middle.
TEST(IconSprites, CommittedThemeIconsAtEverySize)
{
    for (const int size : IconSizes()) {
        // arg replaces both %1 marks with the same number, so size 48 gives a folder named 48x48.
        const QString path = QStringLiteral(HADRIK_ICONS_DIR "/%1x%1/apps/hadrik.png").arg(size);
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString() << " is missing";
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_LT(qAlpha(icon.pixel(0, 0)), 64) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
    EXPECT_EQ(IconSizes().front(), 16);
    EXPECT_EQ(IconSizes().back(), 256);
    // Compares the pixels as well as the size, so producing the icon at 256 must leave the 256 by
    // 256 drawing unchanged.
    EXPECT_EQ(AppIconAt(256), Drawn("hadrik.png"))
        << "the largest theme icon is the program's icon";
}

// Codes below FIRST_PIECE_CODE have a cell in the strip too. It must have alpha 0 throughout, so
// that painting such a cell changes nothing beneath it.
TEST(PieceSprites, EmptyCodesAreClear)
{
    for (const Strip& strip : PIECE_STRIPS) {
        const QImage& image = Drawn(strip.name);
        const int w = CELL_WIDTH / strip.shrink, h = CELL_HEIGHT / strip.shrink;
        for (int code = 0; code < FIRST_PIECE_CODE; ++code)
            EXPECT_EQ(MaxAlpha(image, QRect(code * w, 0, w, h)), 0)
                << strip.name << " code " << code;
    }
}

// Each piece is solid in its middle and spills onto no neighbouring cell.
TEST(PieceSprites, TilesFitTheirCells)
{
    for (const Strip& strip : PIECE_STRIPS) {
        const QImage& image = Drawn(strip.name);
        const int w = CELL_WIDTH / strip.shrink, h = CELL_HEIGHT / strip.shrink;
        for (int code = FIRST_PIECE_CODE; code < PIECE_CELLS; ++code) {
            const QRect cell(code * w, 0, w, h);
            SCOPED_TRACE(std::string(strip.name) + " code " + std::to_string(code));
            // The 5 by 5 block reaches two pixels to each side of the centre.
            EXPECT_EQ(MinAlpha(image, QRect(cell.center() - QPoint(2, 2), QSize(5, 5))), 255);
            // These four strips, one pixel thick, make up the cell's border. Alpha 0 there also
            // rules out a faint antialiased edge, which would show beside the neighbouring piece.
            EXPECT_EQ(MaxAlpha(image, QRect(cell.left(), 0, 1, h)), 0);
            EXPECT_EQ(MaxAlpha(image, QRect(cell.right(), 0, 1, h)), 0);
            EXPECT_EQ(MaxAlpha(image, QRect(cell.left(), 0, w, 1)), 0);
            EXPECT_EQ(MaxAlpha(image, QRect(cell.left(), h - 1, w, 1)), 0);
        }
    }
}

// Gote's pieces are sente's turned by 180°; only the kings' letters differ (王 and 玉).
TEST(PieceSprites, GotePieceIsTheSentePieceTurned)
{
    constexpr int KING = 6;
    for (const Strip& strip : PIECE_STRIPS) {
        const QImage& image = Drawn(strip.name);
        const int w = CELL_WIDTH / strip.shrink, h = CELL_HEIGHT / strip.shrink;
        // Codes come in pairs: 2 * type is sente's piece and 2 * type + 1 gote's, so the king,
        // type 6, has codes 12 and 13.
        for (int type = 1; type < PIECE_CELLS / 2; ++type) {
            SCOPED_TRACE(std::string(strip.name) + " type " + std::to_string(type));
            const QImage sente = image.copy(2 * type * w, 0, w, h);
            const QImage gote = image.copy((2 * type + 1) * w, 0, w, h);
            // Mirroring along both axes is a turn by 180° without resampling, so the pixels can be
            // compared exactly.
            const QImage turned = sente.mirrored(true, true);
            // Alpha alone is compared first, which holds the kings to the same outline although
            // their letters differ.
            EXPECT_EQ(gote.convertToFormat(QImage::Format_Alpha8),
                      turned.convertToFormat(QImage::Format_Alpha8));
            if (type == KING)
                EXPECT_NE(gote, turned);
            else
                EXPECT_EQ(gote, turned);
        }
    }
}

TEST(PieceSprites, OnlyPromotedPiecesHaveRedLetters)
{
    const QImage& image = Drawn("piece.png");
    for (int code = FIRST_PIECE_CODE; code < PIECE_CELLS; ++code) {
        int red = 0, black = 0;
        for (int y = 0; y < CELL_HEIGHT; ++y)
            for (int x = code * CELL_WIDTH; x < (code + 1) * CELL_WIDTH; ++x) {
                const QRgb c = image.pixel(x, y);
                // Partly transparent edge pixels are left out of both counts.
                if (qAlpha(c) < 255) continue;
                // A pixel cannot count as both: red above 140 alone gives a luminance of at least
                // 42, over the limit of 40 for black.
                red += qRed(c) > 140 && qGreen(c) < 70 && qBlue(c) < 70;
                black += Luminance(c) < 40;
            }
        // Halving the code drops the side, so promoted types start at code 14: 13 / 2 is 6, 14 / 2
        // and 15 / 2 are 7.
        const bool promoted = code / 2 >= 7;
        // Comparing with a bool tests both directions: a promoted piece needs more than 100 red
        // pixels, and any other may have at most 100.
        EXPECT_EQ(red > 100, promoted) << "code " << code << ": " << red << " red pixels";
        EXPECT_EQ(black > 100, !promoted) << "code " << code << ": " << black << " black pixels";
    }
}

TEST(NumberSprites, OpaqueCellsShowTheirSegments)
{
    struct Case {
        int cell;
        unsigned segments;  // bit s: segment s (a..g) lit
        bool segmented;     // unlit segments show, faintly
        bool anyLit;
    };
    // For example 0x5B has bits 0, 1, 3, 4 and 6 set, which lights a, b, d, e and g: the digit 2.
    // Cell 10 is bright somewhere other than at a segment's centre, cell 11 lights d alone, and
    // cell 12 shows its segments unlit.
    const Case cases[] = {
        {0, 0x3F, true, true},   {1, 0x06, true, true},   {2, 0x5B, true, true},
        {3, 0x4F, true, true},   {4, 0x66, true, true},   {5, 0x6D, true, true},
        {6, 0x7D, true, true},   {7, 0x07, true, true},   {8, 0x7F, true, true},
        {9, 0x6F, true, true},   {10, 0x00, false, true}, {11, 0x08, false, true},
        {12, 0x00, true, false},
    };
    const QImage& image = Drawn("number.png");
    // Luminance ignores alpha, so the brightness checks below mean something only on an opaque
    // picture.
    ASSERT_EQ(MinAlpha(image, image.rect()), 255);
    const QRgb background = image.pixel(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        const int left = c.cell * NUMBER_CELL_WIDTH;
        EXPECT_EQ(image.pixel(left, 0), background);
        EXPECT_EQ(image.pixel(left + NUMBER_CELL_WIDTH - 1, NUMBER_CELL_HEIGHT - 1), background);
        for (int s = 0; s < SEGMENTS; ++s) {
            // The point is relative to its cell, so the cell's left edge is added before sampling.
            const QPointF at = SegmentCentre(s);
            const int level = Luminance(image.pixel(left + int(at.x()), int(at.y())));
            // The shift binds tighter than the &: for 0x06 and s = 1 this is 3 & 1, so segment b
            // is lit.
            const bool lit = c.segments >> s & 1;
            if (lit) {
                EXPECT_GT(level, 150) << "segment " << s;
            } else {
                EXPECT_LT(level, 80) << "segment " << s;
                if (c.segmented) {
                    EXPECT_GT(level, Luminance(background) + 5) << "segment " << s;
                }
            }
        }
        // Scans the whole cell, because the light of cell 10 is at no segment's centre; for cell
        // 12 nothing may exceed 150.
        int brightest = 0;
        for (int y = 0; y < NUMBER_CELL_HEIGHT; ++y)
            for (int x = left; x < left + NUMBER_CELL_WIDTH; ++x)
                brightest = std::max(brightest, Luminance(image.pixel(x, y)));
        EXPECT_EQ(brightest > 150, c.anyLit);
    }
}

TEST(BoardSprites, GridLinesLieOnTheSquareEdges)
{
    for (const Strip& board : {Strip{"board.png", 1}, Strip{"board_s.png", 2}}) {
        SCOPED_TRACE(board.name);
        const QImage& image = Drawn(board.name);
        const int s = board.shrink;
        // Row 2 and column 2 are the middle ones of five. Sampling at their centres keeps clear of
        // the crossing lines, so a dark pixel belongs to the line under test.
        const int midY = SquareRect(0, 2).center().y() / s;
        const int midX = SquareRect(2, 0).center().x() / s;
        // A line covers the pixels on both sides of its edge, which the 180° turn swaps.
        for (int i = 0; i <= 5; ++i) {
            // Five squares have six edges, hence i from 0 to 5. The edge is worked out at full
            // size and divided last, so rounding does not add up from line to line.
            const int x = (GRID_RECT.left() + i * CELL_WIDTH) / s;
            const int y = (GRID_RECT.top() + i * CELL_HEIGHT) / s;
            for (const int side : {-1, 0}) {
                EXPECT_LT(Luminance(image.pixel(x + side, midY)), 60) << "x " << x + side;
                EXPECT_LT(Luminance(image.pixel(midX, y + side)), 60) << "y " << y + side;
            }
        }
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                // right() and bottom() are the last pixels inside, so subtracting 3 lands 4 pixels
                // before the far edge, matching the + 4 at the near edge. These offsets are not
                // scaled: they stay 4 pixels on the small board.
                const QRect square = Scaled(SquareRect(x, y), s);
                // Wood, not line, just inside every edge and in the middle.
                for (const QPoint at :
                     {square.center(), QPoint(square.left() + 4, square.center().y()),
                      QPoint(square.right() - 3, square.center().y()),
                      QPoint(square.center().x(), square.top() + 4),
                      QPoint(square.center().x(), square.bottom() - 3)}) {
                    const QRgb c = image.pixel(at);
                    EXPECT_GT(Luminance(c), 150) << x << "," << y;
                    EXPECT_GT(qRed(c), qBlue(c) + 60) << x << "," << y;
                }
            }
    }
}

TEST(SelectSprites, WarmForSenteCoolForGoteFainterWhereFrom)
{
    for (const Strip& strip : {Strip{"select.png", 1}, Strip{"select_s.png", 2}}) {
        SCOPED_TRACE(strip.name);
        const QImage& image = Drawn(strip.name);
        const int w = CELL_WIDTH / strip.shrink, h = CELL_HEIGHT / strip.shrink;
        // Cells 0 and 1 are sente's and must be warm, 2 and 3 are gote's and must be cool; the
        // second of each pair is the fainter one.
        QRgb centre[4];
        for (int i = 0; i < 4; ++i) {
            centre[i] = image.pixel(i * w + w / 2, h / 2);
            EXPECT_GT(qAlpha(centre[i]), 20) << i;
            EXPECT_LT(qAlpha(centre[i]), 200) << i;  // the board shows through
        }
        EXPECT_GT(qRed(centre[0]), qBlue(centre[0]) + 100);
        EXPECT_GT(qRed(centre[1]), qBlue(centre[1]) + 100);
        EXPECT_GT(qBlue(centre[2]), qRed(centre[2]) + 100);
        EXPECT_GT(qBlue(centre[3]), qRed(centre[3]) + 100);
        EXPECT_GT(qAlpha(centre[0]), qAlpha(centre[1]) + 30);
        EXPECT_GT(qAlpha(centre[2]), qAlpha(centre[3]) + 30);
    }
}

TEST(SearchingSprite, LeavesTheBoardAndStandsClear)
{
    // This picture has the size of the full board, 880 by 520, so the board's rectangles apply to
    // it unscaled.
    const QImage& image = Drawn("searching.png");
    // An alpha of up to 16 out of 255 is tolerated, too faint to hide the pieces below.
    EXPECT_LE(MaxAlpha(image, GRID_RECT), 16);
    for (int side : {SENTE, GOTE}) EXPECT_LE(MaxAlpha(image, StandRect(side)), 16);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_LE(qAlpha(image.pixel(SquareRect(x, y).center())), 16);
    // The label itself is solid.
    EXPECT_EQ(MaxAlpha(image, FREE_CORNER_RECT), 255);
}
