/*
 * Holds the board as piece codes per square and as square sets by side and by type, with the
 * hands, the king squares and a hash key that Put, Remove and the hand methods update along with
 * them. Set fills all of it from a rules position and starts the stacks at ply 0. Most generators
 * append pseudo-legal moves, which may leave the own king attacked or mate by a dropped pawn;
 * IsLegalMove sorts those out. Make and Unmake, or MakeNull and UnmakeNull, must be paired in
 * strict reverse order, since the undo, key and check records are indexed by ply.
 */
#include "engine/strong/strong_position.h"

#include <random>

namespace strong {

namespace {

// The seed is fixed, so every run gets the same keys. The numbers are drawn in loop order, so
// reordering the loops or changing a table's size changes the keys that follow.
StrongKeys MakeKeys()
{
    StrongKeys k{};
    std::mt19937_64 random(0x5EED5A1Au);
    for (auto& code : k.square)
        for (auto& square : code) square = random();
    // Counting starts at 1: the key of an empty hand stays zero from the initialisation, so it
    // adds nothing to the hash.
    for (auto& bySide : k.hand)
        for (auto& byType : bySide)
            for (int count = 1; count < HASHED_HAND_COUNTS; ++count) byType[count] = random();
    k.side = random();
    return k;
}

const StrongKeys keyTable = MakeKeys();

}  // namespace

const StrongKeys& strongKeys = keyTable;

SPosition::SPosition() { SetStart(); }

// The square must be empty: an old piece would stay in the square sets and in the key. A king's
// square is recorded here only, so moving a king by Remove and Put keeps it current.
void SPosition::Put(int code, int square)
{
    board[square] = std::int8_t(code);
    bySide[OwnerOf(code)] |= Bit(square);
    byType[TypeOf(code)] |= Bit(square);
    key ^= keyTable.square[code][square];
    if (TypeOf(code) == OU) kingSquare[OwnerOf(code)] = square;
}

// The square must hold a piece. XOR undoes itself, so the same key that Put mixed in takes the
// piece out again. For a king, kingSquare keeps the old square until the next Put.
int SPosition::Remove(int square)
{
    const int code = board[square];
    board[square] = 0;
    bySide[OwnerOf(code)] &= ~Bit(square);
    byType[TypeOf(code)] &= ~Bit(square);
    key ^= keyTable.square[code][square];
    return code;
}

// The key holds one number for each owner, type and count, so the old count's number goes out
// before the new one's comes in. Where KeptHandCount gives the same result for both counts, the
// two cancel and the key stays the same.
void SPosition::AddToHand(int owner, int type)
{
    key ^= keyTable.hand[owner][type][KeptHandCount(hand[owner][type])];
    ++hand[owner][type];
    key ^= keyTable.hand[owner][type][KeptHandCount(hand[owner][type])];
}

void SPosition::TakeFromHand(int owner, int type)
{
    key ^= keyTable.hand[owner][type][KeptHandCount(hand[owner][type])];
    --hand[owner][type];
    key ^= keyTable.hand[owner][type][KeptHandCount(hand[owner][type])];
}

void SPosition::SetStart()
{
    Position start;
    start.SetStartPosition();
    Set(start);
}

// The result is true only with exactly one king a side. On false the board has still been filled
// in, but a king's square may be -1, so the attack and move methods must not be relied on.
bool SPosition::Set(const Position& position)
{
    BoardCodes codes;
    HandCounts hands;
    position.GetBoard(codes, hands);
    for (auto& b : board) b = 0;
    for (auto& b : bySide) b = 0;
    for (auto& b : byType) b = 0;
    kingSquare[0] = kingSquare[1] = -1;
    key = 0;
    // Codes below 2 stand for no piece: the lowest real one is a pawn's.
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y)
            if (codes[x][y] >= 2 && codes[x][y] <= MAX_PIECE_CODE) Put(codes[x][y], SquareOf(x, y));
    for (int s = 0; s < 2; ++s)
        for (int type = FU; type <= KI; ++type) {
            hand[s][type] = std::int8_t(KeptHandCount(hands[PieceCode(type, s)]));
            key ^= keyTable.hand[s][type][hand[s][type]];
        }
    side = position.SideToMove();
    // Only gote's turn is mixed in; Make and MakeNull flip the same number at each move, so a
    // position reached by moves and one set directly agree on it.
    if (side == GOTE) key ^= keyTable.side;
    ply = 0;
    keys[0] = key;
    const bool kings = kingSquare[0] >= 0 && kingSquare[1] >= 0 && Count(byType[OU]) == 2;
    // The test for both kings comes first because IsAttacked would otherwise be asked about square
    // -1.
    checks[0] = kings && IsAttacked(kingSquare[side], side ^ 1);
    return kings;
}

// Finds attackers backwards: a piece of the other side standing on the square would attack just
// the squares from which this side's piece of that kind attacks it. Only pieces inside the
// occupied set count, so a caller can take a piece off the board by clearing its bit.
Bitboard SPosition::AttackersOf(int square, int by, Bitboard occupied) const
{
    const int other = by ^ 1;
    const AttackTables& t = attackTables;
    const Bitboard mine = bySide[by] & occupied;
    Bitboard attackers = t.step[PieceCode(FU, other)][square] & byType[FU];
    attackers |= t.step[PieceCode(GI, other)][square] & byType[GI];
    // TO and NG step like KI. UM and RY are found twice over, by their king steps here and by
    // their long lines further down.
    attackers |= t.step[PieceCode(KI, other)][square] & (byType[KI] | byType[TO] | byType[NG]);
    attackers |= t.kingZone[square] & (byType[OU] | byType[UM] | byType[RY]);
    attackers |= BishopAttacks(square, occupied) & (byType[KA] | byType[UM]);
    attackers |= RookAttacks(square, occupied) & (byType[HI] | byType[RY]);
    return attackers & mine;
}

// The promoting move goes first, then the plain one, unless the piece could never move again from
// there and must promote. One target can thus give two moves.
void SPosition::AddTargets(MoveList& list, int code, int from, Bitboard targets) const
{
    while (targets) {
        const int to = PopLowest(targets);
        if (MayPromote(code, RankOf(from), RankOf(to))) {
            list.Add(MakeBoardMove(from, to, true));
            if (MustPromote(code, RankOf(to))) continue;
        }
        list.Add(MakeBoardMove(from, to));
    }
}

void SPosition::AddBoardMoves(MoveList& list) const
{
    const Bitboard occupied = Occupied();
    const Bitboard own = bySide[side];
    for (Bitboard pieces = own; pieces;) {
        const int from = PopLowest(pieces);
        AddTargets(list, board[from], from, AttacksOf(board[from], from, occupied) & ~own);
    }
}

void SPosition::AddDrops(MoveList& list, int type, Bitboard targets) const
{
    if (!hand[side][type]) return;
    // A pawn may not be dropped on the last rank, where it could not move, nor on a file that
    // already holds an unpromoted pawn of the same side. A promoted pawn has the type TO and does
    // not close its file.
    if (type == FU) {
        targets &= ~RankMask(LastRank(side));
        for (Bitboard pawns = Pieces(side, FU); pawns;)
            targets &= ~FileMask(FileOf(PopLowest(pawns)));
    }
    while (targets) list.Add(MakeDrop(type, PopLowest(targets)));
}

void SPosition::GenerateAll(MoveList& list) const
{
    AddBoardMoves(list);
    const Bitboard empty = ALL_SQUARES & ~Occupied();
    for (int type = FU; type <= KI; ++type) AddDrops(list, type, empty);
}

// Appends the pseudo-legal moves that attack the other king, which must be on the board. The
// caller still has to ask IsLegalMove.
void SPosition::GenerateChecks(MoveList& list) const
{
    const int king = kingSquare[side ^ 1];
    const Bitboard occupied = Occupied();
    const Bitboard own = bySide[side];
    // A piece off the king's lines can only check directly: from a square that the same piece of
    // the other side (promoted or not), standing on the king's square, would attack. One on the
    // lines may uncover an attack as well, so all its moves are asked.
    const Bitboard lines = BishopAttacks(king, occupied) | RookAttacks(king, occupied);
    MoveList moves;
    for (Bitboard pieces = own; pieces;) {
        const int from = PopLowest(pieces);
        const int code = board[from];
        Bitboard targets = AttacksOf(code, from, occupied) & ~own;
        if (!(Bit(from) & lines)) {
            Bitboard reach = AttacksOf(code ^ 1, king, occupied);
            if (CanPromote(code)) reach |= AttacksOf(Promoted(code) ^ 1, king, occupied);
            targets &= reach;
        }
        AddTargets(moves, code, from, targets);
    }
    // The target filter is only a first sieve: a square may suit the promoted piece and not the
    // plain one, yet AddTargets adds both moves. GivesCheck decides each of them.
    for (int i = 0; i < moves.size; ++i)
        if (GivesCheck(moves.moves[i])) list.Add(moves.moves[i]);
    // A piece dropped on a square attacks the king exactly when the same piece of the other
    // side, standing on the king's square, would attack that square.
    const Bitboard empty = ALL_SQUARES & ~occupied;
    for (int type = FU; type <= KI; ++type)
        AddDrops(list, type, empty & AttacksOf(PieceCode(type, side ^ 1), king, occupied));
}

// Gives captures and some quiet promotions, and no drops. The moves are pseudo-legal, and where a
// piece may promote its plain move is missing, so this list is not a subset to build all moves
// from.
void SPosition::GenerateCaptures(MoveList& list) const
{
    const Bitboard occupied = Occupied();
    const Bitboard own = bySide[side];
    const Bitboard enemy = bySide[side ^ 1];
    const Bitboard zone = RankMask(LastRank(side));  // the promotion zone as a square set
    for (Bitboard pieces = own; pieces;) {
        const int from = PopLowest(pieces);
        const int code = board[from];
        const int type = TypeOf(code);
        const Bitboard attacks = AttacksOf(code, from, occupied) & ~own;
        Bitboard targets = attacks & enemy;
        // Quiet promotions of the pawn and of the long-range pieces belong here too.
        if (type == FU || type == KA || type == HI)
            targets |= attacks & ~enemy & ((Bit(from) & zone) ? ALL_SQUARES : zone);
        while (targets) {
            const int to = PopLowest(targets);
            if (MayPromote(code, RankOf(from), RankOf(to))) {
                list.Add(MakeBoardMove(from, to, true));
                continue;  // in the quiescence search only the promotion counts
            }
            if (board[to] != 0) list.Add(MakeBoardMove(from, to));
        }
    }
}

// Tests whether a move that may come from another position could be generated here, without
// generating any. King safety and mate by a dropped pawn are left to IsLegalMove. Taking the enemy
// king passes, which is why SetFromGame tests for that itself.
bool SPosition::IsPseudoLegal(SMove move) const
{
    if (move == NO_MOVE) return false;
    const int to = ToOf(move);
    // Five bits can hold 25 to 31, which would index past the board.
    if (to >= SQUARES) return false;
    if (IsDropMove(move)) {
        const int type = DroppedType(move);
        // An origin of 25 gives type 0 and 31 gives type 6; neither can be dropped.
        if (type < FU || type > KI || PromotesMove(move) || !hand[side][type] || board[to] != 0)
            return false;
        if (MustPromote(PieceCode(type, side), RankOf(to))) return false;  // a drop never promotes
        return type != FU || !(Pieces(side, FU) & FileMask(FileOf(to)));
    }
    const int from = FromOf(move);
    const int code = board[from];
    if (code == 0 || OwnerOf(code) != side) return false;
    if (board[to] != 0 && OwnerOf(board[to]) == side) return false;
    if (!(AttacksOf(code, from, Occupied()) & Bit(to))) return false;
    if (PromotesMove(move)) return MayPromote(code, RankOf(from), RankOf(to));
    return !MustPromote(code, RankOf(to));
}

// Expects a pawn drop by the side to move. The cheap test comes first, so the move is made only
// when the pawn faces the king: sente's pawn on 12 attacks 7, as 12 - 5 = 7.
bool SPosition::DroppedPawnMates(SMove move)
{
    const int to = ToOf(move);
    const int forward = side == SENTE ? -5 : 5;
    return to + forward == kingSquare[side ^ 1] && LeavesNoMove(move);
}

// Makes the move on this very board and takes it back, so the position is unchanged on return
// though the method is not const.
bool SPosition::LeavesNoMove(SMove move)
{
    Make(move);
    const bool none = !HasLegalMove();
    Unmake();
    return none;
}

// Expects a pseudo-legal move that has not been made. Looks at the king's safety in the occupancy
// the move would leave, without making it; only a pawn dropped in front of the king costs more.
bool SPosition::IsLegalMove(SMove move)
{
    const int us = side;
    if (IsDropMove(move)) {
        // A drop cannot uncover an attack; it only fails to block one.
        if (checks[ply]) {
            Bitboard occupied = Occupied() | Bit(ToOf(move));
            if (AttackersOf(kingSquare[us], us ^ 1, occupied)) return false;
        }
        return DroppedType(move) != FU || !DroppedPawnMates(move);
    }
    const int from = FromOf(move), to = ToOf(move);
    // The origin is cleared so that a king stepping back along a line does not hide behind itself.
    const Bitboard occupied = (Occupied() & ~Bit(from)) | Bit(to);
    const int king = TypeOf(board[from]) == OU ? to : kingSquare[us];
    // A captured attacker no longer attacks.
    return (AttackersOf(king, us ^ 1, occupied) & ~Bit(to)) == 0;
}

bool SPosition::HasLegalMove()
{
    // The king's own moves first: in check, most often one of them is the way out.
    const int king = kingSquare[side];
    const Bitboard occupied = Occupied();
    for (Bitboard targets = AttacksOf(board[king], king, occupied) & ~bySide[side]; targets;)
        if (IsLegalMove(MakeBoardMove(king, PopLowest(targets)))) return true;
    // In check the other pieces can only take a lone checker or come between it and the king;
    // against two checkers only the king can move.
    Bitboard targets = ALL_SQUARES;
    Bitboard dropTargets = ALL_SQUARES & ~occupied;
    if (checks[ply]) {
        const Bitboard checkers = AttackersOf(king, side ^ 1, occupied);
        // One drop, block or capture cannot answer two checkers, and the king's moves have already
        // failed.
        if (Count(checkers) > 1) return false;
        if (checkers) {
            // Next to the king there is nothing between, so no drop helps and only taking the
            // checker is left.
            dropTargets = Between(king, LowestSquare(checkers));
            targets = checkers | dropTargets;
        }
    }
    MoveList list;
    for (Bitboard pieces = bySide[side] & ~Bit(king); pieces;) {
        const int from = PopLowest(pieces);
        AddTargets(list, board[from], from,
                   AttacksOf(board[from], from, occupied) & ~bySide[side] & targets);
    }
    for (int type = FU; type <= KI; ++type) AddDrops(list, type, dropTargets);
    // Fitting targets are not enough: a piece may be pinned, and a pawn dropped as a block may
    // give a forbidden mate.
    for (int i = 0; i < list.size; ++i)
        if (IsLegalMove(list.moves[i])) return true;
    return false;
}

// Tries each checking move and asks whether the other side has a reply. Both kings must be on the
// board; the position is the same afterwards.
bool SPosition::HasMateInOne()
{
    MoveList checking;
    GenerateChecks(checking);
    if (checking.size == 0) return false;
    // The squares the other king could step to now, its own square left empty. A drop only adds
    // a piece, which blocks lines and opens none: of those squares it takes away only its own and
    // the ones the dropped piece attacks, so a drop that leaves one free needs no closer look.
    const int king = kingSquare[side ^ 1];
    const Bitboard withoutKing = Occupied() & ~Bit(king);
    Bitboard flights = 0;
    for (Bitboard around = attackTables.kingZone[king] & ~bySide[side ^ 1]; around;) {
        const int square = PopLowest(around);
        // With the king lifted off, squares behind it on a long-range piece's line count as
        // attacked. A square holding this side's piece is free when nothing guards that piece.
        if (!AttackersOf(square, side, withoutKing)) flights |= Bit(square);
    }
    for (int i = 0; i < checking.size; ++i) {
        const SMove move = checking.moves[i];
        if (IsDropMove(move)) {
            const int to = ToOf(move);
            const int code = PieceCode(DroppedType(move), side);
            // With the king on 12, sente's KI dropped on 17 attacks 11, 12, 13, 16, 18 and 22. If
            // 7 is a free square it stays free, so the drop is skipped.
            if (flights & ~(Bit(to) | AttacksOf(code, to, withoutKing | Bit(to)))) continue;
        }
        // IsLegalMove goes first and refuses a mating pawn drop, so such a drop is not counted as
        // a mate.
        if (IsLegalMove(move) && LeavesNoMove(move)) return true;
    }
    return false;
}

// Empties the list first, unlike the other generators, which append to it.
void SPosition::GenerateLegal(MoveList& list)
{
    MoveList all;
    GenerateAll(all);
    list.size = 0;
    for (int i = 0; i < all.size; ++i)
        if (IsLegalMove(all.moves[i])) list.Add(all.moves[i]);
}

// Must be asked before the move is made, since it reads the moving piece from its origin and
// builds the later occupancy itself.
bool SPosition::GivesCheck(SMove move) const
{
    const int them = side ^ 1;
    const int king = kingSquare[them];
    const int to = ToOf(move);
    Bitboard occupied = Occupied() | Bit(to);
    int code;
    if (IsDropMove(move)) {
        code = PieceCode(DroppedType(move), side);
    } else {
        const int from = FromOf(move);
        occupied &= ~Bit(from);
        code = PromotesMove(move) ? Promoted(board[from]) : board[from];
        // A discovered attack from behind the moving piece.
        const Bitboard sliders = bySide[side] & ~Bit(from);
        if ((BishopAttacks(king, occupied) & sliders & (byType[KA] | byType[UM])) ||
            (RookAttacks(king, occupied) & sliders & (byType[HI] | byType[RY])))
            return true;
    }
    return (AttacksOf(code, to, occupied) & Bit(king)) != 0;
}

// The move must be pseudo-legal; nothing is checked here, nor whether the stacks have room for
// another ply. undo[ply] keeps what Unmake needs, while changes[ply + 1] describes the step that
// led to the new ply.
void SPosition::Make(SMove move)
{
    const int to = ToOf(move);
    Undo& u = undo[ply];
    u.move = move;
    u.captured = 0;
    BoardChange& change = changes[ply + 1];
    change.removedCount = 0;
    change.handCount = 0;
    if (IsDropMove(move)) {
        const int type = DroppedType(move);
        change.handOwner = std::int8_t(side);
        change.handType = std::int8_t(type);
        // Read before the piece leaves the hand, while a capture reads it after the piece has
        // arrived, so it is the larger count either way: a drop from two pawns and a capture that
        // makes two both record 2, told apart by handAdded.
        change.handCount = hand[side][type];
        change.handAdded = false;
        TakeFromHand(side, type);
        Put(PieceCode(type, side), to);
        change.addedCode = std::int8_t(PieceCode(type, side));
    } else {
        const int from = FromOf(move);
        if (board[to] != 0) {
            // The captured piece must go before the mover is put down, as Put expects an empty
            // square.
            const int captured = Remove(to);
            u.captured = std::int8_t(captured);
            change.removedCode[0] = std::int8_t(captured);
            change.removedSquare[0] = std::int8_t(to);
            change.removedCount = 1;
            // A captured piece joins the hand in its unpromoted form. A captured king joins no
            // hand, and Unmake makes the same exception.
            const int type = TypeOf(Unpromoted(captured));
            if (type != OU) {
                AddToHand(side, type);
                change.handOwner = std::int8_t(side);
                change.handType = std::int8_t(type);
                change.handCount = hand[side][type];
                change.handAdded = true;
            }
        }
        const int code = Remove(from);
        // After a capture the mover takes slot 1, as the captured piece holds slot 0; otherwise it
        // takes slot 0.
        change.removedCode[change.removedCount] = std::int8_t(code);
        change.removedSquare[change.removedCount++] = std::int8_t(from);
        change.addedCode = std::int8_t(PromotesMove(move) ? Promoted(code) : code);
        Put(change.addedCode, to);
    }
    change.addedSquare = std::int8_t(to);
    side ^= 1;
    key ^= keyTable.side;
    ++ply;
    keys[ply] = key;
    checks[ply] = IsAttacked(kingSquare[side], side ^ 1);
}

// Takes back the latest Make, never a null move. The side is flipped first because the hand
// methods below need the side that moved. The key comes back through the same XORs, and the
// records of the ply left behind wait to be overwritten.
void SPosition::Unmake()
{
    --ply;
    side ^= 1;
    key ^= keyTable.side;
    const Undo& u = undo[ply];
    const int to = ToOf(u.move);
    if (IsDropMove(u.move)) {
        const int type = DroppedType(u.move);
        Remove(to);
        AddToHand(side, type);
        return;
    }
    const int from = FromOf(u.move);
    const int code = Remove(to);
    // Only a move that promoted turns the piece back; one promoted earlier moves without the flag
    // and stays promoted.
    Put(PromotesMove(u.move) ? Unpromoted(code) : code, from);
    // The mover has left the square by now, so the captured piece can return with its original
    // code, promoted or not.
    if (u.captured) {
        Put(u.captured, to);
        const int type = TypeOf(Unpromoted(u.captured));
        if (type != OU) TakeFromHand(side, type);
    }
}

// Passes the turn and records an empty change. The passing side should not be in check, since the
// pass would leave its king to be taken.
void SPosition::MakeNull()
{
    undo[ply].move = NO_MOVE;
    undo[ply].captured = 0;
    changes[ply + 1].removedCount = 0;
    changes[ply + 1].addedCode = 0;
    changes[ply + 1].handCount = 0;
    side ^= 1;
    key ^= keyTable.side;
    ++ply;
    keys[ply] = key;
    // Not worked out: in a legally reached position the side that now gets the move cannot have
    // its king attacked.
    checks[ply] = false;
}

void SPosition::UnmakeNull()
{
    --ply;
    side ^= 1;
    key ^= keyTable.side;
}

// Counts the legal move sequences of the given length, to check move generation against known
// totals. At depth 1 the legal moves are counted without being made, which saves the last Make and
// Unmake.
std::uint64_t SPosition::Perft(int depth)
{
    if (depth <= 0) return 1;
    MoveList list;
    GenerateAll(list);
    std::uint64_t leaves = 0;
    for (int i = 0; i < list.size; ++i) {
        const SMove move = list.moves[i];
        if (!IsLegalMove(move)) continue;
        if (depth == 1) {
            ++leaves;
            continue;
        }
        Make(move);
        leaves += Perft(depth - 1);
        Unmake();
    }
    return leaves;
}

}  // namespace strong
