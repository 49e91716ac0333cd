/*
 * Builds the text of a root move from tables indexed by file, rank and piece type. Indexed checks
 * the range of each lookup, so a number outside its table drops just that part of the text.
 */
#include "ui/panels/move_notation.h"

namespace {

const char16_t* const FILE_TEXTS[BOARD_SIZE] = {u"１", u"２", u"３", u"４", u"５"};
const char16_t* const RANK_TEXTS[BOARD_SIZE] = {u"一", u"二", u"三", u"四", u"五"};
const char16_t* const PIECE_NAMES[PIECE_TYPES] = {
    u"", u"歩", u"銀", u"角", u"飛", u"金", u"王", u"と", u"成銀", u"馬", u"龍",
};

QString Indexed(const char16_t* const* texts, int count, int index)
{
    return index >= 0 && index < count ? QString::fromUtf16(texts[index]) : QString();
}

}  // namespace

QString MoveNotation(Move move, const Position& root)
{
    // The origin square is read only after IsOnBoard has accepted it, because a move may carry
    // coordinates off the board.
    int type = NO_PIECE;
    if (move.IsDrop())
        type = move.DropType();
    else if (IsOnBoard(move.fromX, move.fromY))
        type = TypeOf(root.BoardAt(move.fromX, move.fromY));

    const QString mark = root.SideToMove() == SENTE ? QStringLiteral("▲") : QStringLiteral("△");
    return mark + Indexed(FILE_TEXTS, BOARD_SIZE, move.toX) +
           Indexed(RANK_TEXTS, BOARD_SIZE, move.ToRank()) +
           Indexed(PIECE_NAMES, PIECE_TYPES, type) +
           QString::asprintf("(%d%d%d%d%d)", int(move.fromX), int(move.fromY), int(move.toX),
                             move.ToRank(), move.Promotes() ? 1 : 0);
}
