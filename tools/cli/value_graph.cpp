/*
 * Builds the picture as one string of SVG elements, appended in painting order, since later
 * elements cover earlier ones: background, gote's area over the whole plot, sente's polygon on
 * top, grid, value line, frame, dots and legend. Two lambdas, xOf and yOf, turn a move number and
 * a winning chance into pixels, and everything placed in the plot goes through them or the plot's
 * edges. Number formats the coordinates, and Text escapes the words it shows, such as the players'
 * names.
 */
#include "tools/cli/value_graph.h"

#include <cstdio>

#include "rules/notation.h"

namespace {

// The picture's size and the plot's place in it, in pixels.
constexpr double WIDTH = 860, HEIGHT = 380;
// The plot is 836 - 64 = 772 wide and 296 - 64 = 232 high. The space above holds the two title
// lines; the 84 below hold the move numbers, the axis title and the legend.
constexpr double LEFT = 64, RIGHT = WIDTH - 24, TOP = 64, BOTTOM = HEIGHT - 84;

constexpr const char* SENTE_AREA = "#f3e7cc";  // the board's wood
constexpr const char* GOTE_AREA = "#465066";
// Indexed by MoveMark, so the order must follow that enum. The first entry is empty because NONE
// gets no dot.
constexpr const char* MARK_COLOURS[4] = {"", "#f2c12e", "#f28c28", "#d7263d"};

// One decimal is a tenth of a pixel. snprintf cuts a text too long for the buffer instead of
// running past it.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Works in one pass over the input, so the ampersand of an entity just added is not escaped again.
// The cast to unsigned char keeps the bytes of UTF-8 names: as negative chars they would fall
// below 0x20 and be dropped.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML text.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

// Move numbers along the axis every so many moves, so that at most about fifteen show.
int LabelStep(std::size_t moves)
{
    // The division is whole: 120 moves give 24 at step 5 and 12 at step 10, so 10 is taken, while
    // 79 moves still take 5. The fallback of 200 starts at 1600 moves.
    for (const int step : {1, 2, 5, 10, 20, 50, 100})
        if (moves / step <= 15) return step;
    return 200;
}

// y is the text's baseline. Only text is escaped; anchor, fill and weight go into the attributes
// as they are, so they must be plain literals.
std::string Text(double x, double y, const std::string& text, const char* anchor, int size,
                 const char* fill = "#333", const char* weight = "normal")
{
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor +
           "\" font-size=\"" + std::to_string(size) + "\" font-weight=\"" + weight + "\" fill=\"" +
           fill + "\">" + Escaped(text) + "</text>\n";
}

}  // namespace

std::string ValueGraphSvg(const GameRecord& record, const GameAnalysis& analysis)
{
    const std::size_t n = analysis.moves.size();
    const double span = RIGHT - LEFT;
    // Move 0 is the start position at the left edge and move n lies on the right edge; with 4
    // moves, move 1 is at 64 + 772 / 4 = 257. A game without moves divides by 1 instead of 0.
    const auto xOf = [&](std::size_t move) {
        return LEFT + span * double(move) / double(n ? n : 1);
    };
    // SVG's y grows downwards, so a chance of 0 is at BOTTOM and 1 at TOP; 0.75 gives 296 - 174 =
    // 122.
    const auto yOf = [](double chance) { return BOTTOM - (BOTTOM - TOP) * chance; };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(WIDTH) +
                      "\" height=\"" + Number(HEIGHT) + "\" viewBox=\"0 0 " + Number(WIDTH) + " " +
                      Number(HEIGHT) +
                      "\" font-family=\"DejaVu Sans, Noto Sans CJK JP, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" rx=\"10\" fill=\"#fbfaf7\"/>\n";
    const std::string sente =
        record.names[SENTE].empty() ? "sente" : "sente " + record.names[SENTE];
    const std::string gote = record.names[GOTE].empty() ? "gote" : "gote " + record.names[GOTE];
    svg += Text(LEFT, 30, sente + "  vs  " + gote, "start", 17, "#222", "bold");
    svg += Text(LEFT, 50, "sente's winning chance after each move", "start", 12, "#666");

    // Gote's share above the line, sente's below it.
    svg += "<rect x=\"" + Number(LEFT) + "\" y=\"" + Number(TOP) + "\" width=\"" + Number(span) +
           "\" height=\"" + Number(BOTTOM - TOP) + "\" fill=\"" + GOTE_AREA + "\"/>\n";
    // Holds "x,y" pairs with one space between them and none at the ends. The first segment of the
    // line is cut out of this text below, so the format must stay as it is.
    std::string points;
    for (std::size_t i = 1; i <= n; ++i)
        points += (i > 1 ? " " : "") + Number(xOf(i)) + "," +
                  Number(yOf(analysis.moves[i - 1].after.SenteChance()));
    // Kept out of points, so that the polyline has exactly one point per move.
    const std::string start = Number(xOf(0)) + "," + Number(yOf(analysis.start.SenteChance()));
    // Runs from the bottom left corner up to the start value, along the moves and down to the
    // bottom at the last one; SVG closes the polygon along the bottom edge.
    svg += "<polygon fill=\"" + std::string(SENTE_AREA) + "\" points=\"" + Number(LEFT) + "," +
           Number(BOTTOM) + " " + start + " " + points + " " + Number(xOf(n)) + "," +
           Number(BOTTOM) + "\"/>\n";

    // The even line and the quarters, then the axes' labels.
    for (const int percent : {25, 50, 75}) {
        const double y = yOf(percent / 100.0);
        svg += "<line x1=\"" + Number(LEFT) + "\" y1=\"" + Number(y) + "\" x2=\"" + Number(RIGHT) +
               "\" y2=\"" + Number(y) + "\" stroke=\"#8a8a8a\" stroke-width=\"" +
               (percent == 50 ? "1.2" : "0.6") + "\" stroke-dasharray=\"" +
               (percent == 50 ? "6,4" : "2,4") + "\"/>\n";
    }
    // The 4 pixels lower the baseline so that the label's middle sits about level with its line.
    for (const int percent : {0, 25, 50, 75, 100})
        svg += Text(LEFT - 8, yOf(percent / 100.0) + 4, std::to_string(percent) + "%", "end", 11);
    const int step = LabelStep(n);
    // Begins at step, so the start position gets no number, and a game without moves gets no
    // ticks.
    for (std::size_t i = step; i <= n; i += step) {
        svg += "<line x1=\"" + Number(xOf(i)) + "\" y1=\"" + Number(BOTTOM) + "\" x2=\"" +
               Number(xOf(i)) + "\" y2=\"" + Number(BOTTOM + 5) + "\" stroke=\"#555\"/>\n";
        svg += Text(xOf(i), BOTTOM + 18, std::to_string(i), "middle", 11);
    }
    svg += Text((LEFT + RIGHT) / 2, BOTTOM + 34, "move", "middle", 11, "#666");

    // The line itself, one point per move, and the marked moves on it.
    if (n) {
        // Joins the start to the first move, whose point is read back from points. In "257.0,180.0
        // 450.0,..." the comma is at 5 and the space at 11, so y is the 11 - 5 - 1 = 5 characters
        // after the comma. With a single move there is no space, and npos takes the rest of the
        // text.
        const std::size_t comma = points.find(',');
        const std::size_t end = points.find(' ');
        svg += "<line x1=\"" + Number(xOf(0)) + "\" y1=\"" +
               Number(yOf(analysis.start.SenteChance())) + "\" x2=\"" + points.substr(0, comma) +
               "\" y2=\"" +
               points.substr(comma + 1, end == std::string::npos ? end : end - comma - 1) +
               "\" stroke=\"#1f2430\" stroke-width=\"2\"/>\n";
    }
    svg +=
        "<polyline class=\"moves\" fill=\"none\" stroke=\"#1f2430\" stroke-width=\"2\" "
        "stroke-linejoin=\"round\" points=\"" +
        points + "\"/>\n";
    svg += "<rect x=\"" + Number(LEFT) + "\" y=\"" + Number(TOP) + "\" width=\"" + Number(span) +
           "\" height=\"" + Number(BOTTOM - TOP) + "\" fill=\"none\" stroke=\"#555\"/>\n";
    // Drawn after the line and the frame so that neither crosses the dots.
    for (std::size_t i = 1; i <= n; ++i) {
        const MoveAnalysis& m = analysis.moves[i - 1];
        if (m.mark == MoveMark::NONE) continue;
        // The title is the dot's tooltip in a browser.
        svg += "<g><title>" + std::to_string(i) + ". " + FormatMove(m.played) + " " +
               MarkName(m.mark) + "</title><circle cx=\"" + Number(xOf(i)) + "\" cy=\"" +
               Number(yOf(m.after.SenteChance())) + "\" r=\"5.5\" fill=\"" +
               MARK_COLOURS[int(m.mark)] + "\" stroke=\"#fff\" stroke-width=\"1.5\"/></g>\n";
    }

    // The legend: each mark's colour with each side's count of it.
    double x = LEFT;
    const double y = HEIGHT - 22;
    // Starts at 1 to leave out NONE. The entries are 160 pixels apart, with circles centred at x =
    // 70, 230 and 390.
    for (int mark = 1; mark <= 3; ++mark) {
        svg += "<circle cx=\"" + Number(x + 6) + "\" cy=\"" + Number(y - 4) +
               "\" r=\"5.5\" fill=\"" + MARK_COLOURS[mark] + "\"/>\n";
        // Sente's count comes first, in the order the caption at the right edge names.
        const std::string label = std::string(MarkName(MoveMark(mark))) + "  " +
                                  std::to_string(analysis.sides[SENTE].marks[mark]) + " / " +
                                  std::to_string(analysis.sides[GOTE].marks[mark]);
        svg += Text(x + 16, y, label, "start", 12);
        x += 160;
    }
    svg += Text(RIGHT, y, "sente / gote", "end", 12, "#666");
    svg += "</svg>\n";
    return svg;
}
