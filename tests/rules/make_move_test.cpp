/*
 * Checks that making a move updates board, hands, pawn flags, score and hash together, and that
 * UnmakeMove restores them all. Small positions pin single effects such as a capture, a promotion,
 * a null move or the loss of a king. The last test plays random games, comparing the kept hash and
 * score with ones computed from scratch after each move, then unwinds the game against snapshots.
 */
#include <gtest/gtest.h>

#include <random>

#include "rules/evaluator.h"
#include "rules/notation.h"
#include "rules/score_tables.h"
#include "rules/zobrist.h"
#include "tests/support/positions.h"

namespace {

// Every field of a position that a take-back must restore.
struct Fields {
    BoardCodes board;
    HandCounts hands;
    int side, ply, score;
    std::uint64_t hash;
    bool pawn[2][BOARD_SIZE];
    std::size_t historySize;

    explicit Fields(const Position& p)
        : side(p.SideToMove()),
          ply(p.Ply()),
          score(p.Score()),
          hash(p.Hash()),
          historySize(p.History().size())
    {
        p.GetBoard(board, hands);
        for (int s = 0; s < 2; ++s)
            for (int x = 0; x < BOARD_SIZE; ++x) pawn[s][x] = p.PawnOnFile(s, x);
    }
    bool operator==(const Fields& o) const
    {
        // The two rows of five pawn flags lie next to each other in memory, so they are compared
        // as one run of ten; the 10 must follow BOARD_SIZE if that changes.
        return board == o.board && hands == o.hands && side == o.side && ply == o.ply &&
               score == o.score && hash == o.hash &&
               std::equal(&pawn[0][0], &pawn[0][0] + 10, &o.pawn[0][0]) &&
               historySize == o.historySize;
    }
};

// Turns square text into zero-based file and rank: "3c" becomes (2, 2) and "1e" becomes (0, 4).
int Code(const Position& p, const char* square)
{
    return p.BoardAt(square[0] - '1', square[1] - 'a');
}

// The incrementally kept hash and score equal the ones computed from scratch: the hash carries
// the side key after an odd number of moves since the set-up.
void ExpectConsistent(const Position& p, int movesSinceSetUp, const std::string& line)
{
    BoardCodes board;
    HandCounts hands;
    p.GetBoard(board, hands);
    const std::uint64_t expected = FullHash(board, hands) ^ (movesSinceSetUp % 2 ? sideKey : 0);
    ASSERT_EQ(p.Hash(), expected) << "after " << line;
    ASSERT_EQ(p.Score(), FullScore(board, hands)) << "after " << line;
}

}  // namespace

TEST(MakeMove, CapturedPieceGoesToHandDemotedAndTurned)
{
    Position p = PositionFrom("sfen 4k/5/2+r2/2G2/K4 b - 1");
    Play(p, "3d3c");
    EXPECT_EQ(p.HandCount(PieceCode(HI, SENTE)), 1) << "a captured gote RY becomes sente's HI";
    EXPECT_EQ(p.HandCount(PieceCode(HI, GOTE)), 0);
    // The hand records just a HI, so the take-back has to get the promotion and the owner of the
    // captured piece from what was saved with the move.
    ASSERT_TRUE(p.UnmakeMove());
    EXPECT_EQ(Code(p, "3c"), PieceCode(RY, GOTE));
    EXPECT_EQ(p.HandCount(PieceCode(HI, SENTE)), 0);
}

TEST(MakeMove, APromotingCaptureIsTakenBackWhole)
{
    // One move does three things here: the silver leaves 2b, turns into NG and captures the
    // bishop. The take-back must undo the promotion as well as the capture.
    Position p = PositionFrom("sfen 2b1k/3S1/5/5/K4 b - 1");
    Play(p, "2b3a+");
    EXPECT_EQ(Code(p, "3a"), PieceCode(NG, SENTE));
    EXPECT_EQ(p.HandCount(PieceCode(KA, SENTE)), 1);
    p.UnmakeMove();
    EXPECT_EQ(Code(p, "2b"), PieceCode(GI, SENTE));
    EXPECT_EQ(Code(p, "3a"), PieceCode(KA, GOTE));
}

TEST(MakeMove, PawnFlagFollowsDropsCapturesAndPromotion)
{
    Position p = PositionFrom("sfen 4k/5/5/5/K3r b P 1");
    Play(p, "P*3c");
    EXPECT_TRUE(p.PawnOnFile(SENTE, 2));
    // The rook needs two moves, down to rank c and then along it; sente's king move in between
    // just passes the turn.
    Play(p, "1e1c 5e5d 1c3c");
    EXPECT_FALSE(p.PawnOnFile(SENTE, 2)) << "gote's rook took the pawn";

    Position q = PositionFrom("sfen 4k/2P2/5/5/K4 b - 1");
    EXPECT_TRUE(q.PawnOnFile(SENTE, 2));
    Play(q, "3b3a+");
    EXPECT_FALSE(q.PawnOnFile(SENTE, 2)) << "a TO is not a pawn";
    q.UnmakeMove();
    EXPECT_TRUE(q.PawnOnFile(SENTE, 2));
}

TEST(MakeMove, NullMoveFlipsOnlySideHashAndPly)
{
    // After 5d5c gote is to move, so the null move hands the turn back to sente.
    Position p = PositionFrom("startpos moves 5d5c");
    const Fields before(p);
    ASSERT_TRUE(p.MakeNullMove());
    EXPECT_EQ(p.SideToMove(), SENTE);
    EXPECT_EQ(p.Ply(), before.ply + 1);
    EXPECT_EQ(p.Hash(), before.hash ^ sideKey);
    EXPECT_EQ(p.Score(), before.score);
    // A null move is recorded in the history like any other, which is what lets UnmakeMove take it
    // back.
    EXPECT_TRUE(p.History().back().move.IsNone());
    ASSERT_TRUE(p.UnmakeMove());
    EXPECT_TRUE(Fields(p) == before);
}

TEST(MakeMove, KingCaptureDecidesTheGame)
{
    Position p = PositionFrom("sfen 4k/5/5/5/K3r w - 1");
    Play(p, "1e5e");
    // The captured king goes to the captor's hand, and Winner reports -1 for gote. The game is
    // over at once, without looking at replies.
    EXPECT_EQ(p.HandCount(GOTE_KING), 1);
    EXPECT_EQ(p.Winner(), -1);
    EXPECT_TRUE(p.IsMated());
}

TEST(UnmakeMove, OnAFreshStartChangesNothing)
{
    Position p = PositionFrom("startpos");
    const Fields before(p);
    EXPECT_FALSE(p.UnmakeMove());
    EXPECT_TRUE(Fields(p) == before);
}

TEST(MakeMove, AQuietMoveScoresItsPlacementChangeForEitherSide)
{
    Position sente = PositionFrom("sfen 4k/5/5/1G3/K4 b - 1");
    const int before = sente.Score();
    Play(sente, "4d4c");
    const int t = KI;
    // placementValue is indexed by type, file and rank as sente sees the board: 4d is [3][3] and
    // 4c is [3][2]. Gote's squares are turned first, so 2b at (1, 1) becomes (4 - 1, 4 - 1) = (3,
    // 3), and 2c becomes (3, 2).
    EXPECT_EQ(sente.Score() - before,
              scoreTables.placementValue[t][3][2] - scoreTables.placementValue[t][3][3]);

    // The same move by gote's gold on the half-turned squares changes the score by the negative.
    Position gote = PositionFrom("sfen 4k/3g1/5/5/K4 w - 1");
    const int goteBefore = gote.Score();
    Play(gote, "2b2c");
    EXPECT_EQ(gote.Score() - goteBefore, -(sente.Score() - before));
}

TEST(MakeMove, CapturingABishopScoresItsValuePlacementAndHand)
{
    Position p = PositionFrom("sfen 4k/5/2b2/2R2/K4 b - 1");
    const int before = p.Score();
    Play(p, "3d3c");
    // Gote's pieces count negatively, so removing the bishop raises the score by its piece and
    // placement values. The 4 - 2 is the half turn for gote, which maps the centre square 3c onto
    // itself.
    const int bishopLeaves =
        scoreTables.pieceValue[KA] + scoreTables.placementValue[KA][4 - 2][4 - 2];
    const int rookMoves =
        scoreTables.placementValue[HI][2][2] - scoreTables.placementValue[HI][2][3];
    EXPECT_EQ(p.Score() - before, bishopLeaves + scoreTables.handValue[KA] + rookMoves);
}

// Random games from the start and from edited positions: after every move the kept hash and
// score equal the recomputed ones, and every take-back restores every field.
TEST(MakeMove, KeptStateStaysExactThroughRandomPlayAndTakeBacks)
{
    // A fixed seed makes every run play the same games, so a failure can be repeated.
    std::mt19937 random(20261213);
    std::vector<std::string> starts = {"startpos", "sfen 4k/5/5/5/K4 b 2P2S2G2B2R 1",
                                       "sfen rb1gk/1s2p/5/P2S1/KG1BR w Pp 7"};
    for (int edited = 0; edited < 20; ++edited) {
        // Anything an editor could make: doubled pawns, no kings, pawns that cannot move.
        BoardCodes board{};
        HandCounts hands{};
        for (auto& file : board)
            for (int& code : file) code = random() % 3 == 0 ? int(random() % 22) : 0;
        // Codes 2 to 11 are the five droppable kinds for both sides. Kings stay out of the hands,
        // since a held king would mean the game was already decided and no move would be played.
        for (int code = 2; code < 12; ++code) hands[code] = random() % 4;
        Position p;
        p.SetBoard(board, hands);
        starts.push_back("sfen " + ToSfen(p));
    }
    for (const std::string& start : starts) {
        for (int game = 0; game < 30; ++game) {
            Position p = PositionFrom(start);
            const int setUpPly = p.Ply();
            // The helper expects the side key after an odd count. From a "w" start the first move
            // gives 1 + 1 = 2, an even count, which matches the key having been cancelled.
            const int sideKeyAtStart = p.SideToMove();  // a "w" set-up carries the side key already
            std::vector<Fields> before;
            std::string line = start;
            for (int ply = 0; ply < 80 && p.Winner() == 0; ++ply) {
                std::vector<Move> moves;
                Move m;
                MoveCursor cursor;
                while (p.NextMove(m, cursor, 0)) moves.push_back(m);
                if (moves.empty()) break;
                const Move chosen = moves[random() % moves.size()];
                // The snapshot must be taken before the move, so that the last one stored is what
                // the first take-back has to restore.
                before.emplace_back(p);
                p.MakeMove(chosen);
                line += " " + FormatMove(chosen);
                ExpectConsistent(p, p.Ply() - setUpPly + sideKeyAtStart, line);
                // A failed ASSERT inside ExpectConsistent returns from that helper alone; without
                // this check the game would play on from a broken state.
                if (HasFatalFailure()) return;
            }
            while (!before.empty()) {
                ASSERT_TRUE(p.UnmakeMove());
                ASSERT_TRUE(Fields(p) == before.back())
                    << "take-back " << before.size() << " of " << line;
                before.pop_back();
            }
        }
    }
}
