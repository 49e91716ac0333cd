/*
 * Checks the client's text handling in both directions with fixed lines, then holds one session
 * with the program at HADRIK_USI_PATH. The message tests call the building and reading functions
 * directly and start no process, so a failure there does not depend on an engine or its timing.
 * The session depends on its order of calls: start, handshake, new game, ready, position, go,
 * answer, quit and exit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/usi_client/usi_client.h"

// The USI client's messages: the commands built from values, the engine's lines read into values,
// and a conversation with a real engine.

namespace {

// The optional second argument is one more move, put after those in the list. The word moves
// appears only if there is at least one move from either source.
TEST(UsiMessages, PositionsAreBuiltFromTheStartPosition)
{
    EXPECT_EQ(PositionCommand({}), "position startpos");
    EXPECT_EQ(PositionCommand({"5e4d", "1a2b"}), "position startpos moves 5e4d 1a2b");
    EXPECT_EQ(PositionCommand({}, "2e3d"), "position startpos moves 2e3d");
    EXPECT_EQ(PositionCommand({"5e4d"}, "1a2b"), "position startpos moves 5e4d 1a2b");
    EXPECT_EQ(SetOptionCommand("USI_Hash", "16"), "setoption name USI_Hash value 16");
}

// Runs of spaces count as one separator. A second move is taken only after the word ponder;
// otherwise it stays empty and the line is still accepted. Without a first move, or with another
// first word, there is no result. A resignation comes back as an ordinary move text, which callers
// must tell apart.
TEST(UsiMessages, ABestmoveLineNamesItsMoveAndPonderMove)
{
    const struct {
        const char* line;
        std::optional<BestMove> best;
    } cases[] = {
        {"bestmove 5e4d", BestMove{"5e4d", ""}},
        {"bestmove 5e4d ponder 1a2b", BestMove{"5e4d", "1a2b"}},
        {"bestmove  P*3c   ponder 2a3b ", BestMove{"P*3c", "2a3b"}},
        {"bestmove resign", BestMove{"resign", ""}},
        {"bestmove 5e4d ponder", BestMove{"5e4d", ""}},
        {"bestmove 5e4d later 1a2b", BestMove{"5e4d", ""}},
        {"bestmove", std::nullopt},
        {"bestmovex 5e4d", std::nullopt},
        {"info depth 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadBestMove(c.line), c.best) << c.line;
}

TEST(UsiMessages, AnInfoLineIsReadIntoItsFields)
{
    std::string error;
    // The pv takes the words up to string, and string takes the rest of the line unsplit, so its
    // double space survives.
    const std::optional<InfoLine> info = ReadInfo(
        "info depth 12 seldepth 18 multipv 2 score cp -35 upperbound time 1500 nodes 2000000 "
        "nps 1333333 hashfull 420 currmove 2e3d pv 2e3d 4a3b S*4b string two  spaces",
        error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->depth, 12);
    EXPECT_EQ(info->selDepth, 18);
    EXPECT_EQ(info->multiPv, 2);
    // Fields not named here keep their defaults, so the comparison also shows that mate and
    // lowerBound were not set.
    EXPECT_EQ(info->score, (InfoScore{.value = -35, .upperBound = true}));
    EXPECT_EQ(info->timeMs, 1500);
    EXPECT_EQ(info->nodes, 2000000);
    EXPECT_EQ(info->nps, 1333333);
    EXPECT_EQ(info->hashFull, 420);
    EXPECT_EQ(info->currMove, "2e3d");
    EXPECT_EQ(info->pv, (std::vector<std::string>{"2e3d", "4a3b", "S*4b"}));
    EXPECT_EQ(info->text, "two  spaces");

    // The sign is kept apart from the count because an engine may send a bare + or - when it does
    // not know the distance: -3 gives value -3 and sign -1, while + gives sign 1 and leaves the
    // value at its default.
    const std::optional<InfoLine> mate = ReadInfo("info score mate -3 pv 1a2b", error);
    ASSERT_TRUE(mate) << error;
    EXPECT_EQ(mate->score, (InfoScore{.mate = true, .value = -3, .mateSign = -1}));
    const std::optional<InfoLine> unknownCount = ReadInfo("info score mate + lowerbound", error);
    ASSERT_TRUE(unknownCount) << error;
    EXPECT_EQ(unknownCount->score, (InfoScore{.mate = true, .mateSign = 1, .lowerBound = true}));
    // Words after string are text even if they look like fields, so depth stays unset.
    const std::optional<InfoLine> text = ReadInfo("info string depth 3 is words", error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->depth, std::nullopt);
    EXPECT_EQ(text->text, "depth 3 is words");
}

// Numbers are read strictly: the whole word, within range.
TEST(UsiMessages, AnInfoLineWithAMalformedFieldIsRefused)
{
    // The time has twenty digits and exceeds 64 bits, and multipv counts from 1. A bare sign,
    // allowed after mate, is refused after cp.
    for (const char* line :
         {"info depth", "info depth 5x", "info depth -1", "info nodes 0x10", "info multipv 0",
          "info time 99999999999999999999", "info score 30", "info score cp", "info score cp +",
          "info currmove", "bestmove 5e4d"}) {
        // Made anew for each line, so a message left from an earlier line cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(ReadInfo(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

// A whole conversation with the engine: the handshake, a position, go and the answer in values.
TEST(UsiClient, PlaysAMoveOfARealEngine)
{
    UsiClient client;
    std::string error;
    ASSERT_TRUE(client.Start({HADRIK_USI_PATH}, error)) << error;
    // An empty string means success; otherwise the text is shown in the failure. One line of play
    // per depth lets the pv below be compared with the move chosen.
    ASSERT_EQ(client.Handshake({SetOptionCommand("MultiPV", "1")}, Milliseconds(30000)), "");
    client.NewGame();
    ASSERT_TRUE(client.Ready(Milliseconds(30000)));
    client.SetPosition({"5e4d", "1a2b"});
    client.Go("depth 3");
    const std::optional<EngineAnswer> answer = client.ReadAnswer(Milliseconds(60000));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->best) << answer->line;
    EXPECT_FALSE(answer->best->move.empty());
    // Its deepest iteration's line, read into values.
    const auto deepest = std::find_if(answer->infos.begin(), answer->infos.end(),
                                      [](const InfoLine& info) { return info.depth == 3; });
    // Info lines without a depth are passed over, since an empty optional does not equal 3.
    ASSERT_NE(deepest, answer->infos.end()) << answer->lines.size() << " lines";
    EXPECT_TRUE(deepest->score);
    ASSERT_FALSE(deepest->pv.empty());
    EXPECT_EQ(deepest->pv[0], answer->best->move);
    client.Quit();
    // Reads what is left before waiting, so that an engine still writing is not held up by a full
    // pipe and can exit.
    client.ReadToEnd(Milliseconds(10000));
    EXPECT_EQ(client.WaitForExit(Milliseconds(10000)), 0);
}

}  // namespace
