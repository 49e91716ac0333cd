#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/strong/strong_position.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"
#include "tests/support/positions.h"

using namespace strong;

namespace {

// The rules core allows a move that leaves the mover's king attacked; the strong player does not.
std::set<std::string> RulesCoreLegal(Position p)
{
    std::set<std::string> moves;
    Move move;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, 0))
        if (!ExposesKing(p, move)) moves.insert(FormatMove(move));
    return moves;
}

std::set<std::string> StrongLegal(SPosition& s)
{
    std::set<std::string> moves;
    MoveList list;
    s.GenerateAll(list);
    for (int i = 0; i < list.size; ++i)
        if (s.IsLegalMove(list.moves[i])) moves.insert(FormatMove(ToRulesMove(list.moves[i])));
    return moves;
}

std::set<SMove> ChecksOf(const SPosition& s)
{
    MoveList list;
    s.GenerateChecks(list);
    return {list.moves, list.moves + list.size};
}

std::set<SMove> ChecksAmongAll(const SPosition& s)
{
    MoveList list;
    s.GenerateAll(list);
    std::set<SMove> checks;
    for (int i = 0; i < list.size; ++i)
        if (s.GivesCheck(list.moves[i])) checks.insert(list.moves[i]);
    return checks;
}

// Whether some legal check leaves the other side without a legal move, by the rules core alone
// (a quiet move that leaves it none is no mate in one to the strong player's test).
bool RulesCoreMatesInOne(const Position& p)
{
    for (const std::string& text : RulesCoreLegal(p)) {
        Move move;
        std::string error;
        EXPECT_TRUE(ParseMove(text, move, error)) << text;
        Position after = p;
        after.MakeMove(move);
        if (InCheck(after) && RulesCoreLegal(after).empty()) return true;
    }
    return false;
}

SPosition StrongFrom(const std::string& description)
{
    SPosition s;
    EXPECT_TRUE(s.Set(PositionFrom(description)));
    return s;
}

}  // namespace

struct StrongPerftCase {
    const char* position;
    int depth;
    std::uint64_t leaves;
};

void PrintTo(const StrongPerftCase& c, std::ostream* os)
{
    *os << c.position << " depth " << c.depth;
}

class StrongPerft : public testing::TestWithParam<StrongPerftCase> {};

TEST_P(StrongPerft, CountsLegalLeaves)
{
    SPosition s = StrongFrom(GetParam().position);
    EXPECT_EQ(s.Perft(GetParam().depth), GetParam().leaves);
    EXPECT_EQ(s.GamePly(), 0);
}

INSTANTIATE_TEST_SUITE_P(Strong, StrongPerft,
                         testing::Values(StrongPerftCase{"startpos", 1, 14},
                                         StrongPerftCase{"startpos", 2, 181},
                                         StrongPerftCase{"startpos", 3, 2512},
                                         StrongPerftCase{"startpos", 4, 35401},
                                         StrongPerftCase{"startpos", 5, 533203}));

// Along random games from positions rich in drops, promotions and checks, the strong player's
// legal moves are exactly the rules core's moves that keep the king (and it says it has one
// exactly when there is one); its checks are exactly those among its moves that give check; the
// hash made move by move equals the hash set from scratch, and taking the moves back restores it.
TEST(StrongMoves, AgreeWithTheRulesCoreAlongRandomGames)
{
    std::mt19937 random(11);
    int ends = 0;
    int matesInOne = 0;
    for (const char* start : {"startpos", "sfen 2k2/5/5/5/2K2 b 2P2S2G2B2R 1",
                              "sfen 4k/1P3/5/3p1/K4 b SGsg 1", "sfen 2k2/5/2P2/5/2K2 b P 1"}) {
        for (int game = 0; game < 10; ++game) {
            Position p = PositionFrom(start);
            SPosition s = StrongFrom(start);
            for (int ply = 0; ply < 80; ++ply) {
                const std::set<std::string> expected = RulesCoreLegal(p);
                ASSERT_EQ(StrongLegal(s), expected) << ToSfen(p);
                ASSERT_EQ(ChecksOf(s), ChecksAmongAll(s)) << ToSfen(p);
                ASSERT_EQ(s.HasLegalMove(), !expected.empty()) << ToSfen(p);
                const bool mateInOne = s.HasMateInOne();
                ASSERT_EQ(mateInOne, RulesCoreMatesInOne(p)) << ToSfen(p);
                matesInOne += mateInOne;
                ends += expected.empty();
                SPosition fresh;
                ASSERT_TRUE(fresh.Set(p));
                ASSERT_EQ(s.Key(), fresh.Key()) << ToSfen(p);
                ASSERT_EQ(s.InCheck(), fresh.InCheck()) << ToSfen(p);
                if (expected.empty()) break;
                auto it = expected.begin();
                std::advance(it, random() % expected.size());
                Move move;
                std::string error;
                ASSERT_TRUE(ParseMove(*it, move, error));
                ASSERT_TRUE(s.IsPseudoLegal(FromRulesMove(move))) << *it << " in " << ToSfen(p);
                p.MakeMove(move);
                s.Make(FromRulesMove(move));
            }
            const std::uint64_t before = s.KeyAt(0);
            while (s.GamePly() > 0) s.Unmake();
            EXPECT_EQ(s.Key(), before);
        }
    }
    EXPECT_GT(ends, 5);  // enough games end with the side to move out of moves
    EXPECT_GT(matesInOne, 5);
}

// The pawn-drop mate is refused; the same drop that leaves the king a way out is allowed.
TEST(StrongMoves, RefusesThePawnDropMate)
{
    SPosition mate = StrongFrom("sfen kp3/5/1G3/5/4K b P 1");
    EXPECT_FALSE(StrongLegal(mate).count("P*5b"));
    SPosition escape = StrongFrom("sfen kp3/5/5/5/4K b P 1");
    EXPECT_TRUE(StrongLegal(escape).count("P*5b"));
    // Nor is it a mate in one; a gold dropped there is.
    EXPECT_FALSE(mate.HasMateInOne());
    EXPECT_TRUE(StrongFrom("sfen kp3/5/1G3/5/4K b G 1").HasMateInOne());
}

// In check with no square for the king, the only way out may be a drop between the checker and
// the king (here the rook's file, the gold covering the rest).
TEST(StrongMoves, FindsTheDropThatBlocksTheOnlyCheck)
{
    SPosition blocked = StrongFrom("sfen k4/2G2/5/5/R3K w g 1");
    EXPECT_TRUE(blocked.HasLegalMove());
    EXPECT_EQ(StrongLegal(blocked), (std::set<std::string>{"G*5b", "G*5c", "G*5d"}));
    EXPECT_FALSE(StrongFrom("sfen k4/2G2/5/5/R3K w - 1").HasLegalMove());
}

// The squares between two others: along a rank, a file and a diagonal, either way round; none
// for neighbours or squares on no common line.
TEST(StrongAttacks, BetweenTwoSquares)
{
    struct Case {
        int a, b;
        Bitboard between;
    };
    const Case cases[] = {
        {SquareOf(0, 0), SquareOf(4, 0),
         Bit(SquareOf(1, 0)) | Bit(SquareOf(2, 0)) | Bit(SquareOf(3, 0))},
        {SquareOf(2, 4), SquareOf(2, 1), Bit(SquareOf(2, 3)) | Bit(SquareOf(2, 2))},
        {SquareOf(4, 0), SquareOf(0, 4),
         Bit(SquareOf(3, 1)) | Bit(SquareOf(2, 2)) | Bit(SquareOf(1, 3))},
        {SquareOf(1, 1), SquareOf(2, 2), 0},
        {SquareOf(1, 1), SquareOf(1, 2), 0},
        {SquareOf(0, 0), SquareOf(1, 2), 0},
        {SquareOf(3, 3), SquareOf(3, 3), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Between(c.a, c.b), c.between) << c.a << " " << c.b;
        EXPECT_EQ(Between(c.b, c.a), c.between) << c.b << " " << c.a;
    }
}

// The sliders' looked-up attacks are those of a walk along each ray to its first occupied square,
// for every square on 2,000 random occupancies.
TEST(StrongAttacks, SlidersAgreeWithARayWalk)
{
    const auto walk = [](int square, Bitboard occupied, const int(*directions)[2]) {
        Bitboard attacks = 0;
        for (int d = 0; d < 4; ++d)
            for (int x = FileOf(square) + directions[d][0], y = RankOf(square) + directions[d][1];
                 x >= 0 && x < 5 && y >= 0 && y < 5; x += directions[d][0], y += directions[d][1]) {
                attacks |= Bit(SquareOf(x, y));
                if (occupied & Bit(SquareOf(x, y))) break;
            }
        return attacks;
    };
    static constexpr int DIAGONALS[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static constexpr int LINES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::mt19937 random(7);
    for (int square = 0; square < SQUARES; ++square)
        for (int i = 0; i < 2000; ++i) {
            const Bitboard occupied = Bitboard(random()) & ALL_SQUARES;
            ASSERT_EQ(BishopAttacks(square, occupied), walk(square, occupied, DIAGONALS))
                << "square " << square << " occupied " << occupied;
            ASSERT_EQ(RookAttacks(square, occupied), walk(square, occupied, LINES))
                << "square " << square << " occupied " << occupied;
        }
}
