#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "tests/engine/strong/nnue/random_network.h"
#include "tests/protocol/usi/usi_match.h"
#include "tests/support/positions.h"
#include "tools/usi_client/usi_process.h"

// Scripted sessions with the real program through its pipes.

namespace {

using Clock = std::chrono::steady_clock;
constexpr Milliseconds PROMPTLY(
    10000);  // a bound for answers that come at once, generous for sanitizer builds

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long long SLOWDOWN =
    4;  // the sanitizers slow the search, not the clock: clocks grow to match
#else
constexpr long long SLOWDOWN = 1;
#endif

// The go command with every clock value multiplied by SLOWDOWN.
std::string Timed(const std::string& go)
{
    std::vector<std::string> words = SplitWords(go);
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool clock = i > 0 && (words[i - 1] == "btime" || words[i - 1] == "wtime" ||
                                     words[i - 1] == "byoyomi" || words[i - 1] == "binc" ||
                                     words[i - 1] == "winc" || words[i - 1] == "movetime");
        text +=
            (i ? " " : "") + (clock ? std::to_string(std::stoll(words[i]) * SLOWDOWN) : words[i]);
    }
    return text;
}

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.rfind(prefix, 0) == 0;
}

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
}

class UsiSession : public testing::Test {
protected:
    void SetUp() override
    {
        StartEngine(engine, HADRIK_USI_PATH);
        engine.Send(std::string("setoption name Player value ") + PlayerName());
    }
    // The player the session speaks to; the program's own classic player unless a test says.
    virtual const char* PlayerName() const { return "classic"; }

    // Ends the session: no answer may be left over, and the engine exits cleanly.
    void TearDown() override
    {
        engine.Send("quit");
        for (const std::string& line : engine.ReadToEnd(PROMPTLY))
            EXPECT_FALSE(StartsWith(line, "bestmove")) << line;
        EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0);
    }

    // The lines the engine writes before it answers isready: what the commands before it said.
    std::vector<std::string> Sync()
    {
        std::vector<std::string> lines;
        engine.Send("isready");
        EXPECT_TRUE(engine.ReadUntil("readyok", PROMPTLY, &lines)) << "no readyok";
        return lines;
    }

    // Waits for the bestmove of the search running; its info lines go to infos.
    std::string BestMove(std::vector<std::string>* infos = nullptr,
                         Milliseconds within = Milliseconds(60000))
    {
        const std::optional<std::string> line = engine.ReadUntil("bestmove", within, infos);
        EXPECT_TRUE(line) << "no bestmove";
        return line.value_or("");
    }

    // Sends the command and checks that the engine refuses it with one error line naming the
    // problem, and says nothing else (beyond the reports of a search that runs).
    void ExpectRefused(const std::string& command, const std::string& mentions)
    {
        engine.Send(command);
        std::vector<std::string> lines = Sync();
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return StartsWith(l, "info depth"); }),
            lines.end());
        ASSERT_EQ(lines.size(), 1u) << command;
        EXPECT_TRUE(StartsWith(lines[0], "info string error: ")) << command << " -> " << lines[0];
        EXPECT_NE(lines[0].find(mentions), std::string::npos) << command << " -> " << lines[0];
    }

    // Waits until the search has reported an iteration of at least the given depth.
    void WaitForDepth(int depth)
    {
        for (;;) {
            const std::optional<std::string> line =
                engine.ReadUntil("info depth", Milliseconds(60000));
            ASSERT_TRUE(line) << "no iteration of depth " << depth;
            if (std::stoi(line->substr(11)) >= depth) return;
        }
    }

    UsiProcess engine;
};

// The sessions every player must hold the same way.
class AnyPlayerSession : public UsiSession, public testing::WithParamInterface<const char*> {
protected:
    const char* PlayerName() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Players, AnyPlayerSession, testing::Values("classic", "strong"));

void ExpectSoundAnswer(const std::string& bestmove, const std::string& position,
                       const std::vector<std::string>& infos = {})
{
    const Position p = PositionFrom(position);
    EXPECT_EQ(CheckBestMove(bestmove, p), "") << position;
    for (const std::string& line : infos)
        if (StartsWith(line, "info depth")) {
            EXPECT_EQ(CheckInfoLine(line, p), "") << position;
        }
}

}  // namespace

TEST(UsiHandshake, IdentifiesItselfAndEndsWithItsInput)
{
    UsiProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start(HADRIK_USI_PATH, error)) << error;
    engine.Send("usi");
    std::vector<std::string> lines;
    ASSERT_TRUE(engine.ReadUntil("usiok", PROMPTLY, &lines));
    const std::vector<std::string> expected = {
        "id name Hadrik",
        "id author the Hadrik developers",
        "option name USI_Ponder type check default true",
        "option name MaxDepth type spin default 9 min 1 max 30",
        "option name USI_Variant type combo default minishogi var minishogi",
        "option name UCI_Variant type combo default minishogi var minishogi",
        "option name Player type combo default strong var strong var classic",
        "option name USI_Hash type spin default 16 min 1 max 1024",
        "option name Threads type spin default 1 min 1 max 64",
        "option name MultiPV type spin default 1 min 1 max 16",
        "option name Use NNUE type check default true",
        "option name EvalFile type string default built-in",
        "option name Skill Level type spin default 20 min 0 max 20",
        "option name USI_LimitStrength type check default false",
        "option name USI_Elo type spin default 1500 min 1090 max 3260",
    };
    EXPECT_EQ(lines, expected);
    engine.Send("isready");
    EXPECT_EQ(engine.ReadLine(PROMPTLY), "readyok");
    engine.CloseInput();
    EXPECT_TRUE(engine.ReadToEnd(PROMPTLY).empty());
    EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0);
}

TEST_F(UsiSession, OptionsAreTakenOrRefused)
{
    for (const char* accepted :
         {"setoption name USI_Hash value 256", "setoption name usi_hash value 1",
          "setoption name UCI_Variant value minishogi",
          "setoption name USI_Variant value MiniShogi", "setoption name USI_Ponder value false",
          "setoption name MaxDepth value 30", "setoption name Threads value 2",
          "setoption name multipv value 16", "setoption name Skill Level value 0",
          "setoption name skill level value 20", "setoption name USI_LimitStrength value true",
          "setoption name USI_Elo value 1090", "setoption name USI_LimitStrength value false"}) {
        engine.Send(accepted);
        EXPECT_TRUE(Sync().empty()) << accepted;
    }
    struct Case {
        const char* command;
        const char* mentions;
    } refused[] = {
        {"setoption name MaxDepth value 0", "MaxDepth takes a number from 1 to 30, not '0'"},
        {"setoption name MaxDepth value 31", "not '31'"},
        {"setoption name MaxDepth value nine", "not 'nine'"},
        {"setoption name MaxDepth", "not ''"},
        {"setoption name USI_Hash value 0", "USI_Hash takes a number from 1 to 1024, not '0'"},
        {"setoption name USI_Hash value 1025", "not '1025'"},
        {"setoption name USI_Hash value 99999", "not '99999'"},
        {"setoption name USI_Hash value abc", "not 'abc'"},
        {"setoption name usi_hash", "not ''"},
        {"setoption name UCI_Variant value shogi", "UCI_Variant must be minishogi, not 'shogi'"},
        {"setoption name USI_Ponder value yes", "USI_Ponder takes true or false"},
        {"setoption name Threads value 0", "Threads takes a number from 1 to 64, not '0'"},
        {"setoption name Threads value 65", "not '65'"},
        {"setoption name MultiPV value 17", "MultiPV takes a number from 1 to 16, not '17'"},
        {"setoption name MultiPV value all", "not 'all'"},
        {"setoption name Skill Level value 21",
         "Skill Level takes a number from 0 to 20, not '21'"},
        {"setoption name Skill Level value -1", "not '-1'"},
        {"setoption name USI_Elo value 1089",
         "USI_Elo takes a number from 1090 to 3260, not '1089'"},
        {"setoption name USI_LimitStrength value 1", "USI_LimitStrength takes true or false"},
        {"setoption name Cores value 2", "unknown option 'Cores'"},
        {"setoption name Player value fast", "Player takes strong or classic, not 'fast'"},
        {"setoption MaxDepth 3", "expected 'setoption name NAME [value VALUE]'"},
        {"setoption name value 3", "has no name"},
    };
    for (const Case& c : refused) ExpectRefused(c.command, c.mentions);

    // MaxDepth 3 stands (the refusals changed nothing): iterations 1 and 3. USI_Ponder false:
    // the answer names no reply.
    engine.Send("setoption name MaxDepth value 3");
    engine.Send("go");
    std::vector<std::string> infos;
    const std::string answer = BestMove(&infos);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_TRUE(StartsWith(infos[0], "info depth 1 ")) << infos[0];
    EXPECT_TRUE(StartsWith(infos[1], "info depth 3 ")) << infos[1];
    EXPECT_EQ(answer.find("ponder"), std::string::npos) << answer;
    ExpectSoundAnswer(answer, "startpos", infos);
}

TEST_P(AnyPlayerSession, PositionsInUsiNotation)
{
    for (const char* position :
         {"startpos", "startpos moves 5d5c 1b1c 4e4d", "sfen rbsgk/4p/5/P4/KGSBR w - 1 moves 1b1c",
          "sfen 2k2/5/2P2/5/K4 b 2G 12 moves G*2b 3a4a G*3b",
          "sfen +r+b+s1k/4p/5/P4/KGSB1 b 2p3P 1 moves P*3c",
          "sfen rbsgk/4p/5/P4/KGSBR b - 1 moves"}) {
        engine.Send(std::string("position ") + position);
        engine.Send("go depth 2");
        std::vector<std::string> infos;
        ExpectSoundAnswer(BestMove(&infos), position, infos);
    }
}

// A refused position leaves no position to search: go then says so and resigns rather than
// answer for the position before it, which would be an illegal move in the GUI's game.
TEST_F(UsiSession, BadPositionsAreRefusedAndLeaveNothingToSearch)
{
    const std::string kept = "startpos moves 5d5c";  // gote to move: none of sente's moves would do
    engine.Send("position " + kept);
    std::string tooLong = "position startpos moves";
    for (int i = 0; i < 1030; ++i) tooLong += " 5e4d 4d5e";
    struct Case {
        std::string command;
        const char* mentions;
    } cases[] = {
        {"position", "must start with 'startpos' or 'sfen'"},
        {"position fen rbsgk/4p/5/P4/KGSBR b - 1", "not 'fen'"},
        {"position sfen rbsgk/4p/5/P4 b - 1", "4 ranks, not 5"},
        {"position sfen rbsgk/4p/5/P4/KGSBR x - 1", "side to move must be 'b' or 'w'"},
        {"position sfen rbsgk/4p/5/P4/KGSBR b 9P 1", "more than 7 of piece 'P' in hand"},
        {"position sfen rbsgk/4p/5/P4/KGSBR b - one", "move number must be a number"},
        {"position sfen rbsgk/4p/5/P4/KGSBR b -", "four fields"},
        {"position startpos 5d5c", "expected 'moves' after the position, not '5d5c'"},
        {"position startpos moves 5d5c 1b1c 1c1d", "illegal move '1c1d' (move 3 of the list)"},
        {"position startpos moves 5d5c 1b1d", "illegal move '1b1d' (move 2 of the list)"},
        {"position startpos moves 5d5", "malformed move '5d5'"},
        {"position startpos moves K*3c", "a drop names one of P S B R G"},
        {tooLong, "more than 2048 moves"},
    };
    for (const Case& c : cases) {
        engine.Send("position " + kept);
        ExpectRefused(c.command, c.mentions);
        engine.Send("go depth 1");
        std::vector<std::string> lines;
        EXPECT_EQ(BestMove(&lines), "bestmove resign") << c.command;
        ASSERT_EQ(lines.size(), 1u) << c.command;
        EXPECT_TRUE(StartsWith(lines[0], "info string error: go: no position to search"))
            << lines[0];
    }
    engine.Send("go mate 100");
    EXPECT_EQ(engine.ReadUntil("checkmate", PROMPTLY), "checkmate nomate");
    engine.Send("position " + kept);
    engine.Send("go depth 1");
    ExpectSoundAnswer(BestMove(), kept);
}

// The game's earlier positions reach the search: a move it would play from a position is left
// out when it would bring back a position of the game.
TEST_F(UsiSession, TheGameBeforeThePositionReachesTheSearch)
{
    const std::string start = "sfen 4k/5/5/5/K4 b - 1";
    engine.Send("position " + start);
    engine.Send("go depth 1");
    const std::string first = SplitWords(BestMove())[1];
    ASSERT_EQ(first.substr(0, 2), "5e") << "the king is sente's only piece";
    const std::string back = first.substr(2, 2) + "5e";

    const std::string round = start + " moves " + first + " 1a2a " + back + " 2a1a";
    engine.Send("position " + round);
    engine.Send("go depth 1");
    const std::string answer = BestMove();
    ExpectSoundAnswer(answer, round);
    EXPECT_NE(SplitWords(answer)[1], first) << "it would repeat the position after " << first;
}

// Each form of go ends in time with one sound answer.
TEST_P(AnyPlayerSession, EachFormOfGoAnswersOnceInTime)
{
    const std::string position = "startpos moves 3e2d 3a4b 4e3d";  // gote to move
    struct Case {
        const char* go;
        long long allowedMs;  // what the clock allows; 0 for no clock
    } cases[] = {
        {"go depth 3", 0},
        {"go movetime 400", 400},
        {"go btime 60000 wtime 1500 byoyomi 300", 1800},
        {"go btime 0 wtime 0 byoyomi 300", 300},
        {"go btime 2000 wtime 1000 binc 200 winc 200", 1000},
        {"go btime 600000 wtime 600", 600},
    };
    engine.Send("position " + position);
    for (const Case& c : cases) {
        const auto start = Clock::now();
        engine.Send(Timed(c.go));
        std::vector<std::string> infos;
        const std::string answer = BestMove(&infos);
        const long long used = MillisecondsSince(start);
        if (c.allowedMs > 0) {
            EXPECT_LE(used, c.allowedMs * SLOWDOWN + LATENCY_ALLOWANCE_MS) << Timed(c.go);
        }
        ExpectSoundAnswer(answer, position, infos);
        EXPECT_FALSE(infos.empty()) << c.go;
        for (const std::string& line : Sync())
            EXPECT_FALSE(StartsWith(line, "bestmove")) << c.go << ": " << line;
    }
}

TEST_F(UsiSession, InfiniteAnswersOnlyAfterStop)
{
    engine.Send("setoption name MaxDepth value 1");
    engine.Send("position startpos");
    engine.Send("go infinite");
    WaitForDepth(1);  // the last iteration: the search is done and waits
    for (const std::string& line : Sync()) EXPECT_FALSE(StartsWith(line, "bestmove")) << line;
    engine.Send("stop");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos");
}

TEST_P(AnyPlayerSession, StopEndsTheSearchAtOnce)
{
    engine.Send("position startpos moves 3e2d");
    engine.Send("go depth 30");  // no clock: only stop ends it
    engine.Send("stop");         // before the search has even begun
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos moves 3e2d");

    engine.Send("go infinite depth 30");
    WaitForDepth(5);
    engine.Send("stop");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos moves 3e2d");
}

// After "bestmove M ponder P" the GUI sends the game with M and P and "go ponder"; a stop (the
// opponent played something else) is answered for the position after P.
TEST_P(AnyPlayerSession, StopDuringPonder)
{
    const std::string afterReply = "startpos moves 3e2d 3a4b";
    engine.Send("position " + afterReply);
    engine.Send("go ponder btime 1000 wtime 1000 byoyomi 100");
    engine.Send("stop");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), afterReply);

    engine.Send("go ponder btime 1000 wtime 1000 byoyomi 100");
    WaitForDepth(3);
    for (const std::string& line : Sync()) EXPECT_FALSE(StartsWith(line, "bestmove")) << line;
    engine.Send("stop");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), afterReply);
}

// The ponder search has run its depths (MaxDepth 3: 2 and 4, reported for the position after
// the expected reply as 1 and 3) when the reply comes: the thinking search takes its result over.
TEST_F(UsiSession, PonderhitTakesThePonderSearchOver)
{
    engine.Send("setoption name MaxDepth value 3");
    const std::string game = "startpos moves 3e2d 3a4b";
    engine.Send("position " + game);
    engine.Send("go depth 3");
    const std::vector<std::string> answer = SplitWords(BestMove());
    ASSERT_EQ(answer.size(), 4u) << "no ponder move";
    const std::string afterReply = game + " " + answer[1] + " " + answer[3];

    engine.Send("position " + afterReply);
    engine.Send(Timed("go ponder btime 0 wtime 0 byoyomi 1000"));
    std::vector<std::string> ponderInfos;
    for (int depth = 1; depth <= 3; depth += 2) {
        const std::optional<std::string> line = engine.ReadUntil("info depth", PROMPTLY);
        ASSERT_TRUE(line);
        EXPECT_TRUE(StartsWith(*line, "info depth " + std::to_string(depth) + " ")) << *line;
        ponderInfos.push_back(*line);
    }
    const auto start = Clock::now();
    engine.Send("ponderhit");
    std::vector<std::string> lines;
    const std::string bestmove = BestMove(&lines);
    EXPECT_LE(MillisecondsSince(start), 1000 * SLOWDOWN + LATENCY_ALLOWANCE_MS);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "info string ponder result taken over"),
              lines.end());
    ExpectSoundAnswer(bestmove, afterReply, ponderInfos);
    ExpectSoundAnswer(bestmove, afterReply, lines);
}

// The reply comes while the ponder search is still deep in its work: the thinking search stops
// it, takes over what it can and answers within the clock.
TEST_P(AnyPlayerSession, PonderhitDuringThePonderSearch)
{
    const std::string afterReply = "startpos moves 3e2d 3a4b 4e3d 2a3b";
    for (const bool waitForWork : {false, true}) {
        engine.Send("position " + afterReply);
        engine.Send(Timed("go ponder btime 0 wtime 0 byoyomi 500"));
        if (waitForWork) WaitForDepth(3);
        const auto start = Clock::now();
        engine.Send("ponderhit");
        std::vector<std::string> infos;
        const std::string bestmove = BestMove(&infos);
        EXPECT_LE(MillisecondsSince(start), 500 * SLOWDOWN + LATENCY_ALLOWANCE_MS);
        ExpectSoundAnswer(bestmove, afterReply, infos);
        ExpectRefused("ponderhit", "ponderhit without a ponder search");
    }
}

// A GUI that sends a new go or position while a search runs: the running search keeps its game
// and is answered, then the new go is.
TEST_F(UsiSession, NewCommandsWhileSearching)
{
    engine.Send("position startpos");
    engine.Send("go infinite");
    WaitForDepth(3);
    engine.Send("position startpos moves 3e2d");
    engine.Send("go depth 1");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos moves 3e2d");

    engine.Send("go ponder");
    engine.Send("usinewgame");  // ends the ponder search; its go is answered
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos moves 3e2d");
    engine.Send("go depth 1");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos");

    engine.Send("go infinite");
    ExpectRefused("gameover maybe", "gameover takes win, lose or draw");
    engine.Send("gameover lose");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), "startpos");
}

TEST_F(UsiSession, BadCommandsAreRefused)
{
    std::string junk = "\x01\x02 \x7f\xff\xfe";
    struct Case {
        std::string command;
        const char* mentions;
    } cases[] = {
        {"bogus", "unknown command 'bogus'"},
        {"Usi", "unknown command 'Usi'"},
        {junk, "unknown command '?\?'"},
        {"go depth 0", "'depth' needs a number from 1 to 30, not '0'"},
        {"go btime soon", "'btime' needs a whole number of milliseconds, not 'soon'"},
        {"go searchmoves 5d5c", "unknown parameter 'searchmoves'"},
        {"go mate soon", "'mate' needs a whole number of milliseconds or 'infinite', not 'soon'"},
        {"ponderhit", "ponderhit without a ponder search"},
        {std::string(70000, 'x'), "line longer than 65536 characters ignored"},
    };
    for (const Case& c : cases) ExpectRefused(c.command, c.mentions);
    engine.Send("stop");
    engine.Send("");
    engine.Send("   \t ");
    EXPECT_TRUE(Sync().empty()) << "stop without a search and empty lines say nothing";
    engine.Send("go mate infinite");  // no check at all in the start position: proved at once
    EXPECT_EQ(engine.ReadUntil("checkmate", PROMPTLY), "checkmate nomate");
    engine.Send("go depth 1\r");  // a GUI that ends its lines with CR LF
    ExpectSoundAnswer(BestMove(), "startpos");
}

TEST_P(AnyPlayerSession, ResignsOnlyAGameThatIsLost)
{
    struct Case {
        const char* position;
        const char* answer;
    } cases[] = {
        {"sfen 4k/5/5/4r/K3r b - 1", "bestmove resign"},  // every move loses the king
        {"sfen 4k/5/5/5/5 b - 1", "bestmove resign"},     // no move at all
        {"sfen 4k/5/5/4r/K4 b - 1 moves 5e5d 1d5d", "bestmove resign"},  // the king is taken
        {"sfen 4k/5/5/4r/K4 b - 1 moves 5e4e 1a2a 4e5e 2a1a",
         "bestmove 5e4e"},  // repeats rather than lose the king
    };
    engine.Send("setoption name USI_Ponder value false");
    for (const Case& c : cases) {
        engine.Send(std::string("position ") + c.position);
        engine.Send("go depth 3");
        EXPECT_EQ(BestMove(), c.answer) << c.position;
    }
    engine.Send("position sfen 4k/5/5/4r/K3r b - 1");
    engine.Send("go infinite");
    for (const std::string& line : Sync()) EXPECT_FALSE(StartsWith(line, "bestmove")) << line;
    engine.Send("stop");
    EXPECT_EQ(BestMove(nullptr, PROMPTLY), "bestmove resign");
}

TEST(UsiQuit, QuitOrTheEndOfInputDuringASearchEndsIt)
{
    for (const char* go : {"go infinite", "go ponder"}) {
        for (const bool closeInput : {false, true}) {
            UsiProcess engine;
            StartEngine(engine, HADRIK_USI_PATH);
            engine.Send("position startpos moves 3e2d 3a4b");
            engine.Send(go);
            ASSERT_TRUE(engine.ReadUntil("info depth", PROMPTLY)) << go;
            if (closeInput)
                engine.CloseInput();
            else
                engine.Send("quit");
            const std::vector<std::string> rest = engine.ReadToEnd(PROMPTLY);
            EXPECT_EQ(std::count_if(rest.begin(), rest.end(),
                                    [](const std::string& l) { return StartsWith(l, "bestmove"); }),
                      1)
                << go;
            EXPECT_EQ(engine.WaitForExit(PROMPTLY), 0) << go;
        }
    }
}

// A search is reproducible: the same fixed-depth search in a new game visits the same nodes and
// answers the same move, whatever the searches before it left in the tables.
TEST_P(AnyPlayerSession, NewGameSearchesReproduce)
{
    const auto search = [&] {
        engine.Send("usinewgame");
        engine.Send("position startpos moves 3e2d 3a4b");
        engine.Send("go depth 5");
        std::vector<std::string> lines;
        const std::string bestmove = BestMove(&lines);
        std::string last;
        for (const std::string& line : lines)
            if (StartsWith(line, "info depth")) last = line;
        const std::vector<std::string> words = SplitWords(last);
        const auto nodes = std::find(words.begin(), words.end(), "nodes");
        EXPECT_NE(nodes, words.end()) << last;
        return SplitWords(bestmove)[1] + " after " +
               (nodes != words.end() && nodes + 1 != words.end() ? *(nodes + 1) : "?") + " nodes";
    };
    const std::string first = search();
    engine.Send("position startpos moves 3e2d");
    engine.Send("go depth 6");  // a different search in between, which fills the tables
    BestMove();
    EXPECT_EQ(search(), first);
    EXPECT_EQ(search(), first);
}

// go mate, for either player: the mating line, nomate when checks cannot mate, and timeout when
// a stop (or the time) comes before either is proved. Each go mate is answered once.
TEST_P(AnyPlayerSession, GoMateAnswersWithTheMatingLine)
{
    struct Case {
        const char* position;
        const char* go;
        const char* answer;
    } cases[] = {
        {"sfen 4k/5/5/5/K3R b G 1", "go mate 600000", "checkmate G*1b"},
        {"sfen r2S1/1k1gR/5/PPB2/1K1B1 b gs 35", "go mate infinite", "checkmate 1b2b 4b3a G*3b"},
        {"sfen pGR2/s2kp/5/K2b+s/5 w Rbg 52", "go mate infinite", "checkmate B*4c 5d4d G*5d"},
        {"sfen 1+Ssg1/3k1/R4/PBb1p/KG1+r1 w - 16", "go mate 600000", "checkmate nomate"},
    };
    for (const Case& c : cases) {
        engine.Send(std::string("position ") + c.position);
        engine.Send(c.go);
        std::vector<std::string> infos;
        EXPECT_EQ(engine.ReadUntil("checkmate", Milliseconds(120000), &infos), c.answer)
            << c.position;
        for (const std::string& line : infos)
            EXPECT_EQ(CheckInfoLine(line, PositionFrom(c.position)), "") << line;
        EXPECT_TRUE(Sync().empty()) << "one answer only";
    }
    // A mate in 13 plies takes far longer to find than the stop takes to arrive.
    engine.Send("position sfen 2r1k/b3p/1GP2/2K2/3Br w Sgs 34");
    engine.Send("go mate infinite");
    engine.Send("stop");
    EXPECT_EQ(engine.ReadUntil("checkmate", PROMPTLY), "checkmate timeout");
    // The search after it is an ordinary one again.
    engine.Send("position startpos");
    engine.Send("go depth 2");
    ExpectSoundAnswer(BestMove(), "startpos");
}

namespace {

// The node count an info line reports; -1 for none.
long long NodesOf(const std::string& line)
{
    const std::vector<std::string> words = SplitWords(line);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "nodes") return std::stoll(words[i + 1]);
    return -1;
}

}  // namespace

// "go nodes N": the strong player stops once it has searched N nodes, within the interval of
// its limit checks; the classic player after N evaluations, also where drops make its first
// iterations long (a search to its depth there takes minutes).
TEST_F(UsiSession, GoNodesBoundsEitherPlayersSearch)
{
    engine.Send("setoption name Player value strong");
    engine.Send("position startpos");
    engine.Send("go nodes 3000");
    std::vector<std::string> lines;
    ExpectSoundAnswer(BestMove(&lines), "startpos", lines);
    ASSERT_FALSE(lines.empty());
    const long long nodes = NodesOf(lines.back());  // the closing line: info time T nodes N nps X
    EXPECT_GE(nodes, 3000);
    EXPECT_LT(nodes, 3000 + 256);

    engine.Send("setoption name Player value classic");
    const std::string drops = "sfen k4/5/5/5/4K b 2P2S2B2R2G 1";
    for (const long long limit : {1LL, 3000LL}) {
        engine.Send("position " + drops);
        engine.Send("go nodes " + std::to_string(limit));
        lines.clear();
        ExpectSoundAnswer(BestMove(&lines), drops, lines);
        for (const std::string& line : lines) EXPECT_LE(NodesOf(line), limit) << line;
    }
}

// The classic player ends a long search where drops abound at stop, once it is under way.
TEST_F(UsiSession, StopEndsTheClassicPlayersSearchAmongDrops)
{
    const std::string drops = "sfen k4/5/5/5/4K b 2P2S2B2R2G 1";
    engine.Send("position " + drops);
    engine.Send("go depth 10");
    WaitForDepth(5);
    engine.Send("stop");
    ExpectSoundAnswer(BestMove(nullptr, PROMPTLY), drops);
}

// MultiPV and Threads reach the strong player: one line per best move at each depth, each a
// sound info line, the first one's move played.
TEST_F(UsiSession, MultiPvLinesFromTheStrongPlayerOnTwoThreads)
{
    engine.Send("setoption name Player value strong");
    engine.Send("setoption name Threads value 2");
    engine.Send("setoption name MultiPV value 3");
    engine.Send("position startpos");
    engine.Send("go depth 4");
    std::vector<std::string> lines;
    const std::string answer = BestMove(&lines);
    ExpectSoundAnswer(answer, "startpos", lines);
    std::vector<std::string> infos;  // the iterations' lines, not the closing time line
    for (const std::string& line : lines)
        if (StartsWith(line, "info depth")) infos.push_back(line);
    ASSERT_EQ(infos.size(), 12u);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const std::vector<std::string> w = SplitWords(infos[i]);
        ASSERT_GE(w.size(), 18u) << infos[i];
        EXPECT_EQ(w[2], std::to_string(i / 3 + 1)) << infos[i];
        EXPECT_EQ(w[11] + " " + w[12], "multipv " + std::to_string(i % 3 + 1)) << infos[i];
    }
    const std::vector<std::string> last = SplitWords(infos[9]);
    EXPECT_EQ(answer.substr(0, answer.find(" ponder")), "bestmove " + last[17]);
}

// A running search keeps the settings it started with: MultiPV lowered from 3 to 1 during
// "go infinite" leaves it reporting three ranked lines a depth, each with its multipv tag, so
// that no third-best line shows as the main one.
TEST_F(UsiSession, MultiPvChangedDuringASearchWaitsForTheNextGo)
{
    engine.Send("setoption name Player value strong");
    engine.Send("setoption name MultiPV value 3");
    engine.Send("position startpos");
    engine.Send("go infinite");
    WaitForDepth(2);
    engine.Send("setoption name MultiPV value 1");
    constexpr Milliseconds SEARCH(60000);
    // The lines after the change, through a depth searched wholly after it.
    std::vector<std::string> lines;
    const std::optional<std::string> deeper = engine.ReadUntil("info depth 5 ", SEARCH, &lines);
    ASSERT_TRUE(deeper) << "no iteration of depth 5";
    lines.push_back(*deeper);
    engine.Send("stop");
    BestMove(&lines);
    int tagged = 0;
    for (const std::string& line : lines) {
        if (!StartsWith(line, "info depth")) continue;
        EXPECT_NE(line.find(" multipv "), std::string::npos) << line;
        ++tagged;
    }
    EXPECT_GT(tagged, 0);
    // The next search has one line a depth, untagged.
    engine.Send("go depth 2");
    lines.clear();
    BestMove(&lines);
    for (const std::string& line : lines) {
        if (StartsWith(line, "info depth")) {
            EXPECT_EQ(line.find(" multipv "), std::string::npos) << line;
        }
    }
}

namespace {

class StrongUsiSession : public UsiSession {
protected:
    const char* PlayerName() const override { return "strong"; }

    // The value the one-ply search gives a middle-game position, on fresh tables.
    std::string ValueAtDepthOne()
    {
        engine.Send("usinewgame");
        engine.Send("position sfen rb1gk/1s2p/5/P1B2/K1SGR w - 6");
        engine.Send("go depth 1");
        std::vector<std::string> infos;
        BestMove(&infos);
        std::string last;  // the last iteration's line
        for (const std::string& line : infos)
            if (StartsWith(line, "info depth")) last = line;
        // "score cp N" or "score mate N": the kind and the number.
        const std::size_t at = last.find(" score ");
        if (at == std::string::npos) return last;
        const std::size_t number = last.find(' ', at + 7) + 1;
        return last.substr(at + 7, last.find(' ', number) - at - 7);
    }

    std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string path = testing::TempDir() + "usi_nnue_" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
};

}  // namespace

// With no option set, the strong player evaluates with the network its options offer by default.
TEST_F(StrongUsiSession, EvaluatesWithTheNetworkByDefault)
{
    const std::string untouched = ValueAtDepthOne();
    engine.Send("setoption name Use NNUE value false");
    const std::string fitted = ValueAtDepthOne();
    engine.Send("setoption name Use NNUE value true");
    EXPECT_EQ(ValueAtDepthOne(), untouched);
    EXPECT_NE(untouched, fitted);
}

// The answer of a multi-thread search may come from a helper thread; with the threads lowered
// after it, a position the strong player's board cannot take (a side without its king) must not
// ask the deleted helper for the reply it expects.
TEST_F(StrongUsiSession, FewerThreadsAfterAHelpersAnswerThenAKinglessPosition)
{
    for (int round = 0; round < 20; ++round) {
        engine.Send("setoption name Threads value 8");
        engine.Send("position startpos moves 3e2d 2a2b");
        engine.Send(Timed("go movetime 150"));
        ExpectSoundAnswer(BestMove(), "startpos moves 3e2d 2a2b");
        engine.Send("setoption name Threads value 1");
        engine.Send("position sfen 4k/5/5/5/5 b 2G 1");
        engine.Send("go depth 3");
        EXPECT_TRUE(StartsWith(BestMove(), "bestmove ")) << "round " << round;
    }
}

// EvalFile switches networks between games; each bad file is refused with one line and the
// network in use stays; Use NNUE turns back to the fitted evaluation.
TEST_F(StrongUsiSession, EvalFileSwitchesNetworksAndKeepsItOnABadFile)
{
    engine.Send("setoption name Use NNUE value false");
    const std::string fitted = ValueAtDepthOne();
    const std::vector<unsigned char> first = strong::nnue::NetworkBytes(RandomNetwork(1));
    std::vector<unsigned char> other = strong::nnue::NetworkBytes(RandomNetwork(2));
    const std::string firstPath = WriteFile("first.nnue", first);
    const std::string otherPath = WriteFile("other.nnue", other);

    engine.Send("setoption name Use NNUE value true");
    engine.Send("setoption name EvalFile value " + firstPath);
    EXPECT_TRUE(Sync().empty());
    const std::string firstValue = ValueAtDepthOne();
    engine.Send("setoption name EvalFile value " + otherPath);
    EXPECT_TRUE(Sync().empty());
    const std::string otherValue = ValueAtDepthOne();
    EXPECT_NE(firstValue, otherValue);
    EXPECT_NE(firstValue, fitted);

    std::vector<unsigned char> wrongSizes = first;
    wrongSizes[16] = 64;  // a hidden layer of 64
    const std::string bad[] = {
        testing::TempDir() + "usi_nnue_missing.nnue",
        WriteFile("cut.nnue", std::vector<unsigned char>(first.begin(), first.begin() + 4000)),
        WriteFile("text.nnue", std::vector<unsigned char>{'n', 'o', 't', '\n'}),
        WriteFile("sizes.nnue", wrongSizes),
    };
    for (const std::string& path : bad) {
        ExpectRefused("setoption name EvalFile value " + path, "EvalFile refused");
        EXPECT_EQ(ValueAtDepthOne(), otherValue) << path;
    }
    engine.Send("setoption name EvalFile value " + firstPath);
    EXPECT_EQ(ValueAtDepthOne(), firstValue);
    // The value is the rest of the line as it stands: a path may hold two spaces in a row.
    engine.Send("setoption name EvalFile value " + WriteFile("two  spaces.nnue", other));
    EXPECT_TRUE(Sync().empty());
    EXPECT_EQ(ValueAtDepthOne(), otherValue);
    engine.Send("setoption name Use NNUE value false");
    EXPECT_EQ(ValueAtDepthOne(), fitted);
    ExpectRefused("setoption name Use NNUE value yes", "Use NNUE takes true or false");
}
