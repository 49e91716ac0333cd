#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "tools/gensfen/gensfen.h"
#include "tools/gensfen/training_record.h"

namespace {

std::string Generate(GensfenSettings settings, int shard, int shards)
{
    settings.shard = shard;
    settings.shards = shards;
    std::ostringstream out;
    GensfenSummary summary;
    std::string error;
    EXPECT_TRUE(GenerateTrainingData(settings, out, summary, error)) << error;
    EXPECT_EQ(std::int64_t(out.str().size()), summary.positions * std::int64_t(RECORD_BYTES));
    return out.str();
}

std::vector<TrainingRecord> Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    std::vector<TrainingRecord> records;
    std::string error;
    EXPECT_TRUE(ReadRecords(in, records, error)) << error;
    return records;
}

// A record's position (board, hands, side to move), its value, result and ply apart.
std::string PositionKey(const TrainingRecord& r)
{
    return std::string(r.board.begin(), r.board.end()) +
           std::string(r.hands.begin(), r.hands.end()) + char(r.sideToMove);
}

std::map<std::string, int> Counted(const std::string& bytes)
{
    std::map<std::string, int> counts;
    for (std::size_t at = 0; at + RECORD_BYTES <= bytes.size(); at += RECORD_BYTES)
        ++counts[bytes.substr(at, RECORD_BYTES)];
    return counts;
}

}  // namespace

// Two shards of a run hold no position in common, read back as records once concatenated, and
// together make exactly the records of the run in one piece.
TEST(Gensfen, ShardsAreDisjointAndConcatenateToTheWholeRun)
{
    GensfenSettings settings;
    settings.games = 6;
    settings.depth = 3;
    settings.seed = 9;
    const std::string first = Generate(settings, 1, 2), second = Generate(settings, 2, 2);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    const std::vector<TrainingRecord> all = Read(first + second);
    ASSERT_EQ(all.size(), (first.size() + second.size()) / RECORD_BYTES);

    std::map<std::string, int> inFirst;
    for (const TrainingRecord& r : Read(first)) ++inFirst[PositionKey(r)];
    for (const TrainingRecord& r : Read(second)) EXPECT_EQ(inFirst.count(PositionKey(r)), 0u);
    EXPECT_EQ(Counted(first + second), Counted(Generate(settings, 1, 1)));

    int decided = 0;
    for (const TrainingRecord& r : all) {
        EXPECT_LE(std::abs(r.result), 1);
        decided += r.result != 0;
        EXPECT_EQ(r.board.size(), 25u);
    }
    EXPECT_GT(decided, 0);
}

namespace {

// A run with balanced openings and early ends, its games split from its records: a game's records
// follow ply by ply, and a new game starts again after its opening.
struct DecidedRun {
    GensfenSettings settings;
    GensfenSummary summary;
    std::vector<std::vector<TrainingRecord>> games;

    DecidedRun()
    {
        settings.games = 16;
        settings.depth = 3;
        settings.seed = 3;
        settings.openingMargin = 150;
        settings.resignValue = 600;
        std::ostringstream out;
        std::string error;
        EXPECT_TRUE(GenerateTrainingData(settings, out, summary, error)) << error;
        for (const TrainingRecord& r : Read(out.str())) {
            if (games.empty() || r.ply != games.back().back().ply + 1) games.emplace_back();
            games.back().push_back(r);
        }
    }
};

const DecidedRun& BalancedAndDecided()
{
    static const DecidedRun run;
    return run;
}

}  // namespace

// Every kept game starts within the opening margin; an opening past it is dropped and counted.
TEST(Gensfen, KeepsOnlyOpeningsWithinTheMargin)
{
    const DecidedRun& run = BalancedAndDecided();
    EXPECT_GT(run.summary.unbalanced, 0);
    EXPECT_GT(run.summary.games, 0);
    EXPECT_EQ(run.summary.games + run.summary.unbalanced, run.settings.games);
    ASSERT_EQ(int(run.games.size()), run.summary.games);
    for (const std::vector<TrainingRecord>& game : run.games)
        EXPECT_LE(std::abs(game.front().value), run.settings.openingMargin);
}

// A game ends at its first value at the resign mark, won by the side the value favours.
TEST(Gensfen, EndsAGameAtItsFirstValuePastTheResignMark)
{
    const DecidedRun& run = BalancedAndDecided();
    int resigned = 0;
    for (const std::vector<TrainingRecord>& game : run.games) {
        for (std::size_t i = 0; i + 1 < game.size(); ++i)
            EXPECT_LT(std::abs(game[i].value), run.settings.resignValue);
        const TrainingRecord& last = game.back();
        if (std::abs(last.value) >= run.settings.resignValue) {
            ++resigned;
            EXPECT_EQ(last.result, last.value > 0 ? 1 : -1);
        }
    }
    EXPECT_GT(resigned, 0);
}

// Varied first moves: from the start position alone (no random plies), a run without them
// replays one game; with them its games differ, drawn from (seed, game) alone, so that the
// shards still make exactly the run in one piece.
TEST(Gensfen, VariedFirstMovesMakeDistinctGamesFromOneOpening)
{
    GensfenSettings settings;
    settings.games = 6;
    settings.depth = 3;
    settings.seed = 5;
    settings.randomPlies = 0;
    settings.maxPlies = 16;
    const auto distinctGames = [](const std::string& bytes) {
        std::vector<std::string> games;
        for (const TrainingRecord& r : Read(bytes)) {
            if (r.ply == 0) games.emplace_back();
            games.back() += PositionKey(r);
        }
        return std::set<std::string>(games.begin(), games.end()).size();
    };
    EXPECT_EQ(distinctGames(Generate(settings, 1, 1)), 1u);

    settings.varyPlies = 4;
    settings.varyMargin = 30000;
    const std::string varied = Generate(settings, 1, 1);
    EXPECT_GT(distinctGames(varied), 2u);
    EXPECT_EQ(Generate(settings, 1, 1), varied);
    EXPECT_EQ(Counted(Generate(settings, 1, 2) + Generate(settings, 2, 2)), Counted(varied));
}

// Against another engine (our own USI program, at a fixed depth, standing in for any): only the
// strong player's positions are written, so each game's records are of one side, two plies
// apart; and the shards still make exactly the run in one piece.
TEST(Gensfen, GamesAgainstAnOpponentKeepOnlyTheStrongPlayersPositions)
{
    GensfenSettings settings;
    settings.games = 4;
    settings.depth = 3;
    settings.seed = 5;
    settings.opponent = {HADRIK_USI_PATH};
    settings.opponentOptions = {"Player=strong"};
    settings.opponentGo = "depth 2";
    const std::string whole = Generate(settings, 1, 1);
    const std::vector<TrainingRecord> records = Read(whole);
    ASSERT_FALSE(records.empty());
    int sides[2] = {0, 0};
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i].ply < records[i - 1].ply) continue;  // the next game
        EXPECT_EQ(records[i].ply, records[i - 1].ply + 2) << i;
        EXPECT_EQ(records[i].sideToMove, records[i - 1].sideToMove) << i;
    }
    for (const TrainingRecord& r : records) ++sides[r.sideToMove];
    EXPECT_GT(sides[0], 0);  // the side is drawn for each game: both come up in these four
    EXPECT_GT(sides[1], 0);
    EXPECT_EQ(Counted(Generate(settings, 1, 2) + Generate(settings, 2, 2)), Counted(whole));

    settings.opponent = {"/nonexistent/engine"};
    std::ostringstream out;
    GensfenSummary summary;
    std::string error;
    EXPECT_FALSE(GenerateTrainingData(settings, out, summary, error));
    EXPECT_NE(error.find("the opponent"), std::string::npos) << error;
}

TEST(Gensfen, RefusesAShardPastTheirCount)
{
    GensfenSettings settings;
    settings.shard = 3;
    settings.shards = 2;
    std::ostringstream out;
    GensfenSummary summary;
    std::string error;
    EXPECT_FALSE(GenerateTrainingData(settings, out, summary, error));
    EXPECT_NE(error.find("--shard"), std::string::npos) << error;
}

namespace {

// A stream that takes bytes until its room runs out, as a full disk does: the write that passes
// the room takes what fits and fails.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t room) : left(room) {}
    std::string taken;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const std::size_t fits = std::min(std::size_t(std::max<std::streamsize>(count, 0)), left);
        taken.insert(taken.end(), bytes, bytes + fits);
        left -= fits;
        return std::streamsize(fits);
    }
    int_type overflow(int_type c) override
    {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char byte = char(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t left;
};

}  // namespace

// The first write that fails stops the run at once, and the summary counts only the games and
// records written whole before it, which the command keeps.
TEST(Gensfen, AFailedWriteStopsTheRunAtTheGameItCuts)
{
    GensfenSettings settings;
    settings.games = 40;
    settings.depth = 1;
    settings.maxPlies = 20;
    const std::string whole = Generate(settings, 1, 1);
    ASSERT_GT(whole.size(), 4 * RECORD_BYTES);
    // Room for a few records and part of one more.
    FullDisk disk(3 * RECORD_BYTES + 7);
    std::ostream out(&disk);
    GensfenSummary summary;
    std::string error;
    EXPECT_FALSE(GenerateTrainingData(settings, out, summary, error));
    EXPECT_NE(error.find("cannot write the records of game "), std::string::npos) << error;
    EXPECT_LT(summary.games, 3) << "played on past the failed write";
    EXPECT_LE(summary.positions * std::int64_t(RECORD_BYTES), std::int64_t(disk.taken.size()));
    EXPECT_EQ(disk.taken.substr(0, std::size_t(summary.positions) * RECORD_BYTES),
              whole.substr(0, std::size_t(summary.positions) * RECORD_BYTES));
}

namespace {

// The bytes of one sound record: gote's king on the first square, lost, at ply 300.
std::string SoundRecord()
{
    TrainingRecord record;
    record.board[0] = 2 * OU;
    record.result = -1;
    record.value = -1234;
    record.ply = 300;
    const auto bytes = Encode(record);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(Gensfen, RecordsReadBackAsWritten)
{
    const std::string good = SoundRecord();
    std::vector<TrainingRecord> back = Read(good + good);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].value, -1234);
    EXPECT_EQ(back[1].result, -1);
    EXPECT_EQ(back[1].ply, 300);
}

// A stream cut short, a board code or a result out of its range is refused.
TEST(Gensfen, RefusesACutOrBadRecord)
{
    const std::string good = SoundRecord();
    std::string badCode = good, badResult = good;
    badCode[3] = char(40);
    badResult[31] = char(2);
    for (const std::string& stream : {good + good.substr(0, 10), badCode, good + badResult}) {
        std::istringstream in(stream);
        std::vector<TrainingRecord> records;
        std::string error;
        EXPECT_FALSE(ReadRecords(in, records, error)) << stream.size();
    }
}
