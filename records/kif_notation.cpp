/*
 * Holds the vocabulary of KIF as tables and looks words up in both directions. Going from a value
 * to text is plain indexing, so callers must pass a digit or piece type inside the table. Going
 * from text to a value tests the front of the given view, and a failed lookup gives -1, NO_PIECE
 * or an empty view.
 */
#include "records/kif_notation.h"

#include "rules/move.h"

namespace {

constexpr std::u32string_view FULL_WIDTH_DIGITS = U"０１２３４５６７８９";
constexpr std::u32string_view NUMERALS = U"〇一二三四五六七八九";

struct PieceName {
    std::u32string_view name;
    int type;
};
// The longer names first, so that 成銀 is not read as 成 and so on.
constexpr PieceName PIECE_NAMES[] = {
    {U"成銀", NG}, {U"歩", FU}, {U"銀", GI}, {U"角", KA}, {U"飛", HI}, {U"金", KI}, {U"玉", OU},
    {U"王", OU},   {U"と", TO}, {U"全", NG}, {U"馬", UM}, {U"龍", RY}, {U"竜", RY},
};
// Indexed by piece type, as is the table below, so both must follow the order of the type
// constants.
constexpr std::u32string_view MOVE_NAMES[PIECE_TYPES] = {U"",   U"歩", U"銀",   U"角", U"飛", U"金",
                                                         U"玉", U"と", U"成銀", U"馬", U"龍"};
constexpr char32_t DIAGRAM_PIECES[PIECE_TYPES] = {U'・', U'歩', U'銀', U'角', U'飛', U'金',
                                                  U'玉', U'と', U'全', U'馬', U'龍'};

constexpr std::u32string_view END_WORDS[] = {
    U"投了",     U"中断",     U"詰み",     U"千日手", U"持将棋", U"切れ負け", U"時間切れ",
    U"反則勝ち", U"反則負け", U"入玉勝ち", U"不戦勝", U"不戦敗", U"不詰",     U"引き分け",
};

}  // namespace

std::u32string FileDigit(int digit) { return std::u32string(1, FULL_WIDTH_DIGITS[digit]); }
std::u32string RankNumeral(int digit) { return std::u32string(1, NUMERALS[digit]); }

int DigitOf(char32_t c)
{
    if (c >= U'1' && c <= U'9') return int(c - U'0');
    const std::size_t i = FULL_WIDTH_DIGITS.find(c);
    // The place in the table is the value, so ５ gives 5; place 0 is the zero, which counts as no
    // digit.
    return i != std::u32string_view::npos && i > 0 ? int(i) : -1;
}

int NumeralOf(char32_t c)
{
    const std::size_t i = NUMERALS.find(c);
    return i != std::u32string_view::npos && i > 0 ? int(i) : -1;
}

std::u32string MovePieceName(int type) { return std::u32string(MOVE_NAMES[type]); }
char32_t DiagramPiece(int type) { return DIAGRAM_PIECES[type]; }

int PieceAtStart(std::u32string_view text, std::size_t& length)
{
    for (const PieceName& p : PIECE_NAMES)
        if (text.substr(0, p.name.size()) == p.name) {
            length = p.name.size();
            return p.type;
        }
    // With no match the length is 0, so a caller that adds it stays where it was.
    length = 0;
    return NO_PIECE;
}

std::u32string_view EndWordAtStart(std::u32string_view text)
{
    for (const std::u32string_view word : END_WORDS)
        if (text.substr(0, word.size()) == word) return word;
    return {};
}
