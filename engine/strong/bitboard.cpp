#include "engine/strong/bitboard.h"

#include <cstddef>
#include <cstdlib>

#include "rules/movement_tables.h"

namespace strong {

namespace {

// (dx, dy) of the eight directions: even ones raise the square index, odd ones lower it.
constexpr int DIRECTION_DX[8] = {1, -1, -1, 1, 1, -1, 0, 0};
// The index changes by 5 * dy + dx: 6, -6, 4, -4, 1, -1, 5, -5 in this order.
constexpr int DIRECTION_DY[8] = {1, -1, 1, -1, 0, 0, 1, -1};

AttackTables MakeTables()
{
    AttackTables t{};
    for (int square = 0; square < SQUARES; ++square) {
        const int x = FileOf(square), y = RankOf(square);
        for (int code = 2; code <= MAX_PIECE_CODE; ++code) {
            const int type = TypeOf(code);
            if (type == KA || type == HI) continue;
            for (const Displacement* d = movementTables.list[code]; d->dx != 0 || d->dy != 0; ++d) {
                // The long-range lines of UM and RY come from the rays; only their steps here.
                if (d->dx > 1 || d->dx < -1 || d->dy > 1 || d->dy < -1) continue;
                if (IsOnBoard(x + d->dx, y + d->dy))
                    t.step[code][square] |= Bit(SquareOf(x + d->dx, y + d->dy));
            }
        }
        for (int dir = 0; dir < 8; ++dir)
            for (int k = 1; IsOnBoard(x + k * DIRECTION_DX[dir], y + k * DIRECTION_DY[dir]); ++k)
                t.ray[dir][square] |=
                    Bit(SquareOf(x + k * DIRECTION_DX[dir], y + k * DIRECTION_DY[dir]));
        // Copied from the king's steps, so it must follow the loop over codes that fills them.
        t.kingZone[square] = t.step[PieceCode(OU, SENTE)][square];
    }
    return t;
}

const AttackTables tables = MakeTables();

// The squares a slider reaches along one ray, stopping at the first occupied square (which it
// reaches).
Bitboard RayAttacks(int dir, int square, Bitboard occupied)
{
    const Bitboard ray = tables.ray[dir][square];
    const Bitboard blockers = ray & occupied;
    if (!blockers) return ray;
    const int first = (dir & 1) == 0 ? LowestSquare(blockers) : HighestSquare(blockers);
    return ray ^ tables.ray[dir][first];
}

Bitboard RaysAttacks(int firstDir, int square, Bitboard occupied)
{
    Bitboard attacks = 0;
    for (int dir = firstDir; dir < firstDir + 4; ++dir)
        attacks |= RayAttacks(dir, square, occupied);
    return attacks;
}

// A slider's attacks looked up by the occupancy of the squares that can block it (its rays
// without their last squares): the blockers, multiplied by the square's magic number, give in
// their top bits an index that no two blocker sets of different attacks share. The numbers are
// found at start-up from a fixed seed, so every run builds the same tables.
struct SliderTable {
    // The most blockers a slider has: a corner rook's three on its rank and three on its file.
    static constexpr int MAX_BITS = 6;
    struct Entry {
        Bitboard mask;
        std::uint64_t magic;
        int shift;
        Bitboard attacks[1 << MAX_BITS];
    };
    Entry entries[SQUARES];

    explicit SliderTable(int firstDir)
    {
        std::uint64_t seed = 0x9E3779B97F4A7C15ull;
        const auto random = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            return seed;
        };
        for (int square = 0; square < SQUARES; ++square) {
            Entry& e = entries[square];
            e.mask = 0;
            for (int dir = firstDir; dir < firstDir + 4; ++dir) {
                const Bitboard ray = tables.ray[dir][square];
                if (!ray) continue;
                const int last = (dir & 1) == 0 ? HighestSquare(ray) : LowestSquare(ray);
                e.mask |= ray & ~Bit(last);
            }
            const int bits = Count(e.mask);
            e.shift = 64 - bits;
            // Every subset of the mask, with its attacks (the carry-rippler enumeration).
            Bitboard subsets[1 << MAX_BITS];
            Bitboard attacks[1 << MAX_BITS];
            int n = 0;
            Bitboard subset = 0;
            do {
                subsets[n] = subset;
                attacks[n++] = RaysAttacks(firstDir, square, subset);
                subset = (subset - e.mask) & e.mask;
            } while (subset);
            for (;;) {
                e.magic = random() & random() & random();
                bool sound = true;
                Bitboard seen[1 << MAX_BITS] = {};
                bool used[1 << MAX_BITS] = {};
                for (int i = 0; i < n && sound; ++i) {
                    const auto index = Index(e, subsets[i]);
                    if (used[index] && seen[index] != attacks[i]) sound = false;
                    used[index] = true;
                    seen[index] = attacks[i];
                }
                if (!sound) continue;
                for (int i = 0; i < n; ++i) e.attacks[Index(e, subsets[i])] = attacks[i];
                break;
            }
        }
    }

    static std::size_t Index(const Entry& e, Bitboard occupied)
    {
        return e.shift == 64 ? 0 : std::size_t(((occupied & e.mask) * e.magic) >> e.shift);
    }
    Bitboard Attacks(int square, Bitboard occupied) const
    {
        const Entry& e = entries[square];
        return e.attacks[Index(e, occupied)];
    }
};

const SliderTable bishopTable(0);
const SliderTable rookTable(4);

}  // namespace

const AttackTables& attackTables = tables;

Bitboard BishopAttacks(int square, Bitboard occupied)
{
    return bishopTable.Attacks(square, occupied);
}

Bitboard RookAttacks(int square, Bitboard occupied) { return rookTable.Attacks(square, occupied); }

Bitboard AttacksOf(int code, int square, Bitboard occupied)
{
    switch (TypeOf(code)) {
    case KA: return BishopAttacks(square, occupied);
    case HI: return RookAttacks(square, occupied);
    case UM: return BishopAttacks(square, occupied) | tables.step[code][square];
    case RY: return RookAttacks(square, occupied) | tables.step[code][square];
    default: return tables.step[code][square];
    }
}

Bitboard Between(int a, int b)
{
    const int dx = FileOf(b) - FileOf(a), dy = RankOf(b) - RankOf(a);
    if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)) return 0;
    const int stepX = (dx > 0) - (dx < 0), stepY = (dy > 0) - (dy < 0);
    Bitboard between = 0;
    for (int x = FileOf(a) + stepX, y = RankOf(a) + stepY; x != FileOf(b) || y != RankOf(b);
         x += stepX, y += stepY)
        between |= Bit(SquareOf(x, y));
    return between;
}

}  // namespace strong
