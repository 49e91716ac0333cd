#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/notation.h"
#include "tests/protocol/usi/usi_match.h"
#include "tests/support/positions.h"
#include "tools/usi_client/usi_process.h"

// The strong player's answers against the clock, as a GUI sees them. On a busy machine the wall
// clock also counts the time the engine waits for a processor, so the work the answers took is
// measured on the engine process's CPU clock. That clock is stretched too where the machine is a
// virtual one whose processors the host takes away unseen (the guest counts that time as the
// running thread's): then a few answers read more CPU than they had time, however promptly the
// engine stops. So the CPU is judged over the run: the typical answer (the median) fits in its
// move's time, which an engine that overruns its time on every move cannot meet. The wall clock
// is checked on every answer, with room for a busy machine's delays in the pipes and the
// scheduler only; the engine's own account ("info time T", the last line before bestmove) is
// recorded.

namespace {

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long long SLOWDOWN = 4;
#else
constexpr long long SLOWDOWN = 1;
#endif
// What a busy machine may add on the wall clock between the engine's answer and this test.
constexpr long long WALL_ALLOWANCE_MS = 500;

bool StartsWith(const std::string& line, const std::string& prefix)
{
    return line.rfind(prefix, 0) == 0;
}

// The CPU time the process has used, its threads' that have ended included, in milliseconds.
long long CpuMilliseconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) user = std::stoll(field);
        if (n == 15) system = std::stoll(field);
    }
    return (user + system) * 1000 / sysconf(_SC_CLK_TCK);
}

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One answer: the bestmove line, the engine's own time for it and the deepest iteration.
struct Answer {
    std::string bestmove;
    long long engineMs = -1;
    int depth = 0;
};

Answer ReadAnswer(UsiProcess& engine)
{
    std::vector<std::string> lines;
    Answer answer;
    const std::optional<std::string> line =
        engine.ReadUntil("bestmove", Milliseconds(60000), &lines);
    EXPECT_TRUE(line) << "no bestmove";
    answer.bestmove = line.value_or("");
    for (const std::string& info : lines) {
        const std::vector<std::string> words = SplitWords(info);
        if (StartsWith(info, "info time ") && words.size() >= 3)
            answer.engineMs = std::stoll(words[2]);
        if (StartsWith(info, "info depth ") && words.size() >= 3)
            answer.depth = std::stoi(words[2]);
    }
    EXPECT_GE(answer.engineMs, 0) << "no info time before " << answer.bestmove;
    return answer;
}

class UsiClock : public testing::Test {
protected:
    void SetUp() override
    {
        StartEngine(engine, HADRIK_USI_PATH);
        NewGame();
    }
    void TearDown() override
    {
        engine.Send("quit");
        engine.ReadToEnd(Milliseconds(10000));
        EXPECT_EQ(engine.WaitForExit(Milliseconds(10000)), 0);
    }
    void NewGame()
    {
        engine.Send("usinewgame");
        engine.Send("isready");
        ASSERT_TRUE(engine.ReadUntil("readyok", Milliseconds(10000)));
    }
    UsiProcess engine;
};

// A hundred moves at a fixed time, every tenth at a second and the rest at a tenth of one, in
// games of the engine against itself that start again every 40 plies (so that several first
// searches of a game are timed): the typical answer's work fits in its time, and no answer is
// held back on the wall clock beyond what a busy machine adds.
TEST_F(UsiClock, FixedMoveTimesAreKept)
{
    Position position;
    position.SetStartPosition();
    std::string moves;
    int plies = 0;
    long long worstEngine = -1000, worstWall = -1000;
    std::vector<long long> cpuOverMovetime;  // of every answer
    for (int n = 0; n < 100; ++n) {
        if (plies == 40 || position.IsMated() || position.Winner() != 0) {
            NewGame();
            position.SetStartPosition();
            moves.clear();
            plies = 0;
        }
        const long long movetime = n % 10 == 0 ? 1000 : 100;
        engine.Send("position startpos" + (moves.empty() ? "" : " moves" + moves));
        const long long cpuBefore = CpuMilliseconds(engine.Pid());
        const Clock::time_point sent = Clock::now();
        engine.Send("go movetime " + std::to_string(movetime * SLOWDOWN));
        const Answer answer = ReadAnswer(engine);
        const long long wall = MillisecondsSince(sent);
        const long long cpu = CpuMilliseconds(engine.Pid()) - cpuBefore;
        ASSERT_EQ(CheckBestMove(answer.bestmove, position), "") << answer.bestmove;
        EXPECT_LE(wall, (movetime + WALL_ALLOWANCE_MS) * SLOWDOWN) << "move " << n;
        worstEngine = std::max(worstEngine, answer.engineMs - movetime * SLOWDOWN);
        worstWall = std::max(worstWall, wall - movetime * SLOWDOWN);
        cpuOverMovetime.push_back(cpu - movetime * SLOWDOWN);

        const std::string text = SplitWords(answer.bestmove).at(1);
        Move move;
        std::string error;
        ASSERT_TRUE(ParseMove(text, move, error)) << error;
        position.MakeMove(move);
        moves += " " + text;
        ++plies;
    }
    std::sort(cpuOverMovetime.begin(), cpuOverMovetime.end());
    const long long medianCpu = cpuOverMovetime[cpuOverMovetime.size() / 2];
    EXPECT_LT(medianCpu, 0) << "the median answer's CPU exceeds its move time";
    RecordProperty("worst_engine_ms_over_movetime", std::to_string(worstEngine));
    RecordProperty("worst_wall_ms_over_movetime", std::to_string(worstWall));
    RecordProperty("median_cpu_ms_over_movetime", std::to_string(medianCpu));
    RecordProperty("worst_cpu_ms_over_movetime", std::to_string(cpuOverMovetime.back()));
}

// The same position searched on a clock, then pondered (until the ponder search is deeper than
// the first search went) and hit: the answer after the hit, by the engine's clock from the hit,
// comes no later than the first search's answer. (The search after a hit ends a fifth of the
// time short of where one without pondering may first end: room for a busy machine's delays.)
TEST_F(UsiClock, APonderHitAnswersNoLaterThanWithoutPondering)
{
    const std::string position = "position startpos moves 2e3d 4a3b 3e2d";
    const std::string clock =
        " btime " + std::to_string(40000 * SLOWDOWN) + " wtime " + std::to_string(40000 * SLOWDOWN);
    engine.Send(position);
    engine.Send("go" + clock);
    const Answer unpondered = ReadAnswer(engine);
    ASSERT_GT(unpondered.depth, 0);

    NewGame();  // the ponder search starts from empty tables too
    engine.Send(position);
    engine.Send("go ponder" + clock);
    for (int depth = 0; depth <= unpondered.depth;) {
        const std::optional<std::string> line = engine.ReadUntil("info depth", Milliseconds(60000));
        ASSERT_TRUE(line) << "the ponder search does not deepen";
        depth = std::stoi(SplitWords(*line).at(2));
    }
    engine.Send("ponderhit");
    const Answer hit = ReadAnswer(engine);
    EXPECT_LE(hit.engineMs, unpondered.engineMs)
        << "without pondering " << unpondered.engineMs << " ms to depth " << unpondered.depth;
    EXPECT_EQ(CheckBestMove(hit.bestmove, PositionFrom(position.substr(9))), "") << hit.bestmove;
}

}  // namespace
