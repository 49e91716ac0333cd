#pragma once

#include <string>
#include <vector>

#include "records/record_reader.h"

// CSA records: the window's (a version line, the name lines, a move and a time line per move,
// "' 待った" for a take-back of two plies) and the standard form with a start position (PI, or
// the rows P1..P5 with the hands in P+ and P-), statements split by commas as well as by lines.
ReadResult ReadCsa(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record);

// The two-letter CSA name of a piece type ("FU" .. "RY"), and the type of such a name (NO_PIECE
// for none).
const char* CsaPieceName(int type);
int CsaPieceType(const std::string& name);
