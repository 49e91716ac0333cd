#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text of a record file as the readers take it: UTF-8, one string per line.

// The file's bytes as UTF-8: UTF-8 as it stands (a byte-order mark dropped); otherwise, since
// many shogi programs write their KIF so, read as Shift_JIS (Windows code page 932) through the C
// library's converter. False with the reason when the bytes are neither.
bool DecodeRecordText(std::string_view bytes, std::string& utf8, std::string& error);
bool IsValidUtf8(std::string_view text);

// Lines split at LF, a CR before it dropped. A last line without its LF still counts.
std::vector<std::string> SplitLines(std::string_view text);

// Code points of valid UTF-8 text (DecodeRecordText's result), and back.
std::u32string CodePoints(std::string_view utf8);
std::string Utf8(std::u32string_view text);

// The text without the spaces around it, the ideographic space (U+3000) counted as one.
std::u32string_view TrimSpaces(std::u32string_view text);
constexpr bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
