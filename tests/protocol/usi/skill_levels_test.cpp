#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/strong/skill.h"
#include "rules/notation.h"
#include "tests/protocol/usi/usi_match.h"

// The strength levels in whole games through pipes: each level, searching its few best lines
// and picking one, plays only legal moves, sound info lines and bestmoves, on time at a fast
// clock, with a level set directly or through a rating.

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::int64_t SLOWDOWN = 4;
constexpr int PLIES = 16;
#else
constexpr std::int64_t SLOWDOWN = 1;
constexpr int PLIES = 60;
#endif

// A level's setoption lines: "Skill Level value N", or a rating with the limit on.
Player AtLevel(const std::vector<std::string>& settings, bool ponder)
{
    Player player{settings.back(),
                  HADRIK_USI_PATH,
                  {std::string("setoption name USI_Ponder value ") + (ponder ? "true" : "false")},
                  ponder,
                  true};
    for (const std::string& setting : settings) player.setup.push_back("setoption name " + setting);
    return player;
}

struct LevelGame {
    const char* name;
    std::vector<std::string> sente;  // each setoption after "setoption name "
    std::vector<std::string> gote;
    bool ponder = false;  // both ponder on the reply they expect
};

void PrintTo(const LevelGame& game, std::ostream* out) { *out << game.name; }

class LevelGames : public testing::TestWithParam<LevelGame> {};

TEST_P(LevelGames, PlaySoundMovesOnTime)
{
    const LevelGame& game = GetParam();
    const Clocks clocks{.mainMs = 2000 * SLOWDOWN, .byoyomiMs = 200 * SLOWDOWN};
    const GameRecord record =
        PlayGame(AtLevel(game.sente, game.ponder), AtLevel(game.gote, game.ponder), clocks, PLIES,
                 Milliseconds(240000));
    std::cout << game.name << ": " << Describe(record) << '\n';
    EXPECT_EQ(record.failure, "") << Describe(record);
    EXPECT_GE(record.moves.size(), 8u) << Describe(record);
}

INSTANTIATE_TEST_SUITE_P(
    SkillLevels, LevelGames,
    testing::Values(
        LevelGame{"Weakest_vs_Strongest", {"Skill Level value 0"}, {"Skill Level value 19"}},
        LevelGame{"Level5_vs_Level14", {"Skill Level value 5"}, {"Skill Level value 14"}},
        LevelGame{"Level10_vs_Level2", {"Skill Level value 10"}, {"Skill Level value 2"}},
        LevelGame{
            "Level12_vs_Level6_Pondering", {"Skill Level value 12"}, {"Skill Level value 6"}, true},
        LevelGame{"Level17_vs_FullStrength", {"Skill Level value 17"}, {"Skill Level value 20"}},
        // The rating limit overrides the level.
        LevelGame{"LowRating_vs_Level8",
                  {"Skill Level value 20", "USI_LimitStrength value true", "USI_Elo value 600"},
                  {"Skill Level value 8"}}),
    [](const testing::TestParamInfo<LevelGame>& row) { return std::string(row.param.name); });

// Below full strength a go searches the level's lines to the level's depth and answers the first
// move of one of the deepest iteration's lines, whatever the clock allows.
TEST(SkillLevels, AnswerOneOfTheLinesSearchedToTheLevelsDepth)
{
    const int level = 6;
    UsiProcess engine;
    StartEngine(engine, HADRIK_USI_PATH);
    engine.Send("setoption name Skill Level value " + std::to_string(level));
    for (int game = 0; game < 8; ++game) {
        engine.Send("usinewgame");
        engine.Send("position startpos moves 5d5c 1b1c 4e4d");
        engine.Send("go btime 600000 wtime 600000");
        std::vector<std::string> infos;
        const auto answer = engine.ReadUntil("bestmove", Milliseconds(60000), &infos);
        ASSERT_TRUE(answer);
        int deepest = 0;
        std::vector<std::string> firstMoves;
        for (const std::string& line : infos) {
            const std::vector<std::string> words = SplitWords(line);
            if (words.size() < 3 || words[1] != "depth") continue;
            const int depth = std::stoi(words[2]);
            if (depth > deepest) firstMoves.clear();
            deepest = std::max(deepest, depth);
            const auto pv = std::find(words.begin(), words.end(), "pv");
            ASSERT_NE(pv, words.end()) << line;
            ASSERT_NE(std::find(words.begin(), words.end(), "multipv"), words.end()) << line;
            if (pv + 1 != words.end()) firstMoves.push_back(*(pv + 1));
        }
        EXPECT_EQ(deepest, strong::LimitsOfSkill(level).maxDepth);
        EXPECT_EQ(firstMoves.size(), std::size_t(strong::LimitsOfSkill(level).lines));
        const std::string move = SplitWords(*answer)[1];
        EXPECT_NE(std::find(firstMoves.begin(), firstMoves.end(), move), firstMoves.end())
            << *answer;
    }
    engine.Send("quit");
    EXPECT_EQ(engine.WaitForExit(Milliseconds(60000)), 0);
}

}  // namespace
