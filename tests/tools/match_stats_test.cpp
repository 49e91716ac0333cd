#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tools/match/match_stats.h"

// The match figures against values worked out by hand from the formulas: Elo = -400 log10(1/s - 1),
// the 95 % margin from the per-game variance, and the normal-approximation SPRT.

namespace {

struct StatsCase {
    Tally tally;
    double score, elo, margin, llr;  // llr for elo0 0, elo1 10
};

void PrintTo(const StatsCase& c, std::ostream* out)
{
    *out << "+" << c.tally.wins << " =" << c.tally.draws << " -" << c.tally.losses;
}

// The test the expected log-likelihood ratios are worked out for.
constexpr SprtSettings SPRT_SETTINGS{.elo0 = 0, .elo1 = 10, .alpha = 0.05, .beta = 0.05};

class MatchStats : public testing::TestWithParam<StatsCase> {};

TEST_P(MatchStats, ScoreEloMarginAndLlrMatchTheFormulas)
{
    const StatsCase& c = GetParam();
    EXPECT_NEAR(c.tally.Score(), c.score, 1e-9);
    const EloEstimate elo = EstimateElo(c.tally);
    EXPECT_NEAR(elo.elo, c.elo, 1e-6);
    EXPECT_NEAR(elo.margin, c.margin, 1e-6);
    EXPECT_NEAR(Sprt(c.tally, SPRT_SETTINGS).llr, c.llr, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Tallies, MatchStats,
                         testing::Values(StatsCase{{.wins = 7, .draws = 0, .losses = 17},
                                                   7.0 / 24,
                                                   -154.14035254560682,
                                                   172.5479165939617,
                                                   -0.3602169131231674},
                                         StatsCase{{.wins = 60, .draws = 20, .losses = 20},
                                                   0.7,
                                                   147.19071411783776,
                                                   66.01338122038528,
                                                   1.7337133119290997},
                                         StatsCase{{.wins = 30, .draws = 40, .losses = 30},
                                                   0.5,
                                                   0,
                                                   53.15797978005325,
                                                   -0.06899702274212136}));

TEST(MatchStats, EloAndScoreAreInverse)
{
    for (double elo : {-400.0, -100.0, 0.0, 35.5, 190.0})
        EXPECT_NEAR(EloFromScore(ScoreFromElo(elo)), elo, 1e-9);
    EXPECT_NEAR(ScoreFromElo(190), 0.75, 0.002);  // +190 Elo is about a 75 % score
}

TEST(MatchStats, OneSidedResultsHaveNoFiniteEstimate)
{
    EXPECT_TRUE(std::isinf(EstimateElo(Tally{.losses = 5}).elo));
    EXPECT_LT(EstimateElo(Tally{.losses = 5}).elo, 0);
    EXPECT_TRUE(std::isinf(EstimateElo(Tally{.wins = 5}).margin));
    EXPECT_TRUE(std::isinf(EstimateElo(Tally{}).margin));
    // Every game alike gives no variance: the test goes on instead of dividing by zero.
    EXPECT_EQ(Sprt(Tally{.draws = 8}, SprtSettings{}).verdict, SprtVerdict::CONTINUE);
}

TEST(MatchStats, SprtDecidesAtItsBounds)
{
    const SprtSettings settings = SPRT_SETTINGS;
    const SprtState start = Sprt(Tally{}, settings);
    EXPECT_NEAR(start.lower, std::log(0.05 / 0.95), 1e-12);
    EXPECT_NEAR(start.upper, std::log(0.95 / 0.05), 1e-12);
    EXPECT_EQ(Sprt(Tally{.wins = 60, .draws = 20, .losses = 20}, settings).verdict,
              SprtVerdict::CONTINUE);
    EXPECT_EQ(Sprt(Tally{.wins = 600, .draws = 200, .losses = 200}, settings).verdict,
              SprtVerdict::ACCEPT_H1);
    EXPECT_EQ(Sprt(Tally{.wins = 200, .draws = 200, .losses = 600}, settings).verdict,
              SprtVerdict::ACCEPT_H0);
}

// The estimate by pairs, from the pairs' own spread: the first row is the 400 games of the eighth
// network against Fairy-Stockfish at 200 ms (seed 17), whose game-by-game margin is +/-37.
TEST(MatchStats, EloByPairsTakesThePairsSpread)
{
    const struct {
        Pentanomial pentanomial;
        double elo, margin;
    } cases[] = {
        {{{4, 0, 121, 0, 75}}, 128.9518322300627, 28.662952264619115},
        {{{1, 0, 8, 0, 1}}, 0, 98.88906720326875},
        {{{0, 0, 5, 0, 5}}, 190.848501887865, 162.302379628196},
    };
    for (const auto& c : cases) {
        const EloEstimate elo = EstimateEloByPairs(c.pentanomial);
        EXPECT_NEAR(elo.elo, c.elo, 1e-6);
        EXPECT_NEAR(elo.margin, c.margin, 1e-6);
    }
    EXPECT_TRUE(std::isinf(EstimateEloByPairs({{0, 0, 1, 0, 0}}).margin)) << "one pair";
    EXPECT_TRUE(std::isinf(EstimateEloByPairs({{0, 0, 7, 0, 0}}).margin)) << "every pair alike";
    EXPECT_TRUE(std::isinf(EstimateEloByPairs({}).margin));
}

// The test on pairs, computed by hand: ten pairs scoring 0, 0.5, 1 (three), 1.5 (three) and 2
// (two) points score 0.6 a game; against elo0 0 (score 1/2) and elo1 400 log10 3 (score 3/4) the
// pairs' mean square distances are 0.1 and 0.1125, so the ratio is 10 / 2 * log(8 / 9). Pairs far
// above elo1 accept it, far below elo0 accept elo0; every pair alike leaves it at 0.
TEST(MatchStats, PentanomialSprtTakesTheLogOfThePairsDistancesFromEachHypothesis)
{
    const SprtSettings settings{
        .elo0 = 0, .elo1 = 400 * std::log10(3.0), .alpha = 0.05, .beta = 0.05};
    const SprtState state = PentanomialSprt({{1, 1, 3, 3, 2}}, settings);
    EXPECT_NEAR(state.llr, 5 * std::log(8.0 / 9.0), 1e-12);
    EXPECT_NEAR(state.lower, std::log(0.05 / 0.95), 1e-12);
    EXPECT_NEAR(state.upper, std::log(0.95 / 0.05), 1e-12);
    EXPECT_EQ(state.verdict, SprtVerdict::CONTINUE);

    EXPECT_EQ(PentanomialSprt({{2, 5, 20, 40, 33}}, SPRT_SETTINGS).verdict, SprtVerdict::ACCEPT_H1);
    EXPECT_EQ(PentanomialSprt({{33, 40, 20, 5, 2}}, SPRT_SETTINGS).verdict, SprtVerdict::ACCEPT_H0);
    EXPECT_EQ(PentanomialSprt({{0, 0, 9, 0, 0}}, SPRT_SETTINGS).llr, 0);
    EXPECT_EQ(PentanomialSprt({}, SPRT_SETTINGS).llr, 0);
}

// Games counted by opening pairs: games 2k and 2k + 1 play the same opening, whatever order they
// finish in; a game whose partner has not finished is in no pair.
TEST(MatchStats, PairsCountByOpeningInAnyOrder)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> games;  // (game, the first engine's half points)
        Pentanomial expected;
        int unpaired;
    } cases[] = {
        {"EveryPairScore",
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 0}, {6, 1}, {7, 2}, {8, 2}, {9, 2}},
         {{1, 1, 1, 1, 1}},
         0},
        {"OutOfOrder", {{3, 2}, {0, 1}, {2, 1}, {1, 1}}, {{0, 0, 1, 1, 0}}, 0},
        {"UnpairedLastGame", {{0, 2}, {1, 2}, {2, 0}}, {{0, 0, 0, 0, 1}}, 1},
        {"NeighboursOfTwoOpenings", {{1, 2}, {2, 2}}, {{0, 0, 0, 0, 0}}, 2},
    };
    for (const auto& c : cases) {
        PairCounter counter;
        for (const auto& [game, halfPoints] : c.games) counter.Add(game, halfPoints);
        for (int points = 0; points < 5; ++points)
            EXPECT_EQ(counter.Counts().pairs[points], c.expected.pairs[points])
                << c.name << ": pairs scoring " << points / 2.0;
        EXPECT_EQ(counter.Unpaired(), c.unpaired) << c.name;
    }
}

}  // namespace
