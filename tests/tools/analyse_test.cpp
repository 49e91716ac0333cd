#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "records/record_reader.h"
#include "tests/records/record_fixtures.h"
#include "tools/cli/cli.h"
#include "tools/cli/game_analysis.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunAnalyse(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Written(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The points of the graph's line of moves.
std::size_t GraphPoints(const std::string& svg)
{
    const std::string tag = "<polyline class=\"moves\"";
    const std::size_t at = svg.find(tag);
    if (at == std::string::npos) return 0;
    const std::size_t start = svg.find("points=\"", at) + 8;
    std::istringstream points(svg.substr(start, svg.find('"', start) - start));
    std::size_t count = 0;
    for (std::string point; points >> point;) ++count;
    return count;
}

// At a fixed depth on one thread the analysis is the same every time: the table, the annotated
// KIF and the graph, which has one point per move. The KIF reads back to the game's moves.
TEST(Analyse, FixedDepthIsDeterministicAndGraphsEveryMove)
{
    const std::string record = Written("window.csa", fixtures::WINDOW_CSA);
    std::string tables[2], kifs[2], graphs[2];
    for (int run = 0; run < 2; ++run) {
        const std::string kif = testing::TempDir() + "/annotated" + std::to_string(run) + ".kif";
        const std::string svg = testing::TempDir() + "/graph" + std::to_string(run) + ".svg";
        const Result r = RunAnalyse({"analyse", record, "--depth", "5", "--threads", "1",
                                     "--multipv", "2", "--kif", kif, "--graph", svg});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");  // no progress bar where no terminal watches
        tables[run] = r.out;
        kifs[run] = Contents(kif);
        graphs[run] = Contents(svg);
    }
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_EQ(kifs[0], kifs[1]);
    EXPECT_EQ(graphs[0], graphs[1]);
    EXPECT_EQ(GraphPoints(graphs[0]), 10u);
    EXPECT_NE(tables[0].find("\n  10  gote   G*4b"), std::string::npos) << tables[0];
    EXPECT_NE(tables[0].find("gote (Hadrik): "), std::string::npos) << tables[0];

    GameRecord annotated, played;
    ASSERT_EQ(ReadRecordText(kifs[0], "annotated.kif", annotated).outcome, ReadOutcome::COMPLETE);
    ReadRecordText(fixtures::WINDOW_CSA, "window.csa", played);
    ASSERT_EQ(annotated.moves.size(), played.moves.size());
    for (std::size_t i = 0; i < played.moves.size(); ++i) {
        EXPECT_EQ(annotated.moves[i].move, played.moves[i].move);
        ASSERT_FALSE(annotated.moves[i].comments.empty());
        EXPECT_EQ(annotated.moves[i].comments[0].rfind("value ", 0), 0u);
    }
}

// A record cut by an illegal move is analysed up to it, the error said; a bad record, a missing
// one and bad options are refused with the reason.
TEST(Analyse, CutRecordsAreAnalysedUpToTheBreakAndBadOnesRefused)
{
    const std::string cut = Written(
        "cut.csa", "V2.1-55\nN+\nN-Hadrik\n+2534KA\nT1\n-4132KA\nT1\n+3411KA\nT1\n-1213FU\nT1\n");
    // On two threads the helpers search beside the main one; the rows are still one per move.
    const Result r = RunAnalyse({"analyse", cut, "--depth", "3", "--threads", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(cut + ":8: move 3 (+3411KA): not a legal move here; analysing the 2 "
                               "moves before it"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("\n   2  gote "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\n   3  "), std::string::npos) << r.out;

    const std::string bad =
        Written("bad.kif", "手合割：5五将棋\n1 ３四角(25)\n2 ３二角(41) what\n");
    for (const auto& [args, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"analyse", bad}, bad + ":3: "},
             {{"analyse", testing::TempDir() + "/none.kif"}, "cannot be opened"},
             {{"analyse"}, "analyse needs a record file"},
             {{"analyse", cut, "--depth", "0"}, "--depth must be 1..64"},
             {{"analyse", cut, "--multipv", "17"}, "--multipv must be 1..16"},
             {{"analyse", cut, "--movetime", "fast"}, "--movetime must be a number"},
             {{"analyse", cut, "other.kif"}, "analyse takes one record"},
             {{"analyse", Written("empty.kif", "手合割：5五将棋\n")}, "the record has no moves"}}) {
        const Result refused = RunAnalyse(args);
        EXPECT_EQ(refused.status, 2) << message;
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

// The marks by the winning chance lost, at lichess's thresholds; the engine's own move is never
// marked, and each side's summary counts its own moves.
TEST(Analyse, MarksFollowTheLossOfWinningChance)
{
    EXPECT_EQ(MarkOfLoss(0.049), MoveMark::NONE);
    EXPECT_EQ(MarkOfLoss(0.05), MoveMark::INACCURACY);
    EXPECT_EQ(MarkOfLoss(0.10), MoveMark::MISTAKE);
    EXPECT_EQ(MarkOfLoss(0.15), MoveMark::BLUNDER);

    const auto value = [](int cp) { return GameValue{cp, 0, 0}; };
    const Move a = Move::BoardMove(1, 4, 2, 3), b = Move::BoardMove(0, 4, 0, 3);
    GameAnalysis analysis;
    // Sente drops from even to -300, then gote (to move, its best line elsewhere) lets it back
    // to +100; last sente plays the engine's move, though the value falls.
    analysis.moves = {MoveAnalysis{a, SENTE, value(0), value(-300), 0, {}, {{value(0), {b}}}},
                      MoveAnalysis{a, GOTE, value(-300), value(100), 0, {}, {{value(-300), {b}}}},
                      MoveAnalysis{a, SENTE, value(100), value(-200), 0, {}, {{value(100), {a}}}}};
    MarkMoves(analysis);
    EXPECT_EQ(analysis.moves[0].mark, MoveMark::BLUNDER);
    EXPECT_EQ(analysis.moves[1].mark, MoveMark::BLUNDER);
    EXPECT_EQ(analysis.moves[2].mark, MoveMark::NONE);
    EXPECT_GT(analysis.moves[2].loss, 0.2);
    EXPECT_EQ(analysis.sides[SENTE].moves, 2);
    EXPECT_EQ(analysis.sides[SENTE].marks[int(MoveMark::BLUNDER)], 1);
    EXPECT_NEAR(analysis.sides[GOTE].averageLoss, analysis.moves[1].loss, 1e-12);
    // A won game is certain: no chance left to lose or gain.
    EXPECT_EQ((GameValue{0, 1, 3}).SenteChance(), 1.0);
    EXPECT_EQ((GameValue{0, -1, 0}).SenteChance(), 0.0);
}

}  // namespace
