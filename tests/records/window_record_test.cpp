#include <gtest/gtest.h>

#include "app/csa_record.h"
#include "records/record_reader.h"
#include "rules/notation.h"

namespace {

// The record the window writes for a game, line by line as its controller does, with CR LF ends.
struct WindowRecord {
    std::string text;
    void Line(const std::string& line) { text += line + "\r\n"; }
};

// The n-th legal move of the position, counting round.
Move NthMove(Position& position, unsigned n)
{
    std::vector<Move> moves;
    Move move;
    MoveCursor cursor;
    while (position.NextMove(move, cursor, 0)) moves.push_back(move);
    return moves.empty() ? Move::NoMove() : moves[n % moves.size()];
}

// Games of legal moves written by the window's own record code, take-backs among them, read back
// to the moves that stand after the take-backs, with their times.
TEST(WindowRecord, ReadsBackWhatTheWindowWrites)
{
    int drops = 0, promotions = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        WindowRecord record;
        record.Line(CSA_VERSION_LINE);
        record.Line(CsaNameLine(SENTE, seed % 2 == 0));
        record.Line(CsaNameLine(GOTE, true));
        Position position;
        position.SetStartPosition();
        std::vector<Move> kept;
        std::vector<int> seconds;
        unsigned state = seed;
        for (int ply = 0; ply < 80 && position.Winner() == 0 && !position.IsMated(); ++ply) {
            state = state * 1103515245u + 12345u;
            const Move move = NthMove(position, state >> 8);
            drops += move.IsDrop();
            promotions += move.Promotes();
            position.MakeMove(move);
            record.Line(CsaMoveLine(move, position));
            record.Line(CsaTimeLine(1 + ply % 7));
            kept.push_back(move);
            seconds.push_back(1 + ply % 7);
            // Now and then the last two moves are taken back, and stay in the text.
            if (ply % 11 == 10 && kept.size() >= 2) {
                record.Line(CSA_TAKE_BACK_LINE);
                for (int i = 0; i < 2; ++i) {
                    position.UnmakeMove();
                    kept.pop_back();
                    seconds.pop_back();
                }
            }
        }
        GameRecord read;
        const ReadResult r = ReadRecordText(record.text, "window.csa", read);
        ASSERT_EQ(r.outcome, ReadOutcome::COMPLETE) << r.error << "\n" << record.text;
        ASSERT_EQ(read.moves.size(), kept.size()) << record.text;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(FormatMove(read.moves[i].move), FormatMove(kept[i])) << "move " << i + 1;
            EXPECT_EQ(read.moves[i].seconds, seconds[i]);
        }
        EXPECT_EQ(read.names[GOTE], COMPUTER_NAME);
    }
    // The games hold what the record writes specially: drops and promotions.
    EXPECT_GT(drops, 0);
    EXPECT_GT(promotions, 0);
}

}  // namespace
