#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rules/notation.h"
#include "tools/usi_client/usi_process.h"

// The strong player has two front ends, hadrik-usi and hadrik-cli think: they give one answer,
// on odd positions as well (no king for a side, ten kings, a lost side), where the search itself
// finds no move.

namespace {

constexpr Milliseconds PROMPTLY(60000);  // generous: a depth-2 search, under the sanitizers too

// The move hadrik-cli's strong player answers for the position.
std::string CliAnswer(const std::string& position)
{
    const std::string command = std::string(HADRIK_CLI_PATH) + " think " + position +
                                " --player strong --depth 2 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::string output;
    char chunk[4096];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    pclose(pipe);
    const std::size_t at = output.rfind("bestmove ");
    return at == std::string::npos ? "no bestmove in: " + output : SplitWords(output.substr(at))[1];
}

// The move hadrik-usi's strong player answers for the position, a fresh game each time.
std::string UsiAnswer(UsiProcess& engine, const std::string& position)
{
    engine.Send("usinewgame");
    engine.Send("position " + position);
    engine.Send("go depth 2");
    const auto line = engine.ReadUntil("bestmove", PROMPTLY);
    return line ? SplitWords(*line)[1] : "no bestmove";
}

}  // namespace

TEST(PlayerFrontEnds, TheStrongPlayerGivesOneAnswerThroughBoth)
{
    UsiProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start(HADRIK_USI_PATH, error)) << error;
    engine.Send("usi");
    ASSERT_TRUE(engine.ReadUntil("usiok", PROMPTLY));
    engine.Send("setoption name Player value strong");
    engine.Send("setoption name Use NNUE value false");  // hadrik-cli think's evaluation
    engine.Send("isready");
    ASSERT_TRUE(engine.ReadUntil("readyok", PROMPTLY));

    const char* const positions[] = {
        "startpos",
        "sfen rbsgk/4p/5/P4/1GSBR b - 1",  // sente has no king
        "sfen rbsgk/4p/5/P4/1GSBR w - 1",
        "sfen kkkkk/5/5/5/KKKKK b - 1",  // ten kings
        "sfen 4k/5/5/5/5 b - 1",         // sente has no king and no move
        "sfen 4k/5/5/5/K4 w - 1",
        "sfen k4/1G3/5/5/4K w - 1",
    };
    for (const char* position : positions) {
        const std::string usi = UsiAnswer(engine, position);
        EXPECT_EQ(CliAnswer(position), usi) << position;
        EXPECT_NE(usi.rfind("no bestmove", 0), 0u) << position;
    }
    engine.Send("quit");
    EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0);
}
