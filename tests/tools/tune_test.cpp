#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/strong/strong_eval.h"
#include "tools/tune/game_records.h"
#include "tools/tune/texel.h"

namespace {

const char RECORDS[] =
    "[Game \"1\"]\n"
    "[Opening \"3e2d 2a2b\"]\n"
    "[Result \"0-1\"]\n"
    "[Termination \"sente mated\"]\n"
    "\n"
    "2. 2d2c 2b2c 3. 1e1d\n"
    "2c2d 0-1\n"
    "\n"
    "[Game \"2\"]\n"
    "[Opening \"\"]\n"
    "[Result \"1-0\"]\n"
    "[Fault \"gote: no bestmove\"]\n"
    "\n"
    "1. 3e2d 1-0\n"
    "\n";

}  // namespace

// The games of a record file come back with their opening and moves in order; a game with a
// fault is left out.
TEST(TuneRecords, ReadsTheSoundGamesOfAMatchRecord)
{
    std::istringstream in(RECORDS);
    std::vector<RecordedGame> games;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(ReadRecordedGames(in, games, warnings, error)) << error;
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves,
              (std::vector<std::string>{"3e2d", "2a2b", "2d2c", "2b2c", "1e1d", "2c2d"}));
    EXPECT_EQ(games[0].senteScore, 0.0);

    std::istringstream bad("position startpos\n");
    EXPECT_FALSE(ReadRecordedGames(bad, games, warnings, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

// A game that cannot be used is left out with one line naming it and the problem; the sound games
// around it are kept.
TEST(TuneRecords, LeavesOutBadGamesWithALineEach)
{
    const std::string sound = "[Game \"1\"]\n[Result \"1-0\"]\n\n1. 3e2d 1a2b 1-0\n\n";
    const struct {
        const char* name;
        std::string game;  // game 2, at line 6
        std::string warning;
    } cases[] = {
        {"IllegalMove", "[Game \"2\"]\n[Result \"0-1\"]\n\n1. 3e2d 2b4d 0-1\n\n",
         "game 2 (line 6): illegal move '2b4d' (move 2 of the game); left out"},
        {"IllegalOpeningMove", "[Game \"2\"]\n[Opening \"5e5a\"]\n[Result \"0-1\"]\n\n1. 0-1\n\n",
         "game 2 (line 6): illegal move '5e5a' (move 1 of the game); left out"},
        {"NotAMove", "[Game \"2\"]\n[Result \"0-1\"]\n\n1. 3e2d x9 0-1\n\n", "game 2 (line 6): "},
        {"NoResult", "[Game \"2\"]\n\n1. 3e2d 1a2b 1/2-1/2\n\n",
         "game 2 (line 6): no [Result] header; left out"},
        {"UnknownResult", "[Game \"2\"]\n[Result \"*\"]\n\n1. 3e2d *\n\n",
         "game 2 (line 6): unknown result '*'; left out"},
        {"ResultsDisagree", "[Game \"2\"]\n[Result \"1-0\"]\n\n1. 3e2d 0-1\n\n",
         "game 2 (line 6): its moves end with 0-1 but its header says 1-0; left out"},
        {"CutOffInTheMoves", "[Game \"2\"]\n[Result \"1-0\"]\n\n1. 3e2d 1a2b 2. 2d2c",
         "game 2 (line 6): cut off before its result; left out"},
        {"CutOffInTheHeaders", "[Game \"2\"]\n[Result \"1-0\"]\n",
         "game 2 (line 6): cut off before its result; left out"},
    };
    for (const auto& c : cases) {
        for (const bool last : {true, false}) {
            // Last in the file, and followed by a sound game (a cut-off game can only be last).
            if (!last && std::string(c.name).rfind("CutOff", 0) == 0) continue;
            std::istringstream in(sound + c.game + (last ? "" : sound));
            std::vector<RecordedGame> games;
            std::vector<std::string> warnings;
            std::string error;
            ASSERT_TRUE(ReadRecordedGames(in, games, warnings, error)) << c.name << ": " << error;
            EXPECT_EQ(games.size(), last ? 1u : 2u) << c.name;
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << c.name << ": " << warnings[0];
        }
    }
}

// The positions of a long game hold no copy of its history: their memory grows with the game's
// length, not with its square.
TEST(TuneRecords, ALongGamesPositionsCarryNoHistory)
{
    const std::vector<std::string> shuffle = {"5e4d", "1a2b", "4d5e", "2b1a"};
    std::vector<std::string> moves;
    for (int i = 0; i < 5000; ++i) moves.insert(moves.end(), shuffle.begin(), shuffle.end());
    std::vector<Position> positions;
    std::string error;
    ASSERT_TRUE(GamePositions(moves, positions, error)) << error;
    ASSERT_EQ(positions.size(), moves.size() + 1);
    std::size_t history = 0;
    for (const Position& p : positions) history += p.History().size();
    EXPECT_EQ(history, 0u);
    EXPECT_EQ(positions[1].SideToMove(), GOTE);
    EXPECT_EQ(positions[4].Hash(), positions[0].Hash()) << "the kings are back where they began";
}

// Each training position carries the result for its own side to move.
TEST(TuneRecords, ScoresEachPositionForItsSideToMove)
{
    RecordedGame game;
    game.moves = {"3e2d", "2a2b", "4e3d", "4a5b", "5e4e", "5a4a", "4e5e", "4a5a"};
    game.senteScore = 1.0;
    const std::vector<TrainingPosition> positions = TrainingPositions({game}, 2);
    ASSERT_FALSE(positions.empty());
    for (const TrainingPosition& t : positions) EXPECT_EQ(t.score, t.senteToMove ? 1.0 : 0.0);
}

// A position with a piece left hanging is taken once the capture the short capture search expects
// is played: here it is the game's next position, where sente has taken gote's rook.
TEST(TuneRecords, APositionIsTakenOnceItsCapturesArePlayed)
{
    RecordedGame game;
    game.moves = {"1e1c", "5a5c", "1c5c", "4a3b"};
    const std::vector<TrainingPosition> positions = TrainingPositions({game}, 2);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_FALSE(positions[0].senteToMove) << "the rook is not taken";
    const auto terms = [](const TrainingPosition& t) {
        std::vector<std::pair<int, int>> list;
        for (const EvalTerm& term : t.terms) list.emplace_back(term.index, term.times);
        return list;
    };
    EXPECT_EQ(terms(positions[0]), terms(positions[1]));
}

// A short fit lowers the error.
TEST(TuneWeights, FitLowersTheError)
{
    RecordedGame won, lost;
    won.moves = {"3e2d", "2a2b", "4e3d", "4a5b", "5e4e", "5a4a", "4e5e", "4a5a", "2d2c", "2b2c"};
    won.senteScore = 1.0;
    lost.moves = {"5d5c", "1b1c", "2e3d", "4a3b", "1e1c", "2a1b", "1c1b", "1a1b"};
    lost.senteScore = 0.0;
    ASSERT_FALSE(TrainingPositions({lost}, 0).empty());
    const std::vector<TrainingPosition> positions = TrainingPositions({won, lost}, 0);

    const strong::EvalWeights saved = strong::evalWeights;
    const double before = EvaluationError(positions, 400);
    TuneSettings settings;
    settings.epochs = 50;
    int reports = 0;
    TuneWeights(positions, settings, [&](int, double) { ++reports; });
    EXPECT_LT(EvaluationError(positions, 400), before);
    EXPECT_EQ(reports, 1);
    strong::evalWeights = saved;
}

// The weights source holds every weight as it stands now, in the table's order.
TEST(TuneWeights, TheSourceHoldsEveryWeightInOrder)
{
    const strong::EvalWeights saved = strong::evalWeights;
    int* weights = reinterpret_cast<int*>(&strong::evalWeights);
    const int count = int(sizeof(strong::EvalWeights) / sizeof(int));
    for (int i = 0; i < count; ++i) weights[i] = i % 13 - 6;

    std::ostringstream source;
    WriteWeightsSource(source);
    const std::string text = source.str();
    std::vector<int> written;
    const std::size_t body = text.find("weights = {");
    ASSERT_NE(body, std::string::npos);
    for (std::size_t i = body; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
            std::size_t used = 0;
            written.push_back(std::stoi(text.substr(i), &used));
            i += used;
        } else {
            ++i;
        }
    }
    EXPECT_EQ(written, std::vector<int>(weights, weights + count));
    strong::evalWeights = saved;
}

namespace {

struct ToolRun {
    int status;
    std::string output;
};

// hadrik-tune with these arguments, through the shell (prefix may set a limit first).
ToolRun RunTune(const std::string& arguments, const std::string& prefix = "")
{
    const std::string command =
        "sh -c '" + prefix + "exec " + HADRIK_TUNE_PATH + " " + arguments + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    char chunk[4096];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

std::string WriteFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Games long enough for training positions, with both results, so that some are not held out.
std::string UsableRecords()
{
    const char* const games[] = {
        "3e2d 2a2b 4e3d 4a5b 5e4e 5a4a 4e5e 4a5a 2d2c 2b2c",
        "5d5c 1b1c 2e3d 4a3b 1e1c 2a1b 1c1b 1a1b",
        "3e2d 1a2b 2d1c 2b1c 4e3d 4a3b 5e4e 5a4a",
        "2e3d 4a3b 3d2c 3b2c 5d5c 1b1c 1e1d 2a1b",
    };
    std::string text;
    int number = 0;
    for (const char* moves : games) {
        const char* result = number % 2 ? "0-1" : "1-0";
        text += "[Game \"" + std::to_string(++number) + "\"]\n[Result \"" + result + "\"]\n\n" +
                moves + " " + result + "\n\n";
    }
    return text;
}

}  // namespace

// Bad input gets a line naming the file and the problem, and exit status 2.
TEST(TuneTool, RefusesBadInputWithAReasonAndStatus2)
{
    const std::string onlyBad =
        WriteFile("tune_only_bad.txt", "[Game \"7\"]\n\n1. 3e2d 1/2-1/2\n\n");
    const std::string notRecords = WriteFile("tune_not_records.txt", "position startpos\n");
    const std::string good = WriteFile("tune_good.txt", UsableRecords());
    const struct {
        std::string arguments, reason;
    } cases[] = {
        {onlyBad, onlyBad + ": game 7 (line 1): no [Result] header; left out"},
        {onlyBad, "no usable game in the record files"},
        {notRecords, notRecords + ": line 1: not a record file"},
        {"/nonexistent/records", "cannot read /nonexistent/records"},
        // A file without newlines is refused at its first line, not read into memory whole.
        {"/dev/zero", "/dev/zero: line 1: longer than 262144 bytes"},
        {"--epochs 4294967297 " + good, "--epochs: '4294967297' is not a whole number"},
        {"--epochs \" 5\" " + good, "--epochs: ' 5' is not a whole number"},
        {"--epochs -1 " + good, "--epochs: '-1' is not a whole number"},
        {"--from best " + good, "neither shipped nor hand-set"},
        {"--epochs 0", "usage:"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTune(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n"
                                                                << run.output;
    }
}

// A write that fails leaves the old --out file as it was, with nothing beside it.
TEST(TuneTool, AFailedWriteLeavesTheOldOutputFile)
{
    const std::string records = WriteFile("tune_records.txt", UsableRecords());
    const std::string out = WriteFile("tune_weights.cpp", "// the old weights\n");
    // The weights source is far larger than one block of 1024 bytes.
    const ToolRun run = RunTune("--epochs 0 --out " + out + " " + records, "ulimit -f 1; ");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write " + out), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(out), "// the old weights\n");
    EXPECT_FALSE(std::ifstream(out + ".partial").good()) << "a partial file is left behind";

    const ToolRun written = RunTune("--epochs 0 --out " + out + " " + records);
    EXPECT_EQ(written.status, 0) << written.output;
    EXPECT_NE(ReadFile(out).find("weights = {"), std::string::npos);
}
