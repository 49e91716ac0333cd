/*
 * Feeds the same search iterations and final answers to the USI reporter and the XBoard relay and
 * compares the text each writes. BothProtocols joins the two to lists that collect their lines,
 * and Moves turns USI move text into the moves the reports carry. The relay also holds state: it
 * must be told whether a move or a hint is wanted before the answer arrives, and it keeps the
 * answer and the latest thinking for later queries. Score texts and checkmate lines come from
 * plain functions and are tested without an engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocol/protocol_output.h"
#include "protocol/usi/usi_report.h"
#include "protocol/xboard/xboard_notation.h"
#include "protocol/xboard/xboard_relay.h"
#include "rules/notation.h"

// One report, two protocols: what a player reports as a value comes out as the same score, line
// and answer in USI's words and in XBoard's.

namespace {

// A word that does not parse fails the test but does not stop it; a move is still pushed for it,
// so positions in the list match the words.
std::vector<Move> Moves(const std::string& usi)
{
    std::vector<Move> moves;
    for (const std::string& word : SplitWords(usi)) {
        Move move;
        std::string error;
        EXPECT_TRUE(ParseMove(word, move, error)) << error;
        moves.push_back(move);
    }
    return moves;
}

// The USI and the XBoard side of the engine, each writing its lines into a list.
class BothProtocols {
public:
    // XBoard's post setting governs thinking output, so it is on before any iteration is fed.
    BothProtocols() { xboard.SetPost(true); }

    // Declaration order matters: the outputs are built before the two reporters that take them,
    // and the lists outlive them all. The callbacks capture this, so an object has to stay where
    // it was built; a copy's callbacks would still write to the first one's lists.
    std::vector<std::string> usiLines, xboardLines;
    ProtocolOutput usiOutput{[this](std::string_view line) { usiLines.emplace_back(line); }};
    ProtocolOutput xboardOutput{[this](std::string_view line) { xboardLines.emplace_back(line); }};
    CUsiReport usi{usiOutput};
    CXboardRelay xboard{xboardOutput, {}};
};

// The last line written, "" for none.
std::string Last(const std::vector<std::string>& lines)
{
    return lines.empty() ? "" : lines.back();
}

}  // namespace

TEST(SearchReport, ScoresInCentipawnsOrMateDistances)
{
    const struct {
        SearchScore score;
        const char* usi;
        // A mate is 100000 plus the moves, rounded up from plies, with the sign of the side that
        // mates: 3 plies are 2 moves, so 100002, and being mated in 4 gives -100002. An unknown
        // distance leaves the bare 100000.
        long long xboard;  // XBoard counts moves to the mate, USI plies
    } cases[] = {
        {SearchScore::Centipawns(0), "cp 0", 0},
        {SearchScore::Centipawns(-153), "cp -153", -153},
        {SearchScore::Mate(true, 1), "mate 1", 100001},
        {SearchScore::Mate(true, 3), "mate 3", 100002},
        {SearchScore::Mate(false, 2), "mate -2", -100001},
        {SearchScore::Mate(false, 4), "mate -4", -100002},
        {SearchScore::Mate(true, std::nullopt), "mate +", 100000},
        {SearchScore::Mate(false, std::nullopt), "mate -", -100000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UsiScoreText(c.score), c.usi);
        EXPECT_EQ(XboardScore(c.score), c.xboard) << c.usi;
    }
}

TEST(SearchReport, IterationsAsInfoLinesAndThinkingLines)
{
    // Fills in the counters only. Score, bound, line and current move keep their defaults, which
    // the row without a score relies on.
    const auto Iteration = [](int depth, int selDepth, long long ms, long long nodes) {
        SearchIteration iteration;
        iteration.depth = depth;
        iteration.selDepth = selDepth;
        iteration.milliseconds = ms;
        iteration.nodes = nodes;
        return iteration;
    };
    SearchIteration thinking = Iteration(5, 9, 250, 100000);
    thinking.score = SearchScore::Mate(true, 3);
    // Only the USI line shows this move, as currmove; XBoard's has no place for it.
    thinking.currentMove = Moves("5e4d")[0];
    thinking.pv = Moves("5e4d 1a1b 4d3c");

    // At 0 ms the speed is reckoned as if 1 ms had passed, so 999 nodes give 999000 a second and
    // nothing divides by zero.
    SearchIteration secondLine = Iteration(7, 11, 0, 999);
    secondLine.multiPv = 2;
    secondLine.score = SearchScore::Centipawns(-37);
    secondLine.pv = Moves("2e3d");

    // Both divisions round down: 1999 ms become 199 centiseconds, and 30000 nodes in 1999 ms
    // become 15007 a second.
    SearchIteration pondering = Iteration(4, 6, 1999, 30000);
    pondering.score = SearchScore::Mate(false, 2);
    pondering.bound = ScoreBound::UPPER;
    pondering.pv = Moves("1a1b");

    SearchIteration bounded = Iteration(4, 4, 10, 50);
    bounded.score = SearchScore::Mate(true, std::nullopt);
    bounded.bound = ScoreBound::LOWER;

    const struct {
        const char* name;
        SearchIteration iteration;
        const char* usi;
        // The fields are depth, score, centiseconds, nodes, selective depth and speed, then a tab
        // and the line. A ? marks an upper bound and a ! a lower one, even where there is no line.
        // Squares are renamed: file 5 is a and file 1 is e, rank e is 1 and rank a is 5, so 5e4d
        // becomes a1b2.
        const char* xboard;  // "" when XBoard leaves the iteration out
    } cases[] = {
        {"a mate with the move searched last", thinking,
         "info depth 5 seldepth 9 time 250 nodes 100000 nps 400000 score mate 3 currmove 5e4d pv "
         "5e4d 1a1b 4d3c",
         "5 100002 25 100000 9 400000\ta1b2 e5e4 b2c3"},
        {"the second of several lines", secondLine,
         "info depth 7 seldepth 11 time 0 nodes 999 nps 999000 multipv 2 score cp -37 pv 2e3d",
         "7 -37 0 999 11 999000\td1c2"},
        {"an upper bound while pondering", pondering,
         "info depth 4 seldepth 6 time 1999 nodes 30000 nps 15007 score mate -2 upperbound pv 1a1b",
         "4 -100001 199 30000 6 15007\te5e4?"},
        {"a lower bound without a line", bounded,
         "info depth 4 seldepth 4 time 10 nodes 50 nps 5000 score mate + lowerbound",
         "4 100000 1 50 4 5000\t!"},
        {"no score: no root move searched to the end", Iteration(3, 3, 9, 40),
         "info depth 3 seldepth 3 time 9 nodes 40 nps 4444", ""},
    };
    for (const auto& c : cases) {
        // A new pair for each row, or the row where XBoard stays silent would find the line of the
        // row before.
        BothProtocols engine;
        engine.usi.OnIteration(c.iteration);
        engine.xboard.OnIteration(c.iteration);
        EXPECT_EQ(Last(engine.usiLines), c.usi) << c.name;
        EXPECT_EQ(Last(engine.xboardLines), c.xboard) << c.name;
    }
}

TEST(SearchReport, AnswersAsBestmoveOrMove)
{
    BestMove played;
    played.move = Moves("2e3d")[0];
    played.ponder = Moves("4a3b")[0];
    played.totals = SearchTotals{1500, 3000000};
    // Left at its defaults, with no move and no totals: it reads as a resignation, and USI writes
    // no info line ahead of it.
    BestMove resigned;
    const struct {
        const char* name;
        BestMove answer;
        bool hint;  // XBoard asked for a hint rather than a move
        std::vector<std::string> usi;
        std::string xboard;
    } cases[] = {
        {"a move with its expected reply and the totals",
         played,
         false,
         {"info time 1500 nodes 3000000 nps 2000000", "bestmove 2e3d ponder 4a3b"},
         "move d1c2"},
        {"a resignation", resigned, false, {"bestmove resign"}, "resign"},
        {"a hint",
         played,
         true,
         {"info time 1500 nodes 3000000 nps 2000000", "bestmove 2e3d ponder 4a3b"},
         "Hint: d1c2"},
    };
    for (const auto& c : cases) {
        BothProtocols engine;
        // What was asked for changes only XBoard's wording, "move d1c2" or "Hint: d1c2"; the USI
        // lines are the same for both.
        if (c.hint)
            engine.xboard.WantHint();
        else
            engine.xboard.WantMove(true);
        engine.usi.OnBestMove(c.answer);
        engine.xboard.OnBestMove(c.answer);
        EXPECT_EQ(engine.usiLines, c.usi) << c.name;
        EXPECT_EQ(engine.xboardLines, std::vector<std::string>{c.xboard}) << c.name;
        // XBoard's line leaves out the expected reply, but the kept answer still carries it, along
        // with whether it was a hint.
        const std::optional<CXboardRelay::Answer> kept = engine.xboard.TakeAnswer();
        ASSERT_TRUE(kept) << c.name;
        EXPECT_EQ(kept->move, c.answer.move) << c.name;
        EXPECT_EQ(kept->ponder, c.answer.ponder) << c.name;
        EXPECT_EQ(kept->hint, c.hint) << c.name;
    }
}

TEST(SearchReport, MateAnswersAsCheckmateLines)
{
    const struct {
        MateAnswer answer;
        const char* usi;
    } cases[] = {
        {{MateAnswer::Outcome::MATE, Moves("G*2b 1a2b 4c3b")}, "checkmate G*2b 1a2b 4c3b"},
        {{MateAnswer::Outcome::NO_MATE, {}}, "checkmate nomate"},
        {{MateAnswer::Outcome::TIMEOUT, {}}, "checkmate timeout"},
    };
    for (const auto& c : cases) EXPECT_EQ(UsiCheckmateLine(c.answer), c.usi);
}

TEST(XboardRelay, KeepsTheBestOfSeveralLinesForTheHintAndTheStatus)
{
    BothProtocols engine;
    SearchIteration best;
    best.depth = 6;
    best.milliseconds = 420;
    best.nodes = 7000;
    best.multiPv = 1;
    best.score = SearchScore::Centipawns(12);
    best.pv = Moves("2e3d 4a3b");
    // Copied from the best line, so depth, time and nodes agree and only the moves tell which of
    // the two was kept.
    SearchIteration second = best;
    second.multiPv = 2;
    second.score = SearchScore::Centipawns(-5);
    second.pv = Moves("5e4d");

    engine.xboard.OnIteration(best);
    // The second line comes last on purpose: a relay that simply kept the latest iteration would
    // fail here.
    engine.xboard.OnIteration(second);
    const CXboardRelay::Thinking last = engine.xboard.LastThinking();
    EXPECT_EQ(last.depth, 6);
    EXPECT_EQ(last.centiseconds, 42);
    EXPECT_EQ(last.nodes, 7000);
    EXPECT_EQ(last.pv, best.pv) << "the second line is posted, not kept";
    EXPECT_EQ(engine.xboardLines.size(), 2u);
}
