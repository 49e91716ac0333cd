#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/strong/skill.h"
#include "engine/strong/skill_play.h"
#include "engine/strong/strong_bot.h"
#include "tests/engine/strong/self_play.h"
#include "tests/support/positions.h"

using namespace strong;

namespace {

// How often, in so many draws from one seed, a level passes over the best of the lines.
int WorseLinesPicked(const std::vector<int>& values, int level, int draws)
{
    std::mt19937_64 random(2027);
    int worse = 0;
    for (int i = 0; i < draws; ++i)
        if (values[PickSkillLine(values, level, random)] < values[0]) ++worse;
    return worse;
}

IterationReport Line(int depth, int line, int value, SMove move)
{
    IterationReport report;
    report.depth = depth;
    report.line = line;
    report.value = value;
    report.pv = {move};
    return report;
}

}  // namespace

// Whatever the values (mates, equal values, a single line), the pick is one of the lines given.
TEST(SkillPick, IsAlwaysOneOfTheLines)
{
    std::mt19937_64 values(7);
    std::mt19937_64 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> lines(1 + values() % 6);
        for (int& v : lines) {
            const int kind = int(values() % 8);
            v = kind == 0   ? MATE_VALUE - 3
                : kind == 1 ? -(MATE_VALUE - 4)
                            : int(values() % 2001) - 1000;
        }
        for (int level = MIN_SKILL_LEVEL; level <= FULL_SKILL_LEVEL; ++level)
            ASSERT_LT(PickSkillLine(lines, level, random), lines.size()) << "level " << level;
    }
    EXPECT_EQ(PickSkillLine({}, 0, random), 0u);
}

// Full strength plays the best line wherever it stands, and a line that mates stays far ahead of
// a line that is mated even at the weakest level.
TEST(SkillPick, FullStrengthPlaysTheBestLine)
{
    std::mt19937_64 random(3);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(PickSkillLine({10, 50, 49, -300}, FULL_SKILL_LEVEL, random), 1u);
        EXPECT_EQ(PickSkillLine({-(MATE_VALUE - 2), MATE_VALUE - 5}, MIN_SKILL_LEVEL, random), 1u);
    }
}

// Over many draws from the same seed, each level passes over the best line more often than the
// level above it, the more so the closer the worse lines lie; a line far below is rarely taken
// even at the weakest level.
TEST(SkillPick, WeakerLevelsPickWorseLinesMoreOften)
{
    const std::vector<int> close = {100, 95, 90, 50};
    EXPECT_EQ(WorseLinesPicked(close, FULL_SKILL_LEVEL, 4000), 0);
    for (int level = MIN_SKILL_LEVEL; level < FULL_SKILL_LEVEL; ++level)
        EXPECT_GT(WorseLinesPicked(close, level, 4000), WorseLinesPicked(close, level + 1, 4000))
            << "level " << level;
    EXPECT_GT(WorseLinesPicked(close, MIN_SKILL_LEVEL, 4000), 2000);
    EXPECT_LT(WorseLinesPicked({100, -2500, -2900, -3000}, MIN_SKILL_LEVEL, 4000), 200);
}

// The levels' limits and ratings grow with the level; a rating maps to the strongest level not
// rated above it.
TEST(SkillLevels, GrowWithTheLevelAndMapRatingsOntoThem)
{
    for (int level = MIN_SKILL_LEVEL; level + 1 < FULL_SKILL_LEVEL; ++level) {
        const SkillLimits low = LimitsOfSkill(level), high = LimitsOfSkill(level + 1);
        EXPECT_LE(low.maxDepth, high.maxDepth) << "level " << level;
        EXPECT_LE(low.maxNodes, high.maxNodes) << "level " << level;
        EXPECT_GT(low.temperature, high.temperature) << "level " << level;
    }
    for (int level = MIN_SKILL_LEVEL; level <= FULL_SKILL_LEVEL; ++level) {
        EXPECT_EQ(SkillOfElo(EloOfSkill(level)), level);
        if (level < FULL_SKILL_LEVEL) {
            ASSERT_LT(EloOfSkill(level), EloOfSkill(level + 1));
            EXPECT_EQ(SkillOfElo(EloOfSkill(level + 1) - 1), level);
        }
    }
    EXPECT_EQ(SkillOfElo(EloOfSkill(MIN_SKILL_LEVEL) - 500), MIN_SKILL_LEVEL);
    EXPECT_EQ(SkillOfElo(EloOfSkill(FULL_SKILL_LEVEL) + 500), FULL_SKILL_LEVEL);
}

// The level's depth and nodes apply where they are tighter than the search's own; its clock
// stays.
TEST(SkillPlay, LimitsTheSearchAndSearchesSeveralLines)
{
    const SkillPlay play(3);
    SearchLimits limits;
    limits.softMs = 300;
    limits.hardMs = 400;
    const SearchLimits level = play.Limit(limits);
    EXPECT_EQ(level.maxDepth, LimitsOfSkill(3).maxDepth);
    EXPECT_EQ(level.maxNodes, LimitsOfSkill(3).maxNodes);
    EXPECT_EQ(level.softMs, 300);
    EXPECT_EQ(level.hardMs, 400);
    limits.maxDepth = 1;
    limits.maxNodes = 100;
    EXPECT_EQ(play.Limit(limits).maxDepth, 1);
    EXPECT_EQ(play.Limit(limits).maxNodes, 100);
    EXPECT_EQ(play.Lines(1), LimitsOfSkill(3).lines);
    EXPECT_EQ(play.Lines(12), 12);
}

// The pick is among the latest completed iteration's lines: an earlier iteration's and a cut-off
// line's moves are never played.
TEST(SkillPlay, PicksAmongTheLatestCompletedIteration)
{
    SkillPlay play(MIN_SKILL_LEVEL);
    std::mt19937_64 random(5);
    EXPECT_EQ(play.Pick(random), nullptr);
    for (int line = 1; line <= 4; ++line) play.Add(Line(3, line, 0, SMove(line)));
    for (int line = 1; line <= 3; ++line) play.Add(Line(4, line, -10 * line, SMove(10 + line)));
    IterationReport cut = Line(5, 1, 900, SMove(99));
    cut.lowerBound = true;
    play.Add(cut);
    for (int i = 0; i < 300; ++i) {
        const IterationReport* picked = play.Pick(random);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->depth, 4);
        EXPECT_TRUE(picked->pv[0] >= 11 && picked->pv[0] <= 13) << picked->pv[0];
    }
}

// Every level, searching and picking as the player does, plays only legal moves in a short game
// against itself, and a move of each search is one of its lines.
TEST(SkillPlay, EveryLevelPlaysLegalMoves)
{
    for (int level = MIN_SKILL_LEVEL; level < FULL_SKILL_LEVEL; level += 3) {
        SCOPED_TRACE("level " + std::to_string(level));
        CStrongBot bot;
        SkillPlay play(level);
        std::mt19937_64 random{std::uint64_t(level)};
        bot.SetMultiPv(play.Lines(1));
        SearchLimits limits;
        limits.softMs = limits.hardMs = 600'000;  // only the level's limits end these searches
        bot.SetLimits(play.Limit(limits));
        bot.SetIterationListener([&](const IterationReport& r) { play.Add(r); });
        std::vector<Position> game = GameFrom("startpos");
        for (int ply = 0; ply < 16; ++ply) {
            Move searched;
            bot.Think(game, searched);
            Position p = game.back();
            if (searched.IsNone()) {
                EXPECT_TRUE(p.IsMated()) << ToSfen(p);
                break;
            }
            const IterationReport* picked = play.Pick(random);
            ASSERT_NE(picked, nullptr) << ToSfen(p);
            const Move move = ToRulesMove(picked->pv[0]);
            ASSERT_TRUE(IsSound(p, move)) << FormatMove(move) << " in " << ToSfen(p);
            EXPECT_LE(picked->depth, LimitsOfSkill(level).maxDepth);
            p.MakeMove(move);
            game.push_back(p);
        }
    }
}
