/*
 * Pins down the move rules through three views that must agree: NextMove enumerates moves one at a
 * time from a cursor, IsLegal judges a single move, and IsMated reports a side that is lost.
 * Tables of positions fix the exact generation order and compare the enumeration with IsLegal. The
 * remaining tests feed in malformed moves and foreign cursors, and interleave enumeration with
 * moves made and taken back. Capturing a king is an ordinary move here, and so is leaving one's
 * own king to be taken.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/notation.h"
#include "tests/support/positions.h"

// Origins are scanned from file 1 to file 5 and within a file from rank a to e, which is why the
// pawn on 5d comes before the king on 5e.
TEST(NextMove, StartPositionInGenerationOrder)
{
    Position p = PositionFrom("startpos");
    // CSA 15-14, 15-13, 15-12, 25-34, 25-43, 25-52, 25-14, 35-44, 35-34, 35-24, 45-44, 45-34,
    // 54-53, 55-44.
    EXPECT_EQ(MovesOf(p), "1e1d 1e1c 1e1b 2e3d 2e4c 2e5b 2e1d 3e4d 3e3d 3e2d 4e4d 4e3d 5d5c 5e4d");
}

// The moves string is the complete expected list, in order, so an extra, missing or swapped move
// fails the row.
struct OrderCase {
    const char* name;
    const char* position;
    const char* moves;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages in place of
// its default output for the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name << " in " << c.position; }

class GenerationOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(GenerationOrder, YieldsExactlyTheseMoves)
{
    Position p = PositionFrom(GetParam().position);
    EXPECT_EQ(MovesOf(p), GetParam().moves) << GetParam().position;
}

// A pawn reaching the last rank appears with '+' alone, while a silver appears twice, promoted
// first. Gote's directions flip the rank but not the file: sente's silver on 3b tries files 4, 3,
// 2 forward and then 4, 2 backward, and gote's on 3c does the same with ranks reversed. In the
// drop row, 1a and 5e are occupied, and the pawn also skips 2a to 5a because it could never move
// from the last rank.
INSTANTIATE_TEST_SUITE_P(
    Rules, GenerationOrder,
    testing::Values(
        OrderCase{"PawnOnlyPromotesOnTheLastRank", "sfen k4/2P2/5/5/4K b - 1",
                  "1e2d 1e1d 1e2e 3b3a+"},
        OrderCase{"SilverToTheLastRankPromotingFirst", "sfen k4/2S2/5/5/K4 b - 1",
                  "3b4a+ 3b4a 3b3a+ 3b3a 3b2a+ 3b2a 3b4c 3b2c 5e5d 5e4d 5e4e"},
        OrderCase{"SilverLeavingTheLastRankMayPromote", "sfen k1S2/5/5/5/K4 b - 1",
                  "3a4b+ 3a4b 3a2b+ 3a2b 5e5d 5e4d 5e4e"},
        OrderCase{"GoteMirrorsInTheRankDirectionOnly", "sfen 5/5/2s2/5/k3K w - 1",
                  "3c4d 3c3d 3c2d 3c4b 3c2b 5e4e 5e4d 5e5d"},
        OrderCase{"DropsFollowBoardMovesByPieceThenFileThenRank", "sfen 4k/5/5/5/K4 b GP 1",
                  "5e5d 5e4d 5e4e P*1b P*1c P*1d P*1e P*2b P*2c P*2d P*2e P*3b P*3c P*3d P*3e "
                  "P*4b P*4c P*4d P*4e P*5b P*5c P*5d G*1b G*1c G*1d G*1e G*2a G*2b G*2c G*2d "
                  "G*2e G*3a G*3b G*3c G*3d G*3e G*4a G*4b G*4c G*4d G*4e G*5a G*5b G*5c G*5d"},
        OrderCase{"SlidersStopAtTheFirstPiece", "sfen 4k/5/2p2/5/K1R2 b - 1",
                  "3e3d 3e3c 3e2e 3e1e 3e4e 5e5d 5e4d 5e4e"}),
    [](const testing::TestParamInfo<OrderCase>& row) { return row.param.name; });

// Captures only: the rook's capture, and no drop although the side holds a pawn.
TEST(NextMove, CapturesOnlyYieldsNoDrops)
{
    // The king's quiet moves and the rook's other squares are left out as well.
    Position p = PositionFrom("sfen 4k/5/2p2/2R2/K4 b P 1");
    EXPECT_EQ(MovesOf(p, CAPTURES_ONLY), "3d3c");
}

// Flags are passed unchanged to both IsLegal and NextMove; 0 asks for all moves.
struct LegalityCase {
    const char* name;
    const char* position;
    const char* move;
    int flags;
    bool legal;
};

void PrintTo(const LegalityCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.move << (c.flags & CAPTURES_ONLY ? " (captures only)" : "") << " in "
        << c.position;
}

class Legality : public testing::TestWithParam<LegalityCase> {};

TEST_P(Legality, IsLegalAndNextMoveAgree)
{
    const LegalityCase& c = GetParam();
    Position p = PositionFrom(c.position);
    const std::uint64_t hash = p.Hash();
    Move move;
    std::string error;
    // Parsing checks the form of the text and not the rules, so illegal rows such as P*3a must get
    // through here; otherwise the row would fail before IsLegal was asked.
    ASSERT_TRUE(ParseMove(c.move, move, error)) << error;
    EXPECT_EQ(p.IsLegal(move, c.flags), c.legal) << c.move << " in " << c.position;
    EXPECT_EQ(p.Hash(), hash) << "IsLegal leaves the position as it was";

    bool generated = false;
    Move m;
    // The enumeration runs to its end even after a match, and a single cursor carries it through.
    MoveCursor cursor;
    while (p.NextMove(m, cursor, c.flags)) generated = generated || m == move;
    EXPECT_EQ(generated, c.legal) << "NextMove must yield exactly the legal moves";
}

// In PawnDropMate the pawn on 1b checks the king on 1a; the silver on 3b covers 2a, and the gold
// on 2c covers 2b and guards the pawn, so the drop is refused. With a gote gold on 2a the pawn can
// be captured, and the same drop is legal. A drop on 2b gives no check, so the rule does not
// apply. The two-pawn rule counts unpromoted pawns of the dropping side alone: neither a TO nor a
// gote pawn on file 3 blocks P*3d.
INSTANTIATE_TEST_SUITE_P(
    Rules, Legality,
    testing::Values(
        LegalityCase{"PawnDropOnLastRank", "sfen k4/5/5/5/4K b P 1", "P*3a", 0, false},
        LegalityCase{"PawnDropBelowLastRank", "sfen k4/5/5/5/4K b P 1", "P*3b", 0, true},
        LegalityCase{"GotePawnDropOnItsLastRank", "sfen k4/5/5/5/4K w p 1", "P*3e", 0, false},
        LegalityCase{"GotePawnDropBelowItsLastRank", "sfen k4/5/5/5/4K w p 1", "P*3d", 0, true},
        LegalityCase{"TwoPawnsOnAFile", "sfen k4/5/2P2/5/4K b P 1", "P*3d", 0, false},
        LegalityCase{"PawnOnAnotherFile", "sfen k4/5/2P2/5/4K b P 1", "P*2d", 0, true},
        LegalityCase{"PromotedPawnDoesNotBlockTheFile", "sfen k4/5/2+P2/5/4K b P 1", "P*3d", 0,
                     true},
        LegalityCase{"GotePawnDoesNotBlockSente", "sfen k4/5/2p2/5/4K b P 1", "P*3d", 0, true},
        LegalityCase{"PawnDropMate", "sfen 4k/2S2/3G1/5/K4 b P 1", "P*1b", 0, false},
        LegalityCase{"PawnDropCheckThatAPieceCanCapture", "sfen 3gk/2S2/3G1/5/K4 b P 1", "P*1b", 0,
                     true},
        LegalityCase{"PawnDropNotInFrontOfTheKing", "sfen 4k/2S2/3G1/5/K4 b P 1", "P*2b", 0, true},
        LegalityCase{"GotePawnDropMate", "sfen 4k/5/1g3/2s2/K4 w p 1", "P*5d", 0, false},
        LegalityCase{"PawnMoveDecliningPromotion", "sfen k4/2P2/5/5/4K b - 1", "3b3a", 0, false},
        LegalityCase{"PawnMovePromoting", "sfen k4/2P2/5/5/4K b - 1", "3b3a+", 0, true},
        LegalityCase{"SilverMayDeclineOnTheLastRank", "sfen k4/2S2/5/5/4K b - 1", "3b3a", 0, true},
        LegalityCase{"SilverPromotesLeavingTheLastRank", "sfen k1S2/5/5/5/K4 b - 1", "3a4b+", 0,
                     true},
        LegalityCase{"SilverCannotPromoteOutsideTheZone", "sfen k4/5/2S2/5/4K b - 1", "3c3b+", 0,
                     false},
        LegalityCase{"GoldNeverPromotes", "sfen k4/2G2/5/5/4K b - 1", "3b3a+", 0, false},
        LegalityCase{"PromotedPieceCannotPromoteAgain", "sfen k4/2+S2/5/5/4K b - 1", "3b3a+", 0,
                     false},
        LegalityCase{"SilverDropOnLastRank", "sfen k4/5/5/5/4K b S 1", "S*3a", 0, true},
        LegalityCase{"DropOntoAPiece", "sfen k4/5/2p2/5/4K b S 1", "S*3c", 0, false},
        LegalityCase{"DropNotInHand", "sfen k4/5/5/5/4K b S 1", "G*3c", 0, false},
        LegalityCase{"DropOfTheOpponentsHand", "sfen k4/5/5/5/4K b s 1", "S*3c", 0, false},
        LegalityCase{"CaptureRequiredEmptySquare", "sfen 4k/5/2p2/2R2/K4 b - 1", "3d2d",
                     CAPTURES_ONLY, false},
        LegalityCase{"CaptureRequiredDrop", "sfen 4k/5/5/2R2/K4 b P 1", "P*2c", CAPTURES_ONLY,
                     false},
        LegalityCase{"CaptureRequiredCapture", "sfen 4k/5/2p2/2R2/K4 b - 1", "3d3c", CAPTURES_ONLY,
                     true},
        LegalityCase{"SliderCannotJump", "sfen 4k/5/2p2/5/K1R2 b - 1", "3e3b", 0, false},
        LegalityCase{"CaptureOwnPiece", "sfen 4k/5/5/5/KG3 b - 1", "5e4e", 0, false},
        LegalityCase{"OpponentsPiece", "sfen 4k/5/5/5/Kg3 b - 1", "4e4d", 0, false},
        LegalityCase{"EmptyOrigin", "sfen 4k/5/5/5/K4 b - 1", "3c3b", 0, false},
        LegalityCase{"DisplacementNotInTable", "sfen 4k/5/5/5/K4 b - 1", "5e3e", 0, false},
        LegalityCase{"ExposingTheKingIsLegal", "sfen 4k/5/r1G2/5/K4 b - 1", "3c3b", 0, true},
        LegalityCase{"CapturingTheKingIsLegal", "sfen 4k/5/5/5/K3r w - 1", "1e5e", 0, true}),
    [](const testing::TestParamInfo<LegalityCase>& row) { return row.param.name; });

TEST(IsLegal, RefusesMalformedMovesWithoutReadingOutside)
{
    Position p = PositionFrom("sfen 4k/5/5/5/K4 b 2P2S 1");
    // The fields are origin file, origin rank, destination file and destination rank, each 0 to 4
    // on the board. An origin file of -1 marks a drop, and the origin rank then holds the piece
    // type. In 0x85 the top bit asks for promotion and the rest is rank 5, one past the end.
    const Move malformed[] = {
        {0, 0, 5, 0},     // destination file out of range
        {0, 0, -1, 0},    // destination file negative (a pass)
        {0, 0, 0, 5},     // destination rank out of range
        {5, 0, 0, 0},     // origin file out of range
        {0, -3, 0, 0},    // origin rank negative
        {-1, 0, 2, 2},    // drop of type 0
        {-1, 6, 2, 2},    // drop of a king nobody holds
        {-1, 7, 2, 2},    // drop type beyond the hand codes
        {-1, -3, 2, 2},   // negative drop type
        {-1, 100, 2, 2},  // far beyond
        {-1, -128, 2, 2},
        {-1, 1, 2, std::int8_t(0x85)},         // promoting drop to an out-of-range rank
        Move::Drop(GI, 2, 0).WithPromotion(),  // a drop never promotes
    };
    // These values would serve as indexes into the board or the hands, so the ranges have to be
    // checked before any lookup.
    for (Move m : malformed) EXPECT_FALSE(p.IsLegal(m, 0)) << FormatMove(m);
}

TEST(IsMated, LostKingOrNoMoveMeansMated)
{
    Position kingTaken = PositionFrom("sfen 4k/5/5/5/K3r w - 1");
    Play(kingTaken, "1e5e");
    EXPECT_EQ(kingTaken.Winner(), -1);
    EXPECT_TRUE(kingTaken.IsMated());

    // Sente's lone pawn already stands on the last rank and the hand is empty, so there is no move
    // at all. Nobody holds a king, so the result comes from the lack of moves.
    Position noMove = PositionFrom("sfen P4/5/5/5/4k b - 1");
    EXPECT_TRUE(noMove.IsMated());

    Position start = PositionFrom("startpos");
    EXPECT_FALSE(start.IsMated());
}

TEST(IsMated, EveryMoveLetsTheKingBeTaken)
{
    // Gote's king on 1a: the silver on 3b covers 2a, the gold on 2c covers 2b and the pawn on 1b.
    Position mated = PositionFrom("sfen 4k/2S1P/3G1/5/K4 w - 1");
    // The king still has three legal moves, 1a2a, 1a2b and 1a1b, but each lets sente capture it.
    // IsMated therefore has to look at the replies and not merely at whether NextMove yields
    // something.
    EXPECT_TRUE(mated.IsMated());
    Position escapes = PositionFrom("sfen 4k/4P/3G1/5/K4 w - 1");
    EXPECT_FALSE(escapes.IsMated()) << "the king escapes to 2a";
}

TEST(KingCaptureSearch, SideHoldingTheKingWinsAtOnce)
{
    Position p;
    BoardCodes board{};
    HandCounts hands{};
    hands[SENTE_KING] = 1;
    p.SetBoard(board, hands);
    // The board is empty, so the result can come only from the king in hand. It is relative to the
    // side to move: 1 for the holder and -1 once gote is to move.
    EXPECT_EQ(p.KingCaptureSearch(0, 2, -1, 0), 1);
    p.SetSideToMove(GOTE);
    EXPECT_EQ(p.KingCaptureSearch(0, 2, -1, 0), -1);
}

// A cursor resumes the enumeration even when moves are made and taken back between calls, as
// the search does.
TEST(NextMove, ResumesAfterMovesMadeInBetween)
{
    Position p = PositionFrom("startpos moves 5d5c 1b1c 2e1d 2a2b 1d2c");
    // The reference list is taken first, from an enumeration that nothing interrupts.
    const std::string plain = MovesOf(p);
    std::string resumed;
    Move move;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, 0)) {
        resumed += (resumed.empty() ? "" : " ") + FormatMove(move);
        p.MakeMove(move);
        Move reply;
        MoveCursor replyCursor;
        // Replies use a cursor of their own. Each reply is taken back before the next is asked
        // for, and the outer move after them, so both cursors always resume on the position they
        // were started on.
        for (int i = 0; i < 3 && p.NextMove(reply, replyCursor, 0); ++i) {
            p.MakeMove(reply);
            p.UnmakeMove();
        }
        p.UnmakeMove();
    }
    EXPECT_EQ(resumed, plain);
}

TEST(NextMove, ExhaustedEnumerationLeavesTheMoveAsItWas)
{
    Position p = PositionFrom("sfen P4/5/5/5/4k b - 1");
    // An arbitrary move, 2c4e, serves as a marker: the failing call must not overwrite it, so a
    // caller still holds the last move it was given.
    Move move = Move::BoardMove(1, 2, 3, 4);
    MoveCursor cursor;
    EXPECT_FALSE(p.NextMove(move, cursor, 0));
    EXPECT_EQ(move, Move::BoardMove(1, 2, 3, 4));
}

// A cursor that NextMove never produced (another position's, or garbage) must not make the
// enumerator read outside the board, the tables or the hands, nor yield an illegal move.
TEST(NextMove, ForeignCursorsYieldOnlyLegalMoves)
{
    Position p = PositionFrom("sfen 4k/5/2p2/5/K1R2 b GP 1");
    // The values sit on the edges: 4 is the last valid file or rank and 5 the first invalid one,
    // while -128 and 127 are the limits of int8_t. Together they make 6 * 6 * 7 * 14 = 3528
    // cursors.
    for (int b0 : {-128, -1, 0, 4, 5, 127})
        for (int b1 : {-128, -1, 0, 4, 5, 127})
            for (int b2 : {-128, -1, 0, 3, 30, 31, 127})
                for (int b3 : {-128, -17, -16, -1, 0, 1, 2, 15, 16, 17, 18, 31, 32, 127}) {
                    MoveCursor cursor{.x = std::int8_t(b0),
                                      .y = std::int8_t(b1),
                                      .index = std::int8_t(b2),
                                      .state = std::int8_t(b3)};
                    Move move;
                    // The cap of 64 ends the loop even if a foreign cursor never runs out. The
                    // message prints the starting bytes because NextMove has advanced the cursor
                    // by then.
                    for (int n = 0; n < 64 && p.NextMove(move, cursor, 0); ++n)
                        ASSERT_TRUE(p.IsLegal(move, 0)) << FormatMove(move) << " from cursor " << b0
                                                        << ',' << b1 << ',' << b2 << ',' << b3;
                }
}
