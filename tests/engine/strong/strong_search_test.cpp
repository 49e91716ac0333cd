#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "engine/strong/strong_bot.h"
#include "rules/notation.h"
#include "tests/engine/strong/self_play.h"
#include "tests/support/positions.h"
#include "tests/support/repetition_cycles.h"

using namespace strong;

namespace {

std::vector<SMove> LegalMoves(SPosition& s)
{
    MoveList list;
    s.GenerateAll(list);
    std::vector<SMove> legal;
    for (int i = 0; i < list.size; ++i)
        if (s.IsLegalMove(list.moves[i])) legal.push_back(list.moves[i]);
    return legal;
}

// A plain proof, independent of the search: the side to move mates in the given number of its
// own moves with this first move.
bool Mates(SPosition& s, SMove first, int moves)
{
    s.Make(first);
    bool mated = true;
    const std::vector<SMove> replies = LegalMoves(s);
    for (SMove reply : replies) {
        s.Make(reply);
        bool found = false;
        if (moves > 1)
            for (SMove next : LegalMoves(s))
                if (Mates(s, next, moves - 1)) {
                    found = true;
                    break;
                }
        s.Unmake();
        if (!found) {
            mated = false;
            break;
        }
    }
    s.Unmake();
    return mated;
}

struct Result {
    Move move;
    int value = 0;
};

Result Think(const std::string& description, int depth, double seconds = 60)
{
    CStrongBot bot;
    bot.SetMaxDepth(depth);
    bot.SetTimeLimit(seconds);
    Result r;
    bot.Think(GameFrom(description), r.move);
    r.value = bot.LastValue();
    return r;
}

}  // namespace

struct MateCase {
    const char* position;
    int moves;  // the mating side's moves
};

void PrintTo(const MateCase& c, std::ostream* os) { *os << c.position; }

class StrongMates : public testing::TestWithParam<MateCase> {};

// The search finds the mate, reports its distance, and the move it plays proves to mate.
TEST_P(StrongMates, PlaysTheMateItReports)
{
    const MateCase& c = GetParam();
    const Result r = Think(c.position, 8);
    EXPECT_EQ(r.value, MATE_VALUE - (2 * c.moves - 1)) << FormatMove(r.move);
    SPosition s;
    ASSERT_TRUE(s.Set(PositionFrom(c.position)));
    EXPECT_TRUE(Mates(s, FromRulesMove(r.move), c.moves)) << FormatMove(r.move);
}

INSTANTIATE_TEST_SUITE_P(Strong, StrongMates,
                         testing::Values(MateCase{"sfen 4k/5/5/5/K3R b G 1", 1},
                                         MateCase{"sfen 4k/5/5/5/K4 b R2G 1", 2},
                                         MateCase{"sfen 3k1/5/5/5/K4 b RG 1", 2},
                                         MateCase{"sfen 4k/5/5/5/K4 b GS 1", 2},
                                         // Gote to move mates the same way.
                                         MateCase{"sfen k4/5/5/5/4K w gs 1", 2}));

// The side to move that is mated has no move to give; the search says so instead of inventing one.
TEST(StrongSearch, AnswersNoMoveWhenMated)
{
    const Result r = Think("sfen 4k/3G1/3P1/5/K4 w - 1", 4);
    EXPECT_TRUE(r.move.IsNone());
}

// A winning capture is taken rather than a quiet move.
TEST(StrongSearch, TakesTheHangingRook)
{
    EXPECT_EQ(FormatMove(Think("sfen k4/5/2r2/2S2/4K b - 1", 6).move), "3d3c");
}

// A one-ply search sees the drop that mates at its horizon: here every move of sente's lets gote
// drop its gold beside the king, guarded by the silver.
TEST(StrongSearch, SeesTheMateInOneAtItsHorizon)
{
    EXPECT_EQ(Think("sfen 4k/5/1s3/4P/K4 b g 1", 1).value, -(MATE_VALUE - 2));
}

// The pawn-drop mate, illegal, is not played.
TEST(StrongSearch, NeverDropsAPawnToMate)
{
    const Result r = Think("sfen kp3/5/1G3/5/4K b P 1", 6);
    EXPECT_NE(FormatMove(r.move), "P*5b");
}

// The time limit ends the search long before the depth asked for is reached.
TEST(StrongSearch, HonoursTheTimeLimit)
{
    const auto start = std::chrono::steady_clock::now();
    const Result r = Think("startpos", MAX_DEPTH, 0.2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(r.move.IsNone());
}

// A stop request ends a search without limits, which answers only then.
TEST(StrongSearch, HonoursTheStopRequest)
{
    CStrongBot bot;
    bot.SetMaxDepth(MAX_DEPTH);
    bot.PrepareSearch(true);
    const std::vector<Position> game = GameFrom("startpos");
    Move move;
    auto done = std::async(std::launch::async, [&] { bot.Think(game, move); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
        << "answered before the stop";
    bot.RequestStop();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(move.IsNone());
}

// Cut off by its limits, the search plays the move of the last line it reported: the completed
// iteration's best, or a move that beat it in the iteration cut off, reported then as a lower
// bound one ply deeper. Node limits make the cut-offs the same on every run; among so many, some
// fall after a new best move.
TEST(StrongSearch, PlaysTheLineItReportsLastWhenCutOff)
{
    int cutOffLines = 0;
    for (const char* start : {"startpos moves 3e2d 3a4b 2e3d 4a3b 4e4d 2a2b 3d4e 3b2a",
                              "sfen 4k/5/5/5/K4 b RGrg 1", "sfen 2k2/5/1p1P1/5/2K2 b GSgs 1"}) {
        for (std::int64_t maxNodes = 2000; maxNodes <= 60000; maxNodes += 2000) {
            SPosition board;
            ASSERT_TRUE(SetFromGame(board, GameFrom(start)));
            TranspositionTable table;
            table.Resize(1);
            Searcher searcher(table);
            std::vector<IterationReport> reports;
            searcher.onIteration = [&](const IterationReport& r) { reports.push_back(r); };
            SearchLimits limits;
            limits.softMs = limits.hardMs = 24LL * 3600 * 1000;
            limits.maxNodes = maxNodes;
            const SMove answer = searcher.Search(board, limits);
            ASSERT_FALSE(reports.empty()) << start << " at " << maxNodes << " nodes";
            const IterationReport& last = reports.back();
            EXPECT_EQ(answer, last.pv[0]) << start << " at " << maxNodes << " nodes";
            for (std::size_t i = 0; i < reports.size(); ++i) {
                if (!reports[i].lowerBound) continue;
                ++cutOffLines;
                ASSERT_EQ(i + 1, reports.size()) << "a cut-off line is the last one reported";
                ASSERT_GE(i, 1u);
                EXPECT_EQ(reports[i].depth, reports[i - 1].depth + 1);
                EXPECT_NE(reports[i].pv[0], reports[i - 1].pv[0]);
            }
        }
    }
    EXPECT_GT(cutOffLines, 0) << "no cut-off found a new best move";
}

// The player against itself: every move it chooses is legal and keeps its king, until one side
// is mated or the game repeats.
TEST(StrongSearch, PlaysOnlyLegalMovesAgainstItself)
{
    CStrongBot bot;
    bot.SetMaxDepth(5);
    PlayAgainstItself(bot, GameFrom("startpos moves 3e2d 2a2b"), 120);
}

class StrongRepetition : public testing::TestWithParam<RepetitionCycle> {
protected:
    // The value at depth 2 of the line that ends the cycle, from the root one move short of its
    // end after the cycle was played `before` times; the root's side in side.
    static std::optional<int> ValueOfTheLastMove(const RepetitionCycle& c, int before, int& side)
    {
        const std::vector<std::string> cycle = SplitWords(c.moves);
        EXPECT_EQ(cycle.size(), 4u);
        std::string game = std::string(c.start) + " moves";
        for (int k = 0; k < before; ++k)
            for (const std::string& m : cycle) game += " " + m;
        game += " " + cycle[0] + " " + cycle[1] + " " + cycle[2];
        SPosition board;
        EXPECT_TRUE(SetFromGame(board, GameFrom(game)));
        side = board.Side();
        Move last;
        std::string error;
        EXPECT_TRUE(ParseMove(cycle[3], last, error)) << error;

        // Every root move gets a line of its own, so the losing ones are valued too.
        TranspositionTable table;
        table.Resize(1);
        Searcher searcher(table);
        searcher.multiPv = MAX_MOVES;
        std::optional<int> value;
        searcher.onIteration = [&](const IterationReport& report) {
            if (report.depth == 2 && !report.pv.empty() && report.pv[0] == FromRulesMove(last))
                value = report.value;
        };
        SearchLimits limits;
        limits.softMs = limits.hardMs = 24LL * 3600 * 1000;  // the depth ends the search
        limits.maxDepth = 2;
        searcher.Search(board, limits);
        return value;
    }
};

// A position of the game before the root that comes back is no end yet: the side to move there
// may leave the cycle, so the move that brings it back is valued by the search like any other.
TEST_P(StrongRepetition, PlaysOnAtTheFirstReturnToAPositionOfTheGame)
{
    const RepetitionCycle& c = GetParam();
    int side = 0;
    const std::optional<int> value = ValueOfTheLastMove(c, 0, side);
    ASSERT_TRUE(value.has_value()) << "no line begins with the cycle's last move";
    EXPECT_LT(std::abs(*value), REPETITION_VALUE - 2) << "ruled on as a repetition";
}

// The fourth time a position of the game stands, the move that brings it there is worth a win or
// a loss by the repetition rule, as the row's verdict says.
TEST_P(StrongRepetition, RulesOnTheFourthTimeAPositionOfTheGameStands)
{
    const RepetitionCycle& c = GetParam();
    int side = 0;
    const std::optional<int> value = ValueOfTheLastMove(c, 2, side);
    ASSERT_TRUE(value.has_value()) << "no line begins with the cycle's last move";
    const int win = REPETITION_VALUE - 1;  // the repetition comes one ply from the root
    EXPECT_EQ(*value, c.loser == side ? -win : win);
}

INSTANTIATE_TEST_SUITE_P(Board, StrongRepetition, testing::ValuesIn(REPETITION_CYCLES),
                         [](const testing::TestParamInfo<RepetitionCycle>& row) {
                             return std::string(row.param.name);
                         });
