/*
 * Checks how a USI go line becomes a GoCommand: which fields the parameters fill, which values are
 * clamped, and which lines are refused with what message. Sound lines go through Parsed, which
 * fails the test on a refusal; malformed ones call ParseGo directly to look at the error and the
 * result.
 */
#include <gtest/gtest.h>

#include "protocol/usi/go_reader.h"
#include "rules/notation.h"
#include "tests/protocol/usi/parsed_go.h"

TEST(GoCommand, ReadsEveryParameter)
{
    const GoCommand go = Parsed(
        "go ponder btime 1000 wtime -30 binc 5 winc 7 byoyomi 250 movetime 99999999999 depth 12 "
        "nodes 5000");
    EXPECT_TRUE(go.ponder);
    EXPECT_FALSE(go.infinite);
    // btime belongs to sente and wtime to gote.
    EXPECT_EQ(go.remaining[SENTE], 1000);
    EXPECT_EQ(go.remaining[GOTE], 0) << "a clock run below zero counts as empty";
    EXPECT_EQ(go.increment[SENTE], 5);
    EXPECT_EQ(go.increment[GOTE], 7);
    EXPECT_EQ(go.byoyomi, 250);
    // Eleven digits are cut to the maximum, while the nineteen digits in the refusal table below
    // are an error.
    EXPECT_EQ(go.movetime, MAX_CLOCK_MS);
    EXPECT_EQ(go.depth, 12);
    EXPECT_EQ(go.nodes, 5000);
    EXPECT_TRUE(Parsed("go infinite").infinite);
    EXPECT_TRUE(Parsed("go mate 1000").mate);
    // A clock that was not given stays unset, which differs from one given as 0.
    EXPECT_FALSE(Parsed("go").remaining[SENTE].has_value());
}

TEST(GoCommand, RefusesMalformedParameters)
{
    struct Case {
        const char* line;
        // A fragment to be found anywhere in the message, not the whole of it.
        const char* mentions;
    } cases[] = {
        {"go depth 0", "'depth' needs a number from 1 to 30, not '0'"},
        {"go depth 31", "not '31'"},
        {"go depth +3", "not '+3'"},
        {"go depth", "'depth' needs"},
        {"go btime", "'btime' needs a whole number of milliseconds"},
        {"go wtime 1e3", "not '1e3'"},
        {"go byoyomi 12a", "not '12a'"},
        {"go movetime 1234567890123456789", "'movetime' needs"},
        {"go binc -", "not '-'"},
        {"go nodes 0", "'nodes' needs a whole number from 1 to 999999999999999, not '0'"},
        {"go nodes -5", "not '-5'"},
        {"go nodes 1000000000000000", "not '1000000000000000'"},
        {"go nodes", "'nodes' needs"},
        {"go searchmoves 5d5c", "unknown parameter 'searchmoves'"},
    };
    for (const Case& c : cases) {
        GoCommand go;
        // No row asks for depth 5, so finding it afterwards shows the refusal did not write to the
        // field.
        go.depth = 5;
        std::string error;
        EXPECT_FALSE(ParseGo(SplitWords(c.line), go, error)) << c.line;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.line << " -> " << error;
        EXPECT_EQ(go.depth, 5) << "a refused command leaves the result alone";
    }
}
