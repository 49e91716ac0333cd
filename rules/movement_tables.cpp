/*
 * Builds at compile time the displacement lists that the move generator and the legality test
 * walk. Sente's lists are written out, and MakeTables derives gote's by flipping the sign of dy.
 * Blocked lines play no part here: a slider's list holds the far squares too, and the path is
 * tested when a move is tried. Reordering entries changes the order in which moves are yielded.
 */
#include "rules/movement_tables.h"

#include <array>
#include <initializer_list>

namespace {

using List = std::array<Displacement, MAX_DISPLACEMENTS>;

// Sente's lists; dy = -1 is forward for sente.
constexpr std::initializer_list<Displacement> FU_MOVES = {{0, -1}};
constexpr std::initializer_list<Displacement> GI_MOVES = {
    {1, -1}, {0, -1}, {-1, -1}, {1, 1}, {-1, 1}};
constexpr std::initializer_list<Displacement> KA_MOVES = {
    {1, -1}, {2, -2}, {3, -3}, {4, -4}, {-1, -1}, {-2, -2}, {-3, -3}, {-4, -4},
    {-1, 1}, {-2, 2}, {-3, 3}, {-4, 4}, {1, 1},   {2, 2},   {3, 3},   {4, 4}};
constexpr std::initializer_list<Displacement> HI_MOVES = {
    {0, -1}, {0, -2}, {0, -3}, {0, -4}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0},
    {0, 1},  {0, 2},  {0, 3},  {0, 4},  {1, 0},  {2, 0},  {3, 0},  {4, 0}};
constexpr std::initializer_list<Displacement> KI_MOVES = {{1, -1}, {0, -1}, {-1, -1},
                                                          {1, 0},  {-1, 0}, {0, 1}};
constexpr std::initializer_list<Displacement> OU_MOVES = {{1, -1}, {0, -1}, {-1, -1}, {-1, 0},
                                                          {-1, 1}, {0, 1},  {1, 1},   {1, 0}};
// One-step moves added to KA's and HI's slides: UM and RY each get 16 + 4 = 20 entries, which
// leaves room for the terminator.
constexpr std::initializer_list<Displacement> UM_EXTRA = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr std::initializer_list<Displacement> RY_EXTRA = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};

constexpr List Concat(std::initializer_list<Displacement> a,
                      std::initializer_list<Displacement> b = {})
{
    List list{};  // zero-filled, so the terminator follows the last entry
    int n = 0;
    for (Displacement d : a) list[n++] = d;
    for (Displacement d : b) list[n++] = d;
    return list;
}

constexpr List SenteList(int type)
{
    switch (type) {
    case FU: return Concat(FU_MOVES);
    case GI: return Concat(GI_MOVES);
    case KA: return Concat(KA_MOVES);
    case HI: return Concat(HI_MOVES);
    case KI:
    case TO:
    case NG: return Concat(KI_MOVES);
    case OU: return Concat(OU_MOVES);
    case UM: return Concat(KA_MOVES, UM_EXTRA);
    case RY: return Concat(HI_MOVES, RY_EXTRA);
    default: return List{};
    }
}

constexpr MovementTables MakeTables()
{
    MovementTables t{};
    for (int code = FIRST_PIECE_CODE; code <= MAX_PIECE_CODE; ++code) {
        const List sente = SenteList(TypeOf(code));
        // The whole array is copied, terminator included, because the walkers stop only at (0, 0).
        // FU's (0, -1) becomes (0, 1) for gote's code 3.
        for (int i = 0; i < MAX_DISPLACEMENTS; ++i)
            t.list[code][i] = {sente[i].dx, OwnerOf(code) == SENTE ? sente[i].dy : -sente[i].dy};
    }
    return t;
}

}  // namespace

// constinit refuses an initializer that would have to run at startup, so other static initializers
// can already read the table.
constinit const MovementTables movementTables = MakeTables();
