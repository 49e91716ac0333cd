#pragma once

#include <string>
#include <vector>

#include "records/record_reader.h"

// A game as a USI position line: "position startpos moves 5e4d ...", "position sfen ... moves
// ...", or the same without "position", or an SFEN alone followed by "moves ...". The words may
// run over several lines.
ReadResult ReadUsi(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record);
// Whether the text's first word begins a USI position line.
bool StartsUsiLine(const std::string& firstLine);
