/*
 * Reads game records in CSA, KIF and USI form and compares what comes out: moves, times, names,
 * headers, start position and error text. Texts go through Read into a GameRecord, and its moves
 * are turned into one USI string by Usi and set against the list MovesOf takes from a fixture's
 * USI line. Two tables drive the parameterised suites, one of texts that must give the same game
 * and one of texts that must be cut or refused. The remaining tests cover format detection, set-up
 * positions, Shift_JIS input and a path that cannot be opened.
 */
#include <iconv.h>

#include <gtest/gtest.h>

#include "records/record_reader.h"
#include "records/record_text.h"
#include "rules/notation.h"
#include "tests/records/record_fixtures.h"

namespace {

// Takes the expected moves straight from the USI words with ParseMove, without going through the
// record reader under test. Words before "moves", such as "position startpos" or the parts of an
// SFEN, are skipped, and a text without that word gives an empty list.
std::vector<Move> MovesOf(const std::string& usi)
{
    std::vector<Move> moves;
    bool listing = false;
    for (const std::string& word : SplitWords(usi)) {
        if (listing) {
            Move m;
            std::string error;
            EXPECT_TRUE(ParseMove(word, m, error)) << word;
            moves.push_back(m);
        }
        // Set only after the word has been handled, so that "moves" itself is not passed to
        // ParseMove; parsing begins with the word after it.
        listing = listing || word == "moves";
    }
    return moves;
}

std::vector<Move> MovesOf(const GameRecord& record)
{
    std::vector<Move> moves;
    for (const RecordMove& m : record.moves) moves.push_back(m.move);
    return moves;
}

// Joining the moves into one string lets a failed EXPECT_EQ print both games in readable notation.
std::string Usi(const std::vector<Move>& moves)
{
    std::string text;
    for (const Move m : moves) text += FormatMove(m) + " ";
    return text;
}

// The same name goes with CSA, KIF and USI texts alike, so its ending cannot tell the reader which
// form it has. It is also the prefix the error messages in the BrokenRecord table begin with.
ReadResult Read(const std::string& text, GameRecord& record)
{
    return ReadRecordText(text, "game.rec", record);
}

struct SameGameCase {
    const char* name;
    std::string text;
    RecordFormat format;
};

class SameGame : public testing::TestWithParam<SameGameCase> {};

// Every form of the fixture game reads to the same ten moves from the start position.
TEST_P(SameGame, ReadsToTheSameMoves)
{
    GameRecord record;
    const ReadResult r = Read(GetParam().text, record);
    ASSERT_EQ(r.outcome, ReadOutcome::COMPLETE) << r.error;
    EXPECT_TRUE(record.standardStart);
    EXPECT_EQ(Usi(MovesOf(record)), Usi(MovesOf(fixtures::GAME_USI)));
}

// The same ten moves without a take-back, the start given by PI. CSA writes squares as two digits
// and names the piece as it stands after the move: USI's 2c4e+ is -2345UM here, the promotion
// showing only in UM. A drop comes from 00, so P*2c is +0023FU.
const std::string STANDARD_CSA =
    "V2.2\nN+alice\nN-bob\nPI\n+\n"
    "+2534KA\n-4132KA\n+3412KA\n-1112OU\n+0023FU\n-3223KA\n"
    "+3524GI\n-2345UM\n+5545OU\n-0042KI\n%TORYO\n";

// As some programs write KIF: ASCII colons, and no origins where only one piece can make the
// move (a drop without 打 where no piece on the board can).
const std::string KIF_WITHOUT_ORIGINS =
    "手合割:5五将棋\n先手:alice\n"
    "1 ３四角\n2 ３二角\n3 １二角\n4 同　玉\n5 ２三歩\n"
    "6 同角\n7 ２四銀\n8 ４五角成\n9 同　玉\n10 ４二金\n";

// In the last row substr(9) cuts off "position ", which is nine characters, so that the text
// begins with "startpos". The lambda uses the row's name as the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, SameGame,
    testing::Values(
        SameGameCase{"WindowCsaWithTakeBack", fixtures::WINDOW_CSA, RecordFormat::CSA},
        SameGameCase{"StandardCsaFromPI", STANDARD_CSA, RecordFormat::CSA},
        SameGameCase{"LishogiKif", fixtures::LISHOGI_KIF, RecordFormat::KIF},
        SameGameCase{"KifWithoutOriginsAndAsciiColons", KIF_WITHOUT_ORIGINS, RecordFormat::KIF},
        SameGameCase{"UsiLine", fixtures::GAME_USI, RecordFormat::USI},
        SameGameCase{"UsiWithoutPosition", fixtures::GAME_USI.substr(9), RecordFormat::USI}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RecordReader, TellsTheFormatByTheText)
{
    for (const auto& [text, format] : std::vector<std::pair<std::string, RecordFormat>>{
             {fixtures::WINDOW_CSA, RecordFormat::CSA},
             {fixtures::LISHOGI_KIF, RecordFormat::KIF},
             {fixtures::SET_UP_KIF, RecordFormat::KIF},
             {fixtures::GAME_USI, RecordFormat::USI},
             {fixtures::SET_UP_USI, RecordFormat::USI}})
        EXPECT_EQ(DetectFormat(SplitLines(text)), format) << text;
}

// The window's times and names, KIF's times, names, kept headers, comments and end word.
TEST(RecordReader, KeepsTimesNamesCommentsAndTheEnd)
{
    GameRecord csa, kif;
    ASSERT_EQ(Read(fixtures::WINDOW_CSA, csa).outcome, ReadOutcome::COMPLETE);
    EXPECT_EQ(csa.names[SENTE], "");
    EXPECT_EQ(csa.names[GOTE], "Hadrik");
    std::vector<int> seconds;
    for (const RecordMove& m : csa.moves) seconds.push_back(m.seconds);
    // The take-back removed the two moves timed 7 and 1 with them.
    EXPECT_EQ(seconds, (std::vector<int>{3, 1, 2, 1, 5, 1, 4, 1, 2, 1}));

    ASSERT_EQ(Read(fixtures::LISHOGI_KIF, kif).outcome, ReadOutcome::COMPLETE);
    EXPECT_EQ(kif.names[SENTE], "alice");
    EXPECT_EQ(kif.names[GOTE], "bob");
    // The ninth move's clock reads 1:02/00:01:16. The part before the slash is the time for that
    // move, 1 * 60 + 2 = 62 seconds; the running total after it is not what is stored.
    EXPECT_EQ(kif.moves[8].seconds, 62);
    // A comment line belongs to the move above it: it follows move 2 in the text, hence index 1.
    EXPECT_EQ(kif.moves[1].comments, std::vector<std::string>{"a quiet answer"});
    EXPECT_EQ(kif.endWord, "投了");
    // The fixture has five header lines, but the handicap line and the two player lines are not
    // among the kept headers. The other two stay in the order of the text.
    ASSERT_EQ(kif.headers.size(), 2u);
    EXPECT_EQ(kif.headers[0].first, "開始日時");
    EXPECT_EQ(kif.headers[1].second, "lishogi.org Casual minishogi game");
}

// A board diagram, CSA's rows with hands and an SFEN set up the same position and read the same
// six moves from it.
TEST(RecordReader, SetUpPositionsReadAlike)
{
    const std::vector<Move> game = MovesOf(fixtures::GAME_USI);
    // The set-up fixtures begin after move 4, so the first four moves are dropped and moves 5 to
    // 10 remain.
    const std::vector<Move> expected(game.begin() + 4, game.end());
    GameRecord usi;
    ASSERT_EQ(Read(fixtures::SET_UP_USI, usi).outcome, ReadOutcome::COMPLETE);
    EXPECT_FALSE(usi.standardStart);
    // Hands are indexed by piece and owner together, so sente's pawn and gote's bishop have
    // separate counts. These checks pin down the SFEN reading before it serves as the reference
    // for the other two forms.
    EXPECT_EQ(usi.setUp.hands[PieceCode(FU, SENTE)], 1);
    EXPECT_EQ(usi.setUp.hands[PieceCode(KA, GOTE)], 1);
    for (const std::string& text : {fixtures::SET_UP_KIF, fixtures::SET_UP_CSA}) {
        GameRecord record;
        const ReadResult r = Read(text, record);
        ASSERT_EQ(r.outcome, ReadOutcome::COMPLETE) << r.error << "\n" << text;
        EXPECT_FALSE(record.standardStart);
        EXPECT_TRUE(record.setUp == usi.setUp) << text;
        EXPECT_EQ(Usi(MovesOf(record)), Usi(expected)) << text;
    }
    // The start set up as it stands is the standard start; with gote to move it is not.
    GameRecord start;
    ASSERT_EQ(Read("PI\n+\n+2534KA\n", start).outcome, ReadOutcome::COMPLETE);
    EXPECT_TRUE(start.standardStart);
    // The record is reused on purpose of the check: standardStart is true from the read before and
    // has to be overwritten.
    ASSERT_EQ(Read("PI\n-\n-1213FU\n", start).outcome, ReadOutcome::COMPLETE);
    EXPECT_FALSE(start.standardStart);
    EXPECT_EQ(start.setUp.sideToMove, GOTE);
}

// A Shift_JIS KIF, as many programs write it, reads as its UTF-8 form does.
TEST(RecordReader, ReadsShiftJisKif)
{
    // iconv_open takes the target encoding first and the source second. CP932 is Microsoft's
    // variant of Shift_JIS.
    iconv_t converter = iconv_open("CP932", "UTF-8");
    ASSERT_NE(converter, iconv_t(-1));
    // Twice the input size is ample: the Japanese characters here take three bytes in UTF-8 and
    // two in CP932, and ASCII stays at one.
    std::string in = fixtures::LISHOGI_KIF, out(in.size() * 2, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    // iconv moves both pointers forward and counts both sizes down as it converts; a return of
    // size_t(-1) means failure.
    ASSERT_NE(iconv(converter, &from, &inLeft, &to, &outLeft), std::size_t(-1));
    iconv_close(converter);
    // outLeft now holds the unused bytes of the buffer. Without this trim the text would end in a
    // run of NUL characters.
    out.resize(out.size() - outLeft);
    GameRecord record, expected;
    ASSERT_EQ(Read(out, record).outcome, ReadOutcome::COMPLETE);
    Read(fixtures::LISHOGI_KIF, expected);
    EXPECT_TRUE(record == expected);
}

// The two outcomes differ in what survives. CUT is for a well-formed move that breaks the rules of
// play, and the moves before it stay. REFUSED is for text that cannot be read as a record, and it
// leaves no moves even when good ones came first, as in CsaBadTime.
struct BrokenCase {
    const char* name;
    std::string text;
    ReadOutcome outcome;
    std::string error;  // what the message begins with
    std::size_t moves;  // the moves kept
};

class BrokenRecord : public testing::TestWithParam<BrokenCase> {};

// An illegal move cuts the record there, naming the file, line and move; text that is no record
// is refused with its file and line, and nothing is kept.
TEST_P(BrokenRecord, IsCutOrRefusedWithFileLineAndMove)
{
    GameRecord record;
    const ReadResult r = Read(GetParam().text, record);
    EXPECT_EQ(r.outcome, GetParam().outcome) << r.error;
    // Only the beginning is compared, so a row may give just the part of the message that matters.
    // If the message is shorter than that, substr returns all of it and the comparison fails.
    EXPECT_EQ(r.error.substr(0, GetParam().error.size()), GetParam().error) << r.error;
    EXPECT_EQ(record.moves.size(), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BrokenRecord,
    testing::Values(
        // A move entered after a board edit the record does not show.
        BrokenCase{"CsaIllegalMove", "V2.1-55\nN+\nN-\n+2534KA\nT1\n-4132KA\nT1\n+3411KA\nT1\n",
                   ReadOutcome::CUT, "game.rec:8: move 3 (+3411KA): not a legal move", 2},
        BrokenCase{"CsaWrongSide", "+2534KA\n+3423KA\n", ReadOutcome::CUT,
                   "game.rec:2: move 2 (+3423KA): it is gote's turn", 1},
        BrokenCase{"CsaWrongPiece", "+2534GI\n", ReadOutcome::CUT,
                   "game.rec:1: move 1 (+2534GI): no GI can come from 25", 0},
        BrokenCase{"CsaAfterKingTaken", "+1512HI\n-4132KA\n+1211HI\n-3223KA\n", ReadOutcome::CUT,
                   "game.rec:4: move 4 (-3223KA): the game is over", 3},
        BrokenCase{"CsaTakeBackTooEarly", "V2.1-55\n+2534KA\n' 待った\n", ReadOutcome::REFUSED,
                   "game.rec:3: a take-back", 0},
        BrokenCase{"CsaGarbage", "V2.1-55\n+2534KA\nhello\n", ReadOutcome::REFUSED,
                   "game.rec:3: not a CSA line", 0},
        BrokenCase{"CsaBadTime", "+2534KA\nT1x\n", ReadOutcome::REFUSED, "game.rec:2: not a time",
                   0},
        BrokenCase{"CsaLongRow", "P1-HI * -GI-KI * -FU\n", ReadOutcome::REFUSED,
                   "game.rec:1: a board row", 0},
        BrokenCase{"KifIllegalMove", "手合割：5五将棋\n1 ３四角(25)\n2 １一角(34)\n",
                   ReadOutcome::CUT,
                   "game.rec:3: move 2 (１一角(34)): the side to move has no 角 there", 1},
        BrokenCase{"KifSameFirst", "1 同　角(25)\n", ReadOutcome::CUT,
                   "game.rec:1: move 1 (同　角(25)): 同 with no move before it", 0},
        BrokenCase{"KifDropWithNothingInHand", "1 ２三歩打\n", ReadOutcome::CUT,
                   "game.rec:1: move 1 (２三歩打): not a legal", 0},
        BrokenCase{"KifOtherGame", "手合割：平手\n1 ７六歩(77)\n", ReadOutcome::REFUSED,
                   "game.rec:1: 手合割 平手 is not 5五将棋", 0},
        BrokenCase{"KifGarbageLine", "手合割：5五将棋\nhello world\n", ReadOutcome::REFUSED,
                   "game.rec:2: not a KIF line", 0},
        BrokenCase{"KifBadMove", "1 ３四xx(25)\n", ReadOutcome::REFUSED,
                   "game.rec:1: not a KIF move", 0},
        BrokenCase{"KifBadTime", "1 ３四角(25) ( 0:xx/00:00:01)\n", ReadOutcome::REFUSED,
                   "game.rec:1: not a time", 0},
        BrokenCase{"KifNumberOutOfOrder", "1 ３四角(25)\n3 ３二角(41)\n", ReadOutcome::REFUSED,
                   "game.rec:2: move number 3 where 2", 0},
        BrokenCase{"KifShortDiagram", "|v飛v角|一\n", ReadOutcome::REFUSED,
                   "game.rec:1: a board row", 0},
        BrokenCase{"UsiIllegalMove", "position startpos moves 2e3d 4a3b\n3d1a\n", ReadOutcome::CUT,
                   "game.rec:2: move 3 (3d1a): not a legal move", 2},
        BrokenCase{"UsiBadWord", "startpos moves 2e3d xyz\n", ReadOutcome::REFUSED,
                   "game.rec:1: move 2:", 0},
        BrokenCase{"NotText", std::string("\xff\xfe\x00\x81", 4), ReadOutcome::REFUSED,
                   "game.rec:1: the text is neither UTF-8 nor Shift_JIS", 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A file that cannot be opened has no line to point at, so the message holds the path alone,
// without a line number.
TEST(RecordReader, NamesAFileItCannotOpen)
{
    GameRecord record;
    const ReadResult r = ReadRecordFile("/nonexistent/game.kif", record);
    EXPECT_EQ(r.outcome, ReadOutcome::REFUSED);
    EXPECT_EQ(r.error, "/nonexistent/game.kif: cannot be opened");
}

}  // namespace
