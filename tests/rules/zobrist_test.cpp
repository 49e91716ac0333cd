#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/position.h"
#include "rules/zobrist.h"
#include "tests/support/positions.h"

namespace {

// A board, its hands and the side to move, keyed as the position keeps its hash: the side key in
// when gote is to move.
struct Layout {
    BoardCodes board;
    HandCounts hands;
    int side;

    std::uint64_t Key() const { return FullHash(board, hands) ^ (side == GOTE ? sideKey : 0); }
    std::string Text() const
    {
        std::string text;
        for (const auto& file : board)
            for (int code : file) text += std::to_string(code) + ",";
        text += " hands";
        for (int count : hands) text += " " + std::to_string(count);
        return text + (side == GOTE ? " gote" : " sente");
    }
};

// Every layout one change away from the given one: a piece moved to an empty square, promoted or
// demoted, given to the other side or taken into its owner's hand, a hand count one up or down,
// the other side to move.
std::vector<Layout> OneChangeAway(const Layout& base)
{
    std::vector<Layout> near;
    Layout other = base;
    other.side ^= 1;
    near.push_back(other);
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = base.board[x][y];
            if (code == 0) continue;
            const auto changed = [&](auto change) {
                Layout s = base;
                change(s);
                near.push_back(s);
            };
            for (int tx = 0; tx < BOARD_SIZE; ++tx)
                for (int ty = 0; ty < BOARD_SIZE; ++ty)
                    if (base.board[tx][ty] == 0)
                        changed([&](Layout& s) {
                            s.board[tx][ty] = code;
                            s.board[x][y] = 0;
                        });
            changed([&](Layout& s) { s.board[x][y] = code ^ 1; });
            if (CanPromote(code)) changed([&](Layout& s) { s.board[x][y] = Promoted(code); });
            if (IsPromoted(code)) changed([&](Layout& s) { s.board[x][y] = Unpromoted(code); });
            if (TypeOf(code) != OU)
                changed([&](Layout& s) {
                    s.board[x][y] = 0;
                    ++s.hands[Unpromoted(code)];
                });
        }
    for (int code = PieceCode(FU, SENTE); code <= PieceCode(KI, GOTE); ++code) {
        Layout more = base;
        ++more.hands[code];
        near.push_back(more);
        if (base.hands[code] == 0) continue;
        Layout fewer = base;
        --fewer.hands[code];
        near.push_back(fewer);
    }
    return near;
}

}  // namespace

// Positions one change apart get keys of their own: every neighbour of a few positions (the
// start, one with promoted pieces and hands of both sides, one with a hand of two of a kind), and
// the positions themselves. A key left out, shared by two codes, squares or counts, or a part of
// the position the hash forgets (an owner, a promotion, a hand, the side) makes two collide.
TEST(FullHash, PositionsOneChangeApartHaveDistinctKeys)
{
    Position ensureDrawn;
    std::map<std::uint64_t, std::string> seen;  // key -> the layout it stands for
    int layouts = 0;
    for (const char* sfen :
         {"startpos", "sfen 2k2/1+P1g1/5/1s1+R1/K4 b GSbp 1", "sfen k4/5/5/5/4K w 2P2S2B2R2G 1"}) {
        const Position p = PositionFrom(sfen);
        Layout base{{}, {}, p.SideToMove()};
        p.GetBoard(base.board, base.hands);
        std::vector<Layout> all = OneChangeAway(base);
        all.push_back(base);
        for (const Layout& s : all) {
            const auto [at, added] = seen.emplace(s.Key(), s.Text());
            if (!added && at->second != s.Text())
                ADD_FAILURE() << "one key for two positions near " << sfen << ":\n"
                              << at->second << "\n"
                              << s.Text();
            layouts += added;
        }
    }
    EXPECT_GT(layouts, 300) << "the table is as large as it means to be";
}

TEST(FullHash, HandCountsAboveSevenShareTheKeyOfSeven)
{
    Position ensureDrawn;
    HandCounts seven{}, nine{};
    seven[PieceCode(GI, GOTE)] = 7;
    nine[PieceCode(GI, GOTE)] = 9;
    EXPECT_EQ(FullHash(BoardCodes{}, nine), FullHash(BoardCodes{}, seven));
    EXPECT_EQ(HandKey(PieceCode(GI, GOTE), -1), HandKey(PieceCode(GI, GOTE), 7))
        << "never outside the table";
}
