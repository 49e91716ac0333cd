#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "tools/cli/bench_positions.h"
#include "tests/support/row_names.h"
#include "tools/cli/cli.h"
#include "tools/cli/strong_cli.h"
#include "tools/gensfen/training_record.h"

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result RunInProcess(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Runs the real program in a fresh process, where the key sets are drawn as in a first game; the
// shell runs prefix first.
Result RunProcess(const std::string& line, const std::string& prefix = "")
{
    const std::string command = prefix + std::string(HADRIK_CLI_PATH) + " " + line + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Result r{.status = -1, .out = "", .err = ""};
    if (!pipe) return r;
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(Cli, MovesAndCapturesInGenerationOrder)
{
    Result r = RunInProcess("moves startpos moves 5d5c");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, 15), "1a2b\n1b1c\n2a3b\n");
    r = RunInProcess("captures sfen 4k/5/2p2/2R2/K4 b - 1");
    EXPECT_EQ(r.out, "3d3c\n");
    r = RunInProcess("moves sfen P4/5/5/5/4k b - 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(Cli, PerftCountsTheLeaves)
{
    const Result r = RunInProcess("perft 3 startpos");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "# kings-captured positions are leaves\n3097\n");
    EXPECT_NE(r.err.find("leaves/s"), std::string::npos);
}

// --divide: a line of leaves for each root move, then their total.
TEST(Cli, PerftDivideSumsToTheTotal)
{
    const Result r = RunInProcess("perft 2 startpos --divide");
    std::istringstream lines(r.out);
    std::string header, move;
    std::getline(lines, header);
    EXPECT_EQ(header, "# kings-captured positions are leaves");
    std::uint64_t sum = 0, count = 0, total = 0;
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        if (row >> move >> count) {
            sum += count;
            ++rows;
        } else {
            total = std::stoull(line);
        }
    }
    EXPECT_EQ(rows, 14);
    EXPECT_EQ(sum, 194u);
    EXPECT_EQ(total, 194u);
}

TEST(Cli, MatedSaysWhetherTheSideToMoveHasLost)
{
    EXPECT_EQ(RunInProcess("mated sfen 4k/2S1P/3G1/5/K4 w - 1").out, "true\n");
    EXPECT_EQ(RunInProcess("mated startpos").out, "false\n");
}

TEST(Cli, EvalOfALostKingIsTheLossForSente)
{
    const Result r = RunInProcess("eval sfen 4k/5/5/5/K3r w - 1 moves 1e5e");
    EXPECT_EQ(r.out, "board -99999999\npiece -99999999\n");
}

// The key values of a fresh process: the first set begins with the generator's first two
// outputs after seeding with 5489; a startpos game runs on the second set.
TEST(Cli, AFreshProcessPlaysOnItsKeySetsInTurn)
{
    Result keys = RunProcess("keys");
    ASSERT_EQ(keys.status, 0);
    EXPECT_EQ(keys.out.rfind("keys set1_sq002 d091bb5c22ae9ef6 set2_sq002 ", 0), 0u) << keys.out;

    Result hash = RunProcess("hash startpos");
    ASSERT_EQ(hash.status, 0);
    ASSERT_EQ(hash.out.size(),
              std::string("hash ").size() + 16 + 1 + std::string("fullhash ").size() + 16 + 1);
    // The start was hashed under the first key set, the full hash uses the second.
    EXPECT_NE(hash.out.substr(5, 16), hash.out.substr(5 + 17 + 9, 16));

    Result sfenHash = RunProcess("hash sfen rbsgk/4p/5/P4/KGSBR b - 1");
    EXPECT_EQ(sfenHash.out.substr(5, 16), sfenHash.out.substr(5 + 17 + 9, 16))
        << "an sfen set-up is hashed under the set it plays with";
    Result goteHash = RunProcess("hash sfen rbsgk/4p/5/P4/KGSBR w - 1");
    EXPECT_NE(goteHash.out.substr(5, 16), goteHash.out.substr(5 + 17 + 9, 16))
        << "gote to move carries the side key";
}

struct BadCommand {
    const char* line;
    const char* mentions;
};

std::string RowText(const BadCommand& c) { return c.line; }

void PrintTo(const BadCommand& c, std::ostream* os)
{
    *os << "hadrik-cli " << c.line << " refused naming " << c.mentions;
}

class CliRefuses : public testing::TestWithParam<BadCommand> {};

TEST_P(CliRefuses, WithOneLineAndStatusTwo)
{
    const Result r = RunInProcess(GetParam().line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliRefuses,
    testing::Values(
        BadCommand{"frobnicate startpos", "unknown command"}, BadCommand{"moves", "startpos"},
        BadCommand{"moves sfen rbsgk/4p/5/P4/KGSBQ b - 1", "unknown piece letter 'Q'"},
        BadCommand{"moves sfen rbsgk/4p/5/P4/KGSBR b 9G 1", "more than 7"},
        BadCommand{"moves startpos moves 5d5b", "illegal move '5d5b'"},
        BadCommand{"moves startpos moves 5d", "malformed move"},
        BadCommand{"perft x startpos", "depth"},
        BadCommand{"perft 3 startpos --fast", "unknown option --fast"},
        BadCommand{"keys startpos", "no arguments"},
        BadCommand{"ponder startpos --then 3e3a", "illegal move '3e3a'"},
        BadCommand{"ponder startpos --then 3e2d --seconds 1 --until-done", "exclude each other"},
        BadCommand{"ponder startpos --then 3e2d --time soon", "--time must be a number of seconds"},
        BadCommand{"think startpos --player fast", "--player must be strong or classic"},
        BadCommand{"think startpos --player strong --options 0x6F",
                   "--options belongs to the classic player"},
        BadCommand{"think startpos --player strong --depth 99", "--depth must be 1.."},
        BadCommand{"bench --player", "bench takes no arguments"},
        BadCommand{"gensfen", "gensfen needs --out FILE"},
        BadCommand{"gensfen --out /dev/null --shard 3/2", "--shard must be K/N"},
        BadCommand{"gensfen --out /dev/null --shard 0/2", "--shard must be K/N"},
        BadCommand{"gensfen --out /dev/null --shard 2", "--shard must be K/N"},
        BadCommand{"gensfen --out /dev/null --depth 0", "--depth must be 1..20"},
        BadCommand{"gensfen --out /dev/null --opening-margin 0", "--opening-margin must be"},
        BadCommand{"gensfen --out /dev/null --vary-lines 1", "--vary-lines must be"},
        BadCommand{"gensfen --out /dev/null --resign x", "--resign must be 1..32000"},
        BadCommand{"gensfen --out /dev/null startpos", "gensfen takes only --options"},
        BadCommand{"gensfen --out /dev/null --opponent-go infinite", "need --opponent"},
        BadCommand{"gensfen --out /dev/null --opponent /bin/true --opponent-go infinite",
                   "--opponent-go must be"},
        BadCommand{"gensfen --out /dev/null --opponent /bin/true --opponent-options Hash",
                   "--opponent-options must be"},
        BadCommand{"eval startpos --player strong --eval-file", "needs a value"},
        BadCommand{"eval sfen 5/5/5/5/4K b - 1 --player strong", "both kings"},
        BadCommand{"eval startpos --player classic", "eval takes --player strong"},
        BadCommand{"eval startpos --player fast", "eval takes --player strong"}),
    NameOfRow<BadCommand>);

// Past a file size limit the generator stops with a failing status, leaves the older file as it
// was, and keeps the records written until then, cut to whole records, beside it.
TEST(Cli, GensfenStopsAtAFailedWriteAndKeepsWholeRecords)
{
    const std::string path = testing::TempDir() + "/gensfen-limited.bin";
    std::ofstream(path) << "older";
    std::filesystem::remove(path + ".partial");
    const Result r =
        RunProcess("gensfen --out " + path + " --games 40 --depth 1", "ulimit -f 1; exec ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::filesystem::file_size(path), 5u);
    ASSERT_TRUE(std::filesystem::exists(path + ".partial"));
    const std::uintmax_t kept = std::filesystem::file_size(path + ".partial");
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(kept % RECORD_BYTES, 0u) << kept << " bytes";
}

TEST(Cli, ThinkPrintsEveryIterationAndTheResult)
{
    const Result r = RunInProcess("think sfen 4k/5/5/5/K3R b G 1 --depth 3 --options 0x6F");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("# depth 1 value 99999999 evals "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("# depth 3 value 99999999 evals "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.rfind("bestmove")),
              "bestmove 1e1a+ value 99999999 evals " + r.out.substr(r.out.rfind(' ') + 1));
    EXPECT_EQ(r.out.find("思考時間："), std::string::npos) << "the summary goes to standard error";
}

TEST(Cli, PonderThenThinkTakesTheExactEntryOver)
{
    // The ponder search finishes its deepest iteration before the reply, and the reply is its
    // best move, whose entry is exact and settles the search at once. (The value itself follows
    // the hash keys in force, which depend on the games played before in the process.)
    const Result r = RunInProcess("ponder sfen 2k2/5/5/5/2K2 b P 1 --then 3e2d --until-done");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("# taken over\n", 0), 0u) << r.out;
    const std::size_t deepest = r.out.find("# depth 9 value ");
    ASSERT_NE(deepest, std::string::npos) << r.out;
    const std::string value =
        r.out.substr(deepest + 16, r.out.find(' ', deepest + 16) - deepest - 16);
    EXPECT_NE(r.out.find("bestmove 3a2b value " + value + " evals 0\n"), std::string::npos)
        << r.out;
}

// With every piece in hand the search after the hand-over would run for minutes to depth 9:
// --time ends it as it ends think's.
TEST(Cli, PonderTimeLimitsTheSearchAfterTheHandOver)
{
    const auto start = std::chrono::steady_clock::now();
    const Result r = RunInProcess(
        "ponder sfen 4k/5/5/5/K4 b 7P7S7B7R7G7p7s7b7r7g 1 --then P*3c --seconds 0.2 --time 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("bestmove "), std::string::npos) << r.out;
    // Liveness only, far above the limit: without it this search takes minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(Cli, HelpSaysWhatPondersTimeLimits)
{
    EXPECT_NE(RunInProcess("help").out.find("(depth 9) for at most --time seconds; without it "
                                            "that search\n"),
              std::string::npos);
}

// A bench run's last line up to its seconds: the player's signature.
std::string SignatureOf(const Result& r)
{
    EXPECT_EQ(r.status, 0);
    if (r.out.size() < 2) return "";
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    return last.substr(0, last.find(" seconds"));
}

// The bench signature changes exactly when the search's behaviour changes. Run in a fresh
// process, since the key sets it plays with depend on how many were drawn before.
TEST(Cli, BenchSignatureIsUnchanged)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the benchmark runs in the plain build only";
#endif
    const Result r = RunProcess("bench");
    EXPECT_EQ(SignatureOf(r), "evals " + std::to_string(BENCH_SIGNATURE)) << r.out;
}

TEST(Cli, ThinkWithTheStrongPlayer)
{
    const Result r = RunInProcess("think sfen 4k/5/5/5/K3R b G 1 --player strong --depth 3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("# depth 1 value 31999 nodes "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.rfind("bestmove")), "bestmove G*1b\n");
}

TEST(Cli, ThinksWithTheClassicPlayerUnlessToldOtherwise)
{
    EXPECT_NE(RunInProcess("think sfen 4k/5/5/5/K3R b G 1 --depth 1").out.find("evals"),
              std::string::npos);
}

// The strong player's own signature: its nodes over the bench positions at a fixed depth.
TEST(Cli, StrongBenchSignatureIsUnchanged)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the benchmark runs in the plain build only";
#endif
    const Result r = RunInProcess("bench --player strong");
    EXPECT_EQ(SignatureOf(r), "strong nodes " + std::to_string(STRONG_BENCH_SIGNATURE)) << r.out;
}

// The same with the built-in network in place of the fitted evaluation; it changes with the
// shipped network, deliberately.
TEST(Cli, StrongNetworkBenchSignatureIsUnchanged)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the benchmark runs in the plain build only";
#endif
    const Result r = RunInProcess("bench --player strong --nnue");
    EXPECT_EQ(SignatureOf(r), "strong nodes " + std::to_string(STRONG_NNUE_BENCH_SIGNATURE))
        << r.out;
}

// A network file that cannot be read fails the command (status 1), unlike a bad argument.
TEST(Cli, NetworkEvalFailsOnAMissingFile)
{
    const Result missing = RunInProcess("eval startpos --player strong --eval-file /nonexistent");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
}

TEST(Cli, NetworkEvalUsesTheBuiltInNetworkByDefault)
{
    const Result built = RunInProcess("eval startpos --player strong");
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_NE(built.out.find("network "), std::string::npos) << built.out;
}
