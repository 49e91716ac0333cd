#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "tests/support/positions.h"
#include "tools/match/openings.h"
#include "tools/match/referee.h"
#include "tools/match/search_balance.h"

// The referee's move check and the openings it plays from.

namespace {

TEST(Referee, RefusesMovesThatAreIllegalOrLeaveTheKingToBeTaken)
{
    // Gote's rook on 5a pins sente's gold on 5d to its king on 5e.
    const Position pinned = PositionFrom("sfen r3k/5/5/G4/K4 b - 1");
    Move move;
    EXPECT_EQ(CheckMove("5d5c", pinned, move), "");
    EXPECT_NE(CheckMove("5d4d", pinned, move).find("leaves its king to be taken"),
              std::string::npos);
    EXPECT_NE(CheckMove("5e3e", pinned, move).find("illegal move"), std::string::npos);
    EXPECT_NE(CheckMove("0000", pinned, move).find("illegal move"), std::string::npos);
    EXPECT_NE(CheckMove("resign", pinned, move), "");
}

// Twenty random openings of four plies from seed 7, with the positions they end in.
struct SeedSeven {
    std::vector<Opening> openings = RandomOpenings(7, 4, 20);
    std::vector<Position> ends;
    std::vector<std::string> errors;  // per opening, why its moves do not play; empty when they do

    SeedSeven()
    {
        for (const Opening& opening : openings) {
            ends.emplace_back();
            errors.emplace_back();
            PlayMoves(opening, ends.back(), errors.back());
        }
    }
};

const SeedSeven& SeedSevenOpenings()
{
    static const SeedSeven openings;
    return openings;
}

TEST(Openings, RandomOpeningsRepeatWithTheirSeed)
{
    const std::vector<Opening>& openings = SeedSevenOpenings().openings;
    ASSERT_EQ(openings.size(), 20u);
    EXPECT_EQ(RandomOpenings(7, 4, 20), openings);
    EXPECT_NE(RandomOpenings(8, 4, 20), openings);
}

TEST(Openings, RandomOpeningsAreLegalLinesOfTheAskedLength)
{
    const SeedSeven& seven = SeedSevenOpenings();
    ASSERT_EQ(seven.openings.size(), 20u);
    for (std::size_t i = 0; i < seven.openings.size(); ++i) {
        EXPECT_EQ(seven.errors[i], "") << "opening " << i;
        EXPECT_EQ(seven.openings[i].size(), 4u) << "opening " << i;
    }
}

TEST(Openings, RandomOpeningsEndInDistinctPositions)
{
    std::set<std::uint64_t> ends;
    for (const Position& end : SeedSevenOpenings().ends) ends.insert(end.Hash());
    EXPECT_EQ(ends.size(), 20u);
}

TEST(Openings, RandomOpeningsEndBalanced)
{
    const SeedSeven& seven = SeedSevenOpenings();
    for (std::size_t i = 0; i < seven.ends.size(); ++i)
        EXPECT_TRUE(IsBalanced(seven.ends[i])) << "opening " << i;
}

// A search for more openings than the moves allow stops once it finds nothing new (it used to
// go on for a hundred tries per missing opening), and a long search reports how far it is.
TEST(Openings, TheSearchStopsWhenTheOpeningsRunOutAndReportsProgress)
{
    std::vector<int> heard;
    const std::vector<Opening> few =
        RandomOpenings(1, 1, 1000000, [&](int found) { heard.push_back(found); });
    EXPECT_GT(few.size(), 0u);
    EXPECT_LT(few.size(), 14u) << "one ply: at most the start position's moves";
    EXPECT_TRUE(heard.empty());

    const std::vector<Opening> many =
        RandomOpenings(1, 4, 250, [&](int found) { heard.push_back(found); });
    EXPECT_EQ(many.size(), 250u);
    EXPECT_EQ(heard, (std::vector<int>{100, 200}));
}

TEST(Openings, ABalanceCheckRefusesAPieceUpOrOneLostToACapture)
{
    EXPECT_TRUE(IsBalanced(PositionFrom("startpos")));
    EXPECT_FALSE(
        IsBalanced(PositionFrom("sfen rbsgk/4p/5/P4/KGSBR b R 1")));  // sente has a second rook
    // Level material, but gote's bishop on 3c, checking, stands to be taken by sente's silver.
    EXPECT_FALSE(IsBalanced(PositionFrom("sfen r1sgk/4p/2b2/P2S1/KG1BR b - 1")));
}

TEST(Openings, AFileOfLinesIsReadAndCheckedLineByLine)
{
    std::vector<Opening> openings;
    std::string error;
    std::istringstream good("# two lines\n5e4d 1a2b\n\nstartpos moves 2e3d\n");
    ASSERT_TRUE(ReadOpenings(good, 0, openings, error)) << error;
    EXPECT_EQ(openings, (std::vector<Opening>{{"5e4d", "1a2b"}, {"2e3d"}}));

    std::istringstream bad("5e4d\n5e4d 5e4d\n");
    EXPECT_FALSE(ReadOpenings(bad, 0, openings, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(openings.size(), 2u);  // left as it was
    std::istringstream empty("# nothing\n");
    EXPECT_FALSE(ReadOpenings(empty, 0, openings, error));
}

// Random moves can leave a mate behind that captures alone do not show: sente mates from the
// first of these, which the capture search lets through; a search judges it rightly.
TEST(Openings, ASearchJudgesWhatTheCaptureSearchCannotSee)
{
    SearchBalance balance(10, 150);
    const Position mating = PositionFrom("startpos moves 1e1d 1a2b 4e4d 2b2c");
    EXPECT_TRUE(IsBalanced(mating));
    EXPECT_FALSE(balance.IsBalanced(mating));
    const Position level = PositionFrom("startpos moves 5e4d 1a2b 4d3d 2b3b");
    EXPECT_TRUE(IsBalanced(level));
    EXPECT_TRUE(balance.IsBalanced(level));
}

// A judge's refusal leaves an opening out and the search goes on to the next one; a judge that
// refuses everything leaves none.
TEST(Openings, AJudgeHasTheLastWordOnEachOpening)
{
    const std::vector<Opening> plain = RandomOpenings(7, 4, 21);
    Position first;
    std::string error;
    ASSERT_TRUE(PlayMoves(plain[0], first, error)) << error;
    const std::vector<Opening> judged = RandomOpenings(
        7, 4, 20, nullptr, [&](const Position& p) { return p.Hash() != first.Hash(); });
    EXPECT_EQ(judged, std::vector<Opening>(plain.begin() + 1, plain.end()));
    EXPECT_TRUE(RandomOpenings(7, 4, 20, nullptr, [](const Position&) { return false; }).empty());
}

// Judges working at once take the same openings, in the same order, as one judge: for a judge
// that refuses about half of them, for the search that judges them in a match, and when the
// openings run out.
TEST(Openings, JudgesAtOnceTakeWhatOneJudgeTakes)
{
    const OpeningJudge halfRefused = [](const Position& p) { return p.Hash() % 2 == 0; };
    const std::vector<Opening> one = RandomOpenings(7, 4, 30, nullptr, halfRefused);
    ASSERT_EQ(one.size(), 30u);
    EXPECT_EQ(RandomOpenings(7, 4, 30, nullptr, std::vector<OpeningJudge>(3, halfRefused)), one);

    std::vector<std::unique_ptr<SearchBalance>> balances;
    std::vector<OpeningJudge> searches;
    for (int i = 0; i < 3; ++i) {
        balances.push_back(std::make_unique<SearchBalance>(6, 150));
        searches.push_back([balance = balances.back().get()](const Position& p) {
            return balance->IsBalanced(p);
        });
    }
    const std::vector<Opening> searched = RandomOpenings(11, 4, 12, nullptr, searches);
    EXPECT_EQ(searched, RandomOpenings(11, 4, 12, nullptr, searches[0]));
    EXPECT_NE(searched, RandomOpenings(11, 4, 12));

    const OpeningJudge all = [](const Position&) { return true; };
    EXPECT_EQ(RandomOpenings(1, 1, 1000000, nullptr, std::vector<OpeningJudge>(4, all)),
              RandomOpenings(1, 1, 1000000));
}

}  // namespace
