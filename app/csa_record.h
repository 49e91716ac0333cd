#pragma once

#include <string>

#include "rules/position.h"

// The lines of the CSA game record: a version line, the two name lines, then a move line and a
// time line per move, and a comment for every take-back.
constexpr const char* CSA_VERSION_LINE = "V2.1-55";
constexpr const char* CSA_TAKE_BACK_LINE = "' 待った";
constexpr const char* COMPUTER_NAME = "Hadrik";

// "N+" or "N+Hadrik" for sente, "N-" or "N-Hadrik" for gote.
std::string CsaNameLine(int side, bool computer);
// The move just made, read against the position after it: "+5453FU", "-0033GI", "+2211NG". The
// piece named is the one standing on the destination now (promoted, dropped or capturing).
std::string CsaMoveLine(Move move, const Position& after);
// "T3": the whole seconds charged for the move.
std::string CsaTimeLine(int chargedSeconds);
