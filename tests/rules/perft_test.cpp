#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "rules/notation.h"
#include "rules/perft.h"
#include "tests/support/positions.h"
#include "tests/support/row_names.h"

// A row of a perft table: the count of leaves to the depth, by the rules' own count (a move may
// leave the king attacked; a taken king ends the line) or by the count other programs publish.
struct PerftCase {
    const char* position;
    int depth;
    std::uint64_t leaves;
    bool legalOnly = false;
};

std::string RowText(const PerftCase& c)
{
    return std::string(c.position) + " depth " + std::to_string(c.depth) +
           (c.legalOnly ? " legal only" : "");
}

void PrintTo(const PerftCase& c, std::ostream* os) { *os << RowText(c); }

PerftCase Legal(const char* position, int depth, std::uint64_t leaves)
{
    return {position, depth, leaves, true};
}

class PerftTable : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftTable, CountsLeaves)
{
    const PerftCase& c = GetParam();
    Position p = PositionFrom(c.position);
    EXPECT_EQ(c.legalOnly ? LegalPerft(p, c.depth) : Perft(p, c.depth), c.leaves);
}

INSTANTIATE_TEST_SUITE_P(Rules, PerftTable,
                         testing::Values(PerftCase{"startpos", 0, 1}, PerftCase{"startpos", 1, 14},
                                         PerftCase{"startpos", 2, 194},
                                         PerftCase{"startpos", 3, 3097},
                                         PerftCase{"startpos", 4, 49977},
                                         PerftCase{"startpos", 5, 906373},
                                         // A king already taken: the root itself is the only leaf.
                                         PerftCase{"sfen 4k/5/5/5/K3r w - 1 moves 1e5e", 3, 1}),
                         NameOfRow<PerftCase>);

// The counts other minishogi programs publish, where a move that leaves one's own king to be
// taken is not a move: they tie the rules to the game as everyone else plays it, not to this
// program's own output. Fairy-Stockfish's `go perft` with UCI_Variant minishogi prints them
// (533,203 leaves at depth 5 from the start), as do the minishogi perft tables published for
// other engines.
INSTANTIATE_TEST_SUITE_P(Published, PerftTable,
                         testing::Values(Legal("startpos", 1, 14), Legal("startpos", 2, 181),
                                         Legal("startpos", 3, 2512), Legal("startpos", 4, 35401),
                                         Legal("startpos moves 1e1b 1a1b", 1, 23),
                                         Legal("startpos moves 1e1b 1a1b", 2, 656),
                                         Legal("startpos moves 1e1b 1a1b", 3, 10471)),
                         NameOfRow<PerftCase>);

// The deeper published rows: seconds, not milliseconds.
INSTANTIATE_TEST_SUITE_P(Slow, PerftTable,
                         testing::Values(Legal("startpos", 5, 533203),
                                         Legal("startpos moves 1e1b 1a1b", 4, 248366)),
                         NameOfRow<PerftCase>);

namespace {

// Every move a position could possibly be asked about, in no particular order.
std::vector<Move> AllCandidates()
{
    std::vector<Move> all;
    for (int fx = 0; fx < 5; ++fx)
        for (int fy = 0; fy < 5; ++fy)
            for (int tx = 0; tx < 5; ++tx)
                for (int ty = 0; ty < 5; ++ty)
                    for (bool promote : {false, true})
                        all.push_back(Move::BoardMove(fx, fy, tx, ty, promote));
    for (int type = FU; type <= OU; ++type)
        for (int tx = 0; tx < 5; ++tx)
            for (int ty = 0; ty < 5; ++ty) all.push_back(Move::Drop(type, tx, ty));
    return all;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The enumerator and the legality test are two separate implementations of the same rules: along
// random games every move NextMove yields is one IsLegal accepts and the other way round, with
// and without the capture flag.
TEST(NextMove, AgreesWithIsLegalAlongRandomGames)
{
    const std::vector<Move> candidates = AllCandidates();
    std::mt19937 random(7);
    for (const char* start :
         {"startpos", "sfen 2k2/5/5/5/2K2 b 2P2S2G2B2R 1", "sfen 4k/1P3/5/3p1/K4 b SGsg 1"}) {
        for (int game = 0; game < 12; ++game) {
            Position p = PositionFrom(start);
            for (int ply = 0; ply < 60 && p.Winner() == 0; ++ply) {
                for (int flags : {0, CAPTURES_ONLY}) {
                    std::vector<std::string> generated, accepted;
                    Move m;
                    MoveCursor cursor;
                    while (p.NextMove(m, cursor, flags)) generated.push_back(FormatMove(m));
                    for (Move c : candidates)
                        if (p.IsLegal(c, flags)) accepted.push_back(FormatMove(c));
                    ASSERT_EQ(Sorted(generated), Sorted(accepted))
                        << ToSfen(p) << " flags " << flags;
                    ASSERT_EQ(std::set<std::string>(generated.begin(), generated.end()).size(),
                              generated.size())
                        << "no move twice in " << ToSfen(p);
                }
                std::vector<Move> moves;
                Move m;
                MoveCursor cursor;
                while (p.NextMove(m, cursor, 0)) moves.push_back(m);
                if (moves.empty()) break;
                p.MakeMove(moves[random() % moves.size()]);
            }
        }
    }
}
