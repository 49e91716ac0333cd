#include <gtest/gtest.h>

#include <sstream>

#include "tools/match/record_file.h"

// The record file as hadrik-match writes it and hadrik-tune reads it back.

namespace {

// A game's entry with the outcome an end of this kind can have.
RecordEntry Ended(GameEnd end, Outcome outcome)
{
    RecordEntry entry;
    entry.number = std::to_string(int(end) + 1);
    entry.sente = "first engine";
    entry.gote = "second";
    entry.timeControl = "main 1000 ms + byoyomi 500 ms";
    entry.opening = {"5e4d", "1a2b"};
    entry.moves = {"4d5e", "2b1a"};
    entry.outcome = outcome;
    entry.end = end;
    return entry;
}

TEST(MatchRecord, EveryEndReadsBackAsItWasWritten)
{
    std::vector<RecordEntry> written = {
        Ended(GameEnd::NOT_STARTED, Outcome::DRAW),
        Ended(GameEnd::MATE, Outcome::GOTE_WINS),
        Ended(GameEnd::RESIGNATION, Outcome::SENTE_WINS),
        Ended(GameEnd::TIME_LOSS, Outcome::GOTE_WINS),
        Ended(GameEnd::CRASH, Outcome::SENTE_WINS),
        Ended(GameEnd::ILLEGAL_MOVE, Outcome::GOTE_WINS),
        Ended(GameEnd::FOURFOLD_REPETITION, Outcome::GOTE_WINS),
        Ended(GameEnd::PERPETUAL_CHECK, Outcome::SENTE_WINS),
        Ended(GameEnd::MOVE_CAP, Outcome::DRAW),
    };
    ASSERT_EQ(written.size(), std::size(ALL_GAME_ENDS)) << "a game for every end";
    written[3].fault = "second (gote): 1502 ms used of 1500";
    // An opening of odd length: the played moves start with gote's, numbered "2.".
    written[4].opening = {"5e4d"};
    written[4].moves = {"1a2b", "4d5e"};
    // More moves than a line holds, and none at all.
    for (int i = 0; i < 12; ++i)
        for (const char* move : {"5e4d", "1a2b", "4d5e", "2b1a"}) written[8].moves.push_back(move);
    written[0].opening.clear();
    written[0].moves.clear();

    std::stringstream file;
    for (const RecordEntry& entry : written) WriteRecordEntry(entry, file);
    std::vector<ReadEntry> read;
    std::string error;
    ASSERT_TRUE(ReadRecordFile(file, read, error)) << error;
    ASSERT_EQ(read.size(), written.size()) << file.str();
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read[i].problem, "") << file.str();
        EXPECT_TRUE(read[i].entry == written[i])
            << "game " << i + 1 << " came back otherwise from\n"
            << file.str();
    }
}

// The form the tuner's game files and other readers of the records rely on.
TEST(MatchRecord, AGameIsWrittenInTheRecordsForm)
{
    RecordEntry entry = Ended(GameEnd::PERPETUAL_CHECK, Outcome::SENTE_WINS);
    entry.opening = {"5e4d"};
    entry.moves = {"1a2b", "4d5e", "2b1a", "5e4d", "1a2b", "4d5e", "2b1a", "5e4d",
                   "1a2b", "4d5e", "2b1a", "5e4d", "1a2b", "4d5e", "2b1a", "5e4d"};
    entry.fault = "second: reported: info string error";
    std::ostringstream out;
    WriteRecordEntry(entry, out);
    EXPECT_EQ(out.str(),
              "[Game \"8\"]\n"
              "[Sente \"first engine\"]\n"
              "[Gote \"second\"]\n"
              "[TimeControl \"main 1000 ms + byoyomi 500 ms\"]\n"
              "[Opening \"5e4d\"]\n"
              "[Result \"1-0\"]\n"
              "[Termination \"perpetual check by gote\"]\n"
              "[Fault \"second: reported: info string error\"]\n"
              "\n"
              "1a2b 2. 4d5e 2b1a 3. 5e4d 1a2b 4. 4d5e 2b1a 5. 5e4d 1a2b 6. 4d5e 2b1a 7. 5e4d\n"
              "1a2b 8. 4d5e 2b1a 9. 5e4d 1-0\n"
              "\n");
}

}  // namespace
