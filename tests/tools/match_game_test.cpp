#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/usi_client/engine_lines.h"
#include "tools/match/game.h"
#include "tools/match/match.h"

// Whole games refereed by the match tool: scripted fake engines (external programs) for the
// faults that lose, and the tool itself over two real engines.

namespace {

// The mode picks the behaviour and the moves follow it as separate arguments, the script to be
// played in order. A script that runs out makes the engine resign: given only 1a2b, gote resigns
// on its second turn.
EngineSpec Fake(const std::string& name, const std::string& mode,
                const std::vector<std::string>& moves)
{
    EngineSpec engine;
    engine.name = name;
    engine.command = {FAKE_ENGINE_PATH, mode};
    engine.command.insert(engine.command.end(), moves.begin(), moves.end());
    engine.timeMarginMs = 1000;  // a loaded machine may delay a script's answer, not by a second
    return engine;
}

// Both kings step out and back: the start position comes back every four plies.
const std::vector<std::string> SENTE_SHUFFLE = {"5e4d", "4d5e", "5e4d", "4d5e", "5e4d", "4d5e"};
// Six moves a side make twelve plies, so the start position stands at plies 0, 4, 8 and 12. The
// fourth time comes just as both scripts are used up, before either engine would have to resign.
const std::vector<std::string> GOTE_SHUFFLE = {"1a2b", "2b1a", "1a2b", "2b1a", "1a2b", "2b1a"};

// One row of the referee's table. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct FakeGame {
    const char* name;
    EngineSpec sente, gote;
    Outcome outcome;
    std::string end;
    bool sound;  // no fault recorded
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const FakeGame& game, std::ostream* out) { *out << game.name; }

class Referee : public testing::TestWithParam<FakeGame> {};

TEST_P(Referee, DecidesTheGame)
{
    const FakeGame& game = GetParam();
    GameSettings settings;
    settings.time.moveTimeMs = 100;
    settings.watchdog = Milliseconds(60000);
    const GameRecord record = PlayGame(game.sente, game.gote, settings);
    EXPECT_EQ(EndText(record), game.end) << Describe(record);
    EXPECT_EQ(record.outcome, game.outcome) << Describe(record);
    // Repetition and resignation are ordinary ends and must leave the failure text empty; a crash,
    // an illegal move or a loss on time must fill it.
    EXPECT_EQ(record.failure.empty(), game.sound) << Describe(record);
}

// Two rows turn on the king. In IllegalMoveLoses gote's king tries to go from 2b to 4d, more than
// one step. In MoveLeavingTheKingToBeTakenLoses sente's king steps to 3c, next to the gote king
// that has just come to 2b, so the step itself is a king's move but leaves the king to be taken.
INSTANTIATE_TEST_SUITE_P(
    FakeEngines, Referee,
    testing::Values(
        FakeGame{"FourfoldRepetitionLosesForSente", Fake("a", "play", SENTE_SHUFFLE),
                 Fake("b", "play", GOTE_SHUFFLE), Outcome::GOTE_WINS, "fourfold repetition", true},
        FakeGame{"ResignationLoses", Fake("a", "play", SENTE_SHUFFLE), Fake("b", "play", {"1a2b"}),
                 Outcome::SENTE_WINS, "gote resigned", true},
        FakeGame{"IllegalMoveLoses", Fake("a", "play", SENTE_SHUFFLE),
                 Fake("b", "play", {"1a2b", "2b4d"}), Outcome::SENTE_WINS,
                 "gote played an illegal move", false},
        FakeGame{"MoveLeavingTheKingToBeTakenLoses", Fake("a", "play", {"5e4d", "4d3c"}),
                 Fake("b", "play", GOTE_SHUFFLE), Outcome::GOTE_WINS,
                 "sente played an illegal move", false},
        FakeGame{"CrashLoses", Fake("a", "crash", {}), Fake("b", "play", GOTE_SHUFFLE),
                 Outcome::GOTE_WINS, "sente crashed", false},
        FakeGame{"LateAnswerLosesOnTime", Fake("a", "play", SENTE_SHUFFLE),
                 Fake("b", "slow", GOTE_SHUFFLE), Outcome::SENTE_WINS, "gote lost on time", false},
        FakeGame{"NoAnswerLosesOnTime", Fake("a", "silent", {}), Fake("b", "play", GOTE_SHUFFLE),
                 Outcome::GOTE_WINS, "sente lost on time", false},
        // Bytes that keep coming without a newline neither extend the wait nor fill the memory.
        FakeGame{"ByteFloodWithoutANewlineLosesOnTime", Fake("a", "play", SENTE_SHUFFLE),
                 Fake("b", "flood", {}), Outcome::SENTE_WINS, "gote lost on time", false},
        FakeGame{"LineFloodLosesOnTime", Fake("a", "chatter", {}), Fake("b", "play", GOTE_SHUFFLE),
                 Outcome::GOTE_WINS, "sente lost on time", false}),
    [](const testing::TestParamInfo<FakeGame>& row) { return std::string(row.param.name); });

// Whether the process is gone or only waits to be reaped.
bool IsGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The line reads "pid (name) state ...", and the name may itself hold blanks or parentheses,
    // so the search is for the last ')'. The state letter stands two characters after it; Z marks
    // a process that has ended but is not yet reaped.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The fake engine gets a file path in place of moves and writes there the pid of the process it
// leaves behind. The game must count as a crash, and that process must end too.
TEST(Referee, WhatACrashingEngineStartedEndsWithTheGame)
{
    const std::string pidFile = testing::TempDir() + "hadrik_orphan_pid";
    // A file left by an earlier run would otherwise supply an old pid.
    std::remove(pidFile.c_str());
    GameSettings settings;
    settings.time.moveTimeMs = 100;
    const GameRecord record =
        PlayGame(Fake("a", "orphan", {pidFile}), Fake("b", "play", GOTE_SHUFFLE), settings);
    EXPECT_EQ(EndText(record), "sente crashed") << Describe(record);
    std::ifstream in(pidFile);
    pid_t orphan = 0;
    ASSERT_TRUE(in >> orphan) << "the fake engine wrote no pid";
    // Killed at the game's end; the kernel may take a moment to finish it off.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!IsGone(orphan) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(IsGone(orphan)) << "pid " << orphan << " outlived the game";
    // Keeps a failed test from leaving the process running.
    if (!IsGone(orphan)) kill(orphan, SIGKILL);
}

TEST(EngineLines, ALineTooLongIsDroppedAndTheNextOneRead)
{
    EngineLineReader reader;
    reader.Append("id name x\nusi");
    // Each piece is below the limit, but ten of them come to about 3.3 times it, so the length has
    // to be tracked across Append calls.
    const std::string flood(EngineLineReader::MAX_LINE_BYTES / 3, 'x');
    for (int i = 0; i < 10; ++i) reader.Append(flood);
    reader.Append("\nbestmove 5e4d\n");
    EXPECT_EQ(reader.NextLine(), "id name x");
    EXPECT_EQ(reader.NextLine(), "bestmove 5e4d");
    EXPECT_EQ(reader.NextLine(), std::nullopt);
    // The unfinished "usi" and all ten pieces belong to one line, so they count as one drop.
    EXPECT_EQ(reader.DroppedLines(), 1);

    // The limit counts the text without its newline: a line of exactly that length is still kept.
    std::string exact(EngineLineReader::MAX_LINE_BYTES, 'y');
    reader.Append(exact + "\n");
    EXPECT_EQ(reader.NextLine(), exact) << "the longest line kept";
}

TEST(Referee, AProgramThatCannotStartIsReportedNotScored)
{
    EngineSpec missing = Fake("missing", "play", {});
    missing.command = {"/nonexistent/engine"};
    const GameRecord record = PlayGame(missing, Fake("b", "play", GOTE_SHUFFLE), GameSettings{});
    EXPECT_EQ(record.end, GameEnd::NOT_STARTED);
    EXPECT_NE(record.failure.find("/nonexistent/engine"), std::string::npos) << record.failure;
}

TEST(Referee, TheGameStartsAfterTheOpeningWithTheSideItLeavesToMove)
{
    GameSettings settings;
    settings.opening = {"5e4d"};
    settings.time.moveTimeMs = 100;
    const GameRecord record =
        PlayGame(Fake("a", "play", {"4d5e"}), Fake("b", "play", {"1a2b"}), settings);
    // The opening's 5e4d is not among the recorded moves. Gote plays first, sente answers, and
    // gote's one-move script is then empty.
    EXPECT_EQ(record.moves, (std::vector<std::string>{"1a2b", "4d5e"})) << Describe(record);
    EXPECT_EQ(EndText(record), "gote resigned") << Describe(record);
}

// Three games of scripted engines from one opening: the first engine loses as sente by repetition,
// wins as gote when the other moves a gote piece, and loses the third game, whose partner is not
// played. Its pair scores one point from its own side, where sente's side would see none.
TEST(Match, CountsEachOpeningPairFromTheFirstEnginesSide)
{
    MatchSettings settings;
    settings.engines[0] = Fake("a", "play", SENTE_SHUFFLE);
    settings.engines[1] = Fake("b", "play", GOTE_SHUFFLE);
    settings.openings = {{}};
    settings.game.time.moveTimeMs = 100;
    settings.game.watchdog = Milliseconds(60000);
    settings.games = 3;
    std::ostringstream progress, summary;
    PrintSummary(settings, RunMatch(settings, progress, nullptr), summary);
    // W/D/L counts all three games, the pentanomial only the first two: 0 + 1 = 1 point, the
    // middle of the five bins.
    EXPECT_NE(summary.str().find("W/D/L: 1 / 0 / 2\n"
                                 "Pentanomial (pairs scoring 0 / 0.5 / 1 / 1.5 / 2): "
                                 "0 / 0 / 1 / 0 / 0, 1 game unpaired\n"),
              std::string::npos)
        << progress.str() << summary.str();
}

// The output and exit status of hadrik-match with these arguments, run by the shell after the
// shell's own words in prefix.
std::pair<std::string, int> RunMatchTool(const std::string& arguments,
                                         const std::string& prefix = "")
{
    const std::string command = prefix + std::string(HADRIK_MATCH_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"popen failed", -1};
    std::string output;
    char chunk[4096];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(MatchTool, PlaysATwoGameMatchBetweenTwoEnginesAndPrintsItsFigures)
{
    const auto [output, status] =
        RunMatchTool(std::string("--engine name=first cmd=") + HADRIK_USI_PATH + " movetime=70" +
                     " --engine name=second cmd=" + HADRIK_USI_PATH +
                     " option.USI_Hash=16 --movetime 50 --margin 2000 --games 2 --concurrency 2 "
                     "--max-plies 12 --sprt elo0=0 elo1=20 alpha=0.05 beta=0.05");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("first vs second, movetime 50 ms (first 70 ms), 2 games"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("W/D/L: "), std::string::npos) << output;
    EXPECT_NE(output.find("Elo: "), std::string::npos) << output;
    EXPECT_NE(output.find("SPRT (elo0 0.0, elo1 20.0"), std::string::npos) << output;
    EXPECT_NE(output.find("SPRT by pairs: LLR "), std::string::npos) << output;
    EXPECT_EQ(output.find("fault:"), std::string::npos) << output;
}

// The engine against itself on short clocks, with an increment and with byoyomi, as GUIs set them:
// every move within its clock. The referee allows what a GUI allows a busy machine.
TEST(MatchTool, TheEngineLosesNoGameOnTimeOnAShortClock)
{
    for (const char* clock : {"--time 2000 --inc 50", "--time 500 --byoyomi 100"}) {
        const auto [output, status] =
            RunMatchTool(std::string("--engine name=first cmd=") + HADRIK_USI_PATH +
                         " option.USI_Ponder=false --engine name=second cmd=" + HADRIK_USI_PATH +
                         " option.USI_Ponder=false " + clock +
                         " --margin 1000 --games 2 --concurrency 2 --max-plies 30");
        EXPECT_EQ(status, 0) << clock << "\n" << output;
        EXPECT_NE(output.find("W/D/L: "), std::string::npos) << clock << "\n" << output;
        EXPECT_EQ(output.find("on time"), std::string::npos) << clock << "\n" << output;
        EXPECT_EQ(output.find("fault:"), std::string::npos) << clock << "\n" << output;
    }
}

// A file of openings in the test's own directory, by name.
std::string OpeningsFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + "/match-openings-" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(MatchTool, RefusesABadCommandLineWithAReason)
{
    const std::string shuffle4 = "5e4d 1a2b 4d5e 2b1a ";
    const std::string two =
        std::string(" --engine cmd=") + HADRIK_USI_PATH + " --engine cmd=" + HADRIK_USI_PATH;
    const struct {
        std::string arguments, reason;
        int status;
    } cases[] = {
        {"--movetime 50", "two engines are needed", 2},
        {two, "no time control", 2},
        {two + " --movetime 0", "--movetime: '0' is not a whole number", 2},
        {two + " --movetime 50 --byoyomi 100", "does not combine", 2},
        {two + " --movetime 50 --games ' 5'", "--games: ' 5' is not a whole number", 2},
        {two + " --movetime 50 --games '5 '", "--games: '5 ' is not a whole number", 2},
        {two + " --movetime 50 --games 4294967297", "from 1 to 1000000", 2},
        {two + " --movetime 50 --colour red", "unknown option '--colour'", 2},
        {two + " --movetime 50 --sprt elo0=10 elo1=0", "elo0 must be below elo1", 2},
        {two + " movetime=0 --movetime 50", "movetime '0' is not a whole number", 2},
        {two + " movetime=400 --time 1000 --byoyomi 100", "movetime=MS needs --movetime", 2},
        {two + " --movetime 50 --balance-depth 21", "--balance-depth: '21' is not a whole number",
         2},
        {two + " --movetime 50 --balance-margin 100", "--balance-margin needs --balance-depth", 2},
        {two + " --movetime 50 --balance-depth 6 --openings /dev/null", "not those of --openings",
         2},
        {two + " --movetime 50 --openings /nonexistent/file", "cannot read the openings file", 2},
        {"--engine cmd=/nonexistent/engine" + two.substr(two.rfind(" --engine")) + " --movetime 50",
         "/nonexistent/engine", 1},
        {two + " --movetime 50 --plies 6 --max-plies 4", "--plies 6 is more than --max-plies 4", 2},
        {two + " --movetime 50 --record /", "/ is a directory", 2},
        // A file without newlines is refused at its first line, not read into memory whole.
        {two + " --movetime 50 --openings /dev/zero", "opening line 1: longer than 65536 bytes", 2},
        // Openings that have already ended the game are refused, not played.
        {two + " --movetime 50 --openings " +
             OpeningsFile("repeated", "5e4d\n" + shuffle4 + shuffle4 + shuffle4),
         "opening line 2: move 12 '2b1a' brings a position back the fourth time", 2},
        {two + " --movetime 50 --max-plies 3 --openings " +
             OpeningsFile("long", "5e4d 1a2b\n5e4d 1a2b 4d5e 2b1a\n"),
         "opening line 2: 4 moves, more than the move cap of 3 plies", 2},
    };
    for (const auto& c : cases) {
        const auto [output, status] = RunMatchTool(c.arguments);
        EXPECT_EQ(status, c.status) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.arguments << "\n" << output;
    }
}

// Two scripted engines that shuffle their kings: each game ends by repetition at once, and its
// record takes about 250 bytes.
std::string ShufflingEngines()
{
    std::string arguments;
    for (const auto* moves : {&SENTE_SHUFFLE, &GOTE_SHUFFLE}) {
        arguments += std::string(" --engine cmd=") + FAKE_ENGINE_PATH + " arg=play";
        for (const std::string& move : *moves) arguments += " arg=" + move;
    }
    return arguments + " --movetime 1000";
}

// A record that cannot be written stops the match with the reason and a failing status: on a
// full disk, and past a file size limit, which leaves the older record file as it was.
TEST(MatchTool, ARecordThatCannotBeWrittenStopsTheMatch)
{
    {
        const auto [output, status] =
            RunMatchTool(ShufflingEngines() + " --games 2 --record /dev/full");
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find("cannot write the record of game 1: No space left on device"),
                  std::string::npos)
            << output;
    }
    const std::string path = testing::TempDir() + "/match-record-limited.txt";
    std::ofstream(path) << "the older record\n";
    // dash's and bash's blocks are 512 or 1024 bytes: either limit is passed by game 5.
    const auto [output, status] =
        RunMatchTool(ShufflingEngines() + " --games 8 --record " + path, "ulimit -f 1; exec ");
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("File too large"), std::string::npos) << output;
    EXPECT_EQ(output.find("game 8:"), std::string::npos) << "the match went on\n" << output;
    std::ifstream older(path);
    std::string line;
    EXPECT_TRUE(std::getline(older, line) && line == "the older record") << line;
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));

    // Unlimited, the record is written whole in its place.
    const auto [written, fine] = RunMatchTool(ShufflingEngines() + " --games 2 --record " + path);
    EXPECT_EQ(fine, 0) << written;
    std::ifstream record(path);
    std::getline(record, line);
    EXPECT_EQ(line, "[Game \"1\"]");
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
}

}  // namespace
