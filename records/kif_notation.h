#pragma once

#include <string>
#include <string_view>

// The words of KIF records: squares in full-width digits and kanji numerals (５四), pieces in
// kanji, the words that end a game.

// "１".."５" for a file digit and "一".."五" for a rank digit, 1..5.
std::u32string FileDigit(int digit);
std::u32string RankNumeral(int digit);
// The value 1..9 of a digit as KIF writes files (full-width or ASCII) or of a kanji numeral
// (一..九) as it writes ranks and counts; -1 for any other character.
int DigitOf(char32_t c);
int NumeralOf(char32_t c);

// A piece type's name in moves ("歩", "成銀", "龍") and on a board diagram (one character: "全"
// for the promoted silver).
std::u32string MovePieceName(int type);
char32_t DiagramPiece(int type);
// The piece type whose name text begins with, and how many characters the name takes; NO_PIECE
// (0) when none does. Both spellings are read: 玉 and 王, 龍 and 竜, 成銀 and 全.
int PieceAtStart(std::u32string_view text, std::size_t& length);

// The end word text begins with (投了, 中断, 詰み, ...), or empty.
std::u32string_view EndWordAtStart(std::u32string_view text);
