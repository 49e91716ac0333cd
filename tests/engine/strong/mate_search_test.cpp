#include <gtest/gtest.h>

#include "engine/strong/mate_search.h"
#include "engine/strong/strong_bot.h"
#include "rules/notation.h"
#include "tests/support/mate_positions.h"
#include "tests/support/positions.h"

using namespace strong;

namespace {

// A generous bound in nodes (not time), so that a loaded machine cannot change an answer.
constexpr std::int64_t NODE_BUDGET = 20000000;

SPosition BoardOf(const std::string& description)
{
    SPosition board;
    EXPECT_TRUE(SetFromGame(board, GameFrom(description))) << description;
    return board;
}

std::string LineText(const std::vector<SMove>& line)
{
    std::string text;
    for (SMove m : line) text += FormatMove(ToRulesMove(m)) + " ";
    return text;
}

// Replays the line on the board: every move legal, every move of the mating side a check, and
// the side to move mated at its end. Empty when sound, else what is wrong.
std::string CheckMatingLine(SPosition& board, const std::vector<SMove>& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const SMove m = line[i];
        if (!board.IsPseudoLegal(m) || !board.IsLegalMove(m))
            return "illegal move " + std::to_string(i + 1);
        if (i % 2 == 0 && !board.GivesCheck(m))
            return "move " + std::to_string(i + 1) + " gives no check";
        board.Make(m);
    }
    if (line.size() % 2 == 0 || board.HasLegalMove()) return "the line does not end in mate";
    return "";
}

class MateTable : public testing::TestWithParam<MatePosition> {};

TEST_P(MateTable, FindsAShortestMateByChecksOrProvesThereIsNone)
{
    const MatePosition& row = GetParam();
    const std::string description = std::string("sfen ") + row.sfen;
    SPosition board = BoardOf(description);
    MateSearcher searcher;
    const MateResult result = searcher.Search(board, MAX_MATE_MOVES, NODE_BUDGET, 0);
    if (row.plies == 0) {
        EXPECT_EQ(result.outcome, MateResult::Outcome::NO_MATE) << row.sfen;
        EXPECT_TRUE(result.line.empty());
        return;
    }
    ASSERT_EQ(result.outcome, MateResult::Outcome::MATE) << row.sfen;
    EXPECT_EQ(int(result.line.size()), row.plies) << row.sfen << ": " << LineText(result.line);
    EXPECT_EQ(CheckMatingLine(board, result.line), "") << row.sfen << ": " << LineText(result.line);
    // Deepened one move at a time: a budget one move short finds nothing.
    if (row.plies > 1) {
        SPosition again = BoardOf(description);
        const MateResult shorter = MateSearcher().Search(again, row.plies / 2, NODE_BUDGET, 0);
        EXPECT_NE(shorter.outcome, MateResult::Outcome::MATE) << row.sfen;
    }
}

INSTANTIATE_TEST_SUITE_P(MateSearch, MateTable, testing::ValuesIn(MATE_POSITIONS),
                         [](const testing::TestParamInfo<MatePosition>& row) {
                             return "Row" + std::to_string(row.index) + "_" +
                                    (row.param.plies ? "MateIn" + std::to_string(row.param.plies)
                                                     : std::string("NoMate"));
                         });

TEST(MateSearch, AnsweredUnknownWhenCutShortByNodesOrStop)
{
    // A mate in 13 plies needs far more than a thousand nodes.
    SPosition board = BoardOf("sfen 2r1k/b3p/1GP2/2K2/3Br w Sgs 34");
    const std::uint64_t key = board.Key();
    const int ply = board.GamePly();
    MateSearcher searcher;
    EXPECT_EQ(searcher.Search(board, MAX_MATE_MOVES, 1000, 0).outcome,
              MateResult::Outcome::UNKNOWN);
    searcher.stop.store(true);
    EXPECT_EQ(searcher.Search(board, MAX_MATE_MOVES, 0, 0).outcome, MateResult::Outcome::UNKNOWN);
    // The board is left as it was.
    EXPECT_EQ(board.Key(), key);
    EXPECT_EQ(board.GamePly(), ply);
}

}  // namespace
