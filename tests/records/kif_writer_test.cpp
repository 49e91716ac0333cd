#include <gtest/gtest.h>

#include "records/kif_writer.h"
#include "records/record_reader.h"
#include "tests/records/record_fixtures.h"

namespace {

GameRecord Read(const std::string& text)
{
    GameRecord record;
    const ReadResult r = ReadRecordText(text, "game.rec", record);
    EXPECT_EQ(r.outcome, ReadOutcome::COMPLETE) << r.error;
    return record;
}

// Every fixture written as KIF and read back is the same record: moves, times, names, headers,
// comments, set-up position and end word.
TEST(KifWriter, WrittenRecordsReadBackUnchanged)
{
    GameRecord annotated = Read(fixtures::WINDOW_CSA);
    annotated.comments = {"before the first move"};
    annotated.moves[3].comments = {"two lines", "of comment"};
    annotated.endWord = "中断";
    GameRecord gote = Read("PI\n-\n-1213FU\n+2534KA\n");
    // Gote's bishop takes the gold without promoting, where it could: written 不成.
    GameRecord unpromoted = Read("startpos moves 2e3d 4a3b 3d1b 1a1b P*2c 3b2c 3e2d 2c4e");
    for (const GameRecord& record :
         {Read(fixtures::LISHOGI_KIF), Read(fixtures::SET_UP_KIF), Read(fixtures::SET_UP_CSA),
          Read(fixtures::GAME_USI), annotated, gote, unpromoted}) {
        const std::string text = KifText(record);
        GameRecord back;
        const ReadResult r = ReadRecordText(text, "written.kif", back);
        ASSERT_EQ(r.outcome, ReadOutcome::COMPLETE) << r.error << "\n" << text;
        EXPECT_TRUE(back == record) << text;
    }
}

// The lines as players' programs show them: origins, 同, promotions, drops and both times.
TEST(KifWriter, WritesMovesAsPlayersReadThem)
{
    const std::string text = KifText(Read(fixtures::LISHOGI_KIF));
    for (const char* line :
         {"手合割：5五将棋\n", "先手：alice\n", "   1 ３四角(25)    ( 0:03/00:00:03)\n",
          "   4 同　玉(11)    ( 0:01/00:00:02)\n", "   5 ２三歩打      ( 0:05/00:00:10)\n",
          "   8 ４五角成(23)  ( 0:01/00:00:04)\n", "   9 同　玉(55)    ( 1:02/00:01:16)\n",
          "*a quiet answer\n", "  11 投了\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    const std::string unpromoted =
        KifText(Read("startpos moves 2e3d 4a3b 3d1b 1a1b P*2c 3b2c 3e2d 2c4e"));
    EXPECT_NE(unpromoted.find("４五角不成(23)"), std::string::npos) << unpromoted;
}

TEST(KifWriter, WritesBesideAndRenames)
{
    const std::string path = testing::TempDir() + "/written.kif";
    std::string error;
    ASSERT_TRUE(WriteTextFile(path, "first\n", error)) << error;
    ASSERT_TRUE(WriteTextFile(path, "second\n", error)) << error;
    GameRecord record;
    EXPECT_EQ(ReadRecordFile(path, record).outcome, ReadOutcome::REFUSED);  // not a record
    EXPECT_FALSE(WriteTextFile("/nonexistent/dir/x.kif", "x", error));
    EXPECT_EQ(error, "/nonexistent/dir/x.kif: cannot be written");
}

}  // namespace
