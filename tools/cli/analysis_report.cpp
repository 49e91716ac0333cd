/*
 * Turns a finished GameAnalysis into text for people: a table for the terminal and a copy of the
 * record with comments for a KIF file. AnalysisTable writes engine lines in USI notation, which
 * needs no position, while AnnotatedRecord plays the game forward because KifLine needs the board
 * before each move. Both share the small formatters for values, chances and losses and the summary
 * line for each side, so the two outputs show the same figures.
 */
#include "tools/cli/analysis_report.h"

#include <cmath>
#include <cstdio>

#include "records/kif_writer.h"
#include "rules/notation.h"

namespace {

// Indexed by side, 0 for sente and 1 for gote, here and through the mover of a move.
constexpr const char* SIDE_NAMES[2] = {"sente", "gote"};
// The names Japanese programs show for the marks, beside the English ones.
constexpr const char* JAPANESE_MARKS[4] = {"", "疑問手", "悪手", "大悪手"};
constexpr int LINE_MOVES = 8;  // of an engine line, shown

// Takes a fraction, not a percentage: 0.083 becomes "8.3%".
std::string Percent(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * share);
    return text;
}

std::string UsiLine(const std::vector<Move>& moves)
{
    std::string text;
    for (std::size_t i = 0; i < moves.size() && i < std::size_t(LINE_MOVES); ++i)
        text += (i ? " " : "") + FormatMove(moves[i]);
    return text;
}

// Works on its own copy of the position, which it plays forward. The argument previous is the move
// made before the line starts, null at the start of the game; from the second move on, the line's
// own last move takes its place.
std::string KifLine(Position position, const std::vector<Move>& moves, const Move* previous)
{
    std::string text;
    Move last;
    for (std::size_t i = 0; i < moves.size() && i < std::size_t(LINE_MOVES); ++i) {
        // An illegal move ends the text, because the moves after it would have no valid position
        // to be written from.
        if (!position.IsLegal(moves[i], 0)) break;
        text += (i ? " " : "") + KifMove(position, moves[i], i ? &last : previous);
        position.MakeMove(moves[i]);
        last = moves[i];
    }
    return text;
}

std::string SummaryLine(const GameRecord& record, const GameAnalysis& analysis, int side)
{
    const SideSummary& s = analysis.sides[side];
    char text[256];
    // The counts at 1, 2 and 3 are inaccuracies, mistakes and blunders; index 0 is not shown. The
    // temporary string holding the name lives until the whole call has finished, so its c_str()
    // stays valid.
    std::snprintf(text, sizeof text,
                  "%s%s: %d inaccurac%s, %d mistake%s, %d blunder%s; average loss %s over %d moves",
                  SIDE_NAMES[side],
                  record.names[side].empty() ? "" : (" (" + record.names[side] + ")").c_str(),
                  s.marks[1], s.marks[1] == 1 ? "y" : "ies", s.marks[2], s.marks[2] == 1 ? "" : "s",
                  s.marks[3], s.marks[3] == 1 ? "" : "s", Percent(s.averageLoss).c_str(), s.moves);
    return text;
}

}  // namespace

// A decided game gives a sign and a distance, such as "+M5" or "-M3"; otherwise signed centipawns,
// such as "+120", with zero as "+0".
std::string ValueText(const GameValue& value)
{
    char text[32];
    if (value.decided)
        std::snprintf(text, sizeof text, "%cM%d", value.decided > 0 ? '+' : '-', value.plies);
    else
        std::snprintf(text, sizeof text, "%+d", value.centipawns);
    return text;
}

std::string ChanceText(double chance)
{
    char text[16];
    // Rounds halves up itself, since printf usually rounds an exact half to the even number: 0.625
    // gives 63% here, where 62.5 printed directly would give 62%.
    std::snprintf(text, sizeof text, "%.0f%%", std::floor(100.0 * chance + 0.5));
    return text;
}

std::string AnalysisTable(const GameRecord& record, const GameAnalysis& analysis)
{
    std::string out;
    char row[512];
    // The widths must stay equal to those of the row format below, or headings and columns drift
    // apart.
    std::snprintf(row, sizeof row, "%4s  %-5s  %-6s %7s %7s  %-11s %6s  %-10s  %s\n", "move",
                  "side", "played", "before", "after", "sente wins", "loss", "mark",
                  "engine's best line");
    out += row;
    for (std::size_t i = 0; i < analysis.moves.size(); ++i) {
        const MoveAnalysis& m = analysis.moves[i];
        const std::string chances =
            ChanceText(m.before.SenteChance()) + " > " + ChanceText(m.after.SenteChance());
        std::string best;
        // The engine's line appears only where the played move differs from it; otherwise the last
        // column stays empty.
        if (!m.PlayedBest() && !m.lines.empty())
            best = ValueText(m.lines[0].value) + " " + UsiLine(m.lines[0].moves);
        std::snprintf(row, sizeof row, "%4zu  %-5s  %-6s %7s %7s  %-11s %6s  %-10s  %s\n", i + 1,
                      SIDE_NAMES[m.mover], FormatMove(m.played).c_str(),
                      ValueText(m.before).c_str(), ValueText(m.after).c_str(), chances.c_str(),
                      Percent(m.loss).c_str(), MarkName(m.mark), best.c_str());
        // An empty last column leaves padding before the newline. The loop removes the character
        // before the last one while it is a space, so the newline itself is kept.
        std::string line = row;
        while (!line.empty() && line[line.size() - 2] == ' ') line.erase(line.size() - 2, 1);
        out += line;
        // With several lines asked for, the others below, where the played move differs.
        for (std::size_t k = 1; !m.PlayedBest() && k < m.lines.size(); ++k)
            out += std::string(63, ' ') + ValueText(m.lines[k].value) + " " +
                   UsiLine(m.lines[k].moves) + "\n";
    }
    out += "\n";
    for (int side = 0; side < 2; ++side) out += SummaryLine(record, analysis, side) + "\n";
    return out;
}

GameRecord AnnotatedRecord(const GameRecord& record, const GameAnalysis& analysis,
                           const std::string& settingsText)
{
    // The comments go into a copy, and the caller's record stays as it was.
    GameRecord out = record;
    out.comments.push_back("Hadrik's analysis (" + settingsText +
                           "); values in centipawns from sente's side");
    for (int side = 0; side < 2; ++side)
        out.comments.push_back(SummaryLine(record, analysis, side));
    Position position = StartOf(record);
    // Stops at the shorter of the two lists, so an analysis of fewer moves leaves the rest without
    // comments.
    for (std::size_t i = 0; i < analysis.moves.size() && i < out.moves.size(); ++i) {
        const MoveAnalysis& m = analysis.moves[i];
        std::vector<std::string>& comments = out.moves[i].comments;
        std::string line = "value " + ValueText(m.before) + " > " + ValueText(m.after) +
                           ", sente wins " + ChanceText(m.before.SenteChance()) + " > " +
                           ChanceText(m.after.SenteChance());
        // The mark's number indexes JAPANESE_MARKS, so the values of MoveMark must stay within 0
        // to 3 and in that table's order.
        if (m.mark != MoveMark::NONE)
            line += "; " + std::string(JAPANESE_MARKS[int(m.mark)]) + " " + MarkName(m.mark) +
                    ", " + SIDE_NAMES[m.mover] + " loses " + Percent(m.loss);
        comments.push_back(line);
        // Points into the unchanged record, and is null for the first move, which has none before
        // it.
        const Move* previous = i ? &record.moves[i - 1].move : nullptr;
        if (!m.PlayedBest())
            for (std::size_t k = 0; k < m.lines.size(); ++k)
                comments.push_back((k ? "other " : "best ") + ValueText(m.lines[k].value) + ": " +
                                   KifLine(position, m.lines[k].moves, previous));
        // Must come last: the engine's lines above are alternatives to the played move and start
        // from the position before it.
        position.MakeMove(m.played);
    }
    return out;
}
