#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rules/notation.h"
#include "tests/protocol/usi/usi_match.h"
#include "tests/support/mate_positions.h"

// Whole games through pipes: the engine against itself in two processes, and against
// fairy-stockfish, an independently written USI engine, refereed by the rules core.

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED =
    true;  // every search runs several times slower: shorter games, longer clocks
constexpr std::int64_t SLOWDOWN = 4;
#else
constexpr bool SANITIZED = false;
constexpr std::int64_t SLOWDOWN = 1;
#endif

Clocks Timed(Clocks clocks)
{
    return {clocks.mainMs * SLOWDOWN, clocks.byoyomiMs * SLOWDOWN, clocks.incrementMs * SLOWDOWN};
}

Player Hadrik(const std::string& name, bool ponder, bool strong = false)
{
    return {name,
            HADRIK_USI_PATH,
            {std::string("setoption name USI_Ponder value ") + (ponder ? "true" : "false"),
             std::string("setoption name Player value ") + (strong ? "strong" : "classic")},
            ponder,
            true};
}

Player FairyStockfish()
{
    return {"fairy-stockfish",
            FAIRY_STOCKFISH_PATH,
            {"setoption name UCI_Variant value minishogi"},
            false,
            false};
}

}  // namespace

TEST(UsiGames, SelfPlayWithPonderingThroughTwoProcesses)
{
    const Clocks clocks{.mainMs = 2000, .byoyomiMs = 500};
    const GameRecord record =
        PlayGame(Hadrik("hadrik (sente)", true), Hadrik("hadrik (gote)", true), Timed(clocks),
                 SANITIZED ? 12 : 80, Milliseconds(240000));
    std::cout << Describe(record) << '\n';
    EXPECT_EQ(record.failure, "") << Describe(record);
    // Whether the expected reply comes is up to the searches' timing (in a slow sanitizer build
    // the shallow replies often differ); that the engines pondered at all is not.
    EXPECT_GT(record.ponderHits + record.ponderMisses, 0) << Describe(record);
}

struct InteropGame {
    const char* name;
    bool hadrikIsSente;
    bool ponder;
    Clocks clocks;
    bool strong = false;  // the strong player instead of the classic one
};

void PrintTo(const InteropGame& game, std::ostream* out) { *out << game.name; }

class AgainstFairyStockfish : public testing::TestWithParam<InteropGame> {};

TEST_P(AgainstFairyStockfish, PlaysASoundGame)
{
    if (std::string(FAIRY_STOCKFISH_PATH).empty())
        GTEST_SKIP()
            << "fairy-stockfish was not found when the build was configured: the games against it "
            << "need Debian's fairy-stockfish package (scripts/setup installs it)";
    ASSERT_TRUE(std::filesystem::exists(FAIRY_STOCKFISH_PATH))
        << FAIRY_STOCKFISH_PATH << " is missing: it was found when the build was configured";
    const InteropGame& game = GetParam();
    const Player hadrik = Hadrik("hadrik", game.ponder, game.strong);
    const Player other = FairyStockfish();
    const GameRecord record =
        PlayGame(game.hadrikIsSente ? hadrik : other, game.hadrikIsSente ? other : hadrik,
                 Timed(game.clocks), SANITIZED ? 10 : 60, Milliseconds(180000));
    std::cout << game.name << ": " << Describe(record) << '\n';
    EXPECT_EQ(record.failure, "") << Describe(record);
    EXPECT_GE(record.moves.size(), SANITIZED ? 10u : 8u) << Describe(record);
}

INSTANTIATE_TEST_SUITE_P(
    UsiGames, AgainstFairyStockfish,
    testing::Values(InteropGame{"HadrikSenteByoyomiPonder", true, true, {1000, 500, 0}},
                    InteropGame{"HadrikGoteByoyomi", false, false, {1000, 500, 0}},
                    InteropGame{"HadrikSenteIncrement", true, false, {3000, 0, 100}},
                    InteropGame{"HadrikGoteSuddenDeathPonder", false, true, {6000, 0, 0}},
                    InteropGame{"StrongSenteByoyomiPonder", true, true, {1000, 500, 0}, true},
                    InteropGame{"StrongGoteIncrement", false, false, {3000, 0, 100}, true}),
    [](const testing::TestParamInfo<InteropGame>& row) { return std::string(row.param.name); });

// The mate table against Fairy-Stockfish's own search for mates ("go mate" with a depth, so
// that its answer does not depend on the machine's speed): its shortest mate is as long as the
// line our go mate answers, and it finds none where ours proves there is none.
TEST(UsiMates, AgreeWithFairyStockfish)
{
    if (std::string(FAIRY_STOCKFISH_PATH).empty())
        GTEST_SKIP() << "fairy-stockfish was not found when the build was configured";
    const Milliseconds patience(300000);
    UsiProcess ours;
    StartEngine(ours, HADRIK_USI_PATH);
    for (const MatePosition& row : MATE_POSITIONS) {
        SCOPED_TRACE(row.sfen);
        // A fresh process for each position: what it has searched before would change its answer.
        UsiProcess fairy;
        StartEngine(fairy, FAIRY_STOCKFISH_PATH);
        fairy.Send("setoption name UCI_Variant value minishogi");
        fairy.Send(std::string("position sfen ") + row.sfen);
        fairy.Send("go depth 16 mate 7");
        std::vector<std::string> lines;
        ASSERT_TRUE(fairy.ReadUntil("bestmove", patience, &lines));
        std::string score = "none";
        for (const std::string& line : lines) {
            const std::vector<std::string> w = SplitWords(line);
            const auto at = std::find(w.begin(), w.end(), "score");
            if (at != w.end() && at + 2 < w.end()) score = *(at + 1) + " " + *(at + 2);
        }
        ours.Send(std::string("position sfen ") + row.sfen);
        ours.Send("go mate infinite");
        const std::optional<std::string> answer = ours.ReadUntil("checkmate", patience);
        ASSERT_TRUE(answer);
        const std::vector<std::string> words = SplitWords(*answer);
        if (row.plies > 0) {
            EXPECT_EQ(score, "mate " + std::to_string(row.plies));
            EXPECT_EQ(int(words.size()) - 1, row.plies) << *answer;
        } else {
            EXPECT_EQ(score.rfind("mate ", 0), std::string::npos) << score;
            EXPECT_EQ(*answer, "checkmate nomate");
        }
        fairy.Send("quit");
        EXPECT_EQ(fairy.WaitForExit(patience), 0);
    }
    ours.Send("quit");
    EXPECT_EQ(ours.WaitForExit(patience), 0);
}
