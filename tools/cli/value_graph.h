#pragma once

#include <string>

#include "records/game_record.h"
#include "tools/cli/game_analysis.h"

// The value graph of an analysed game as an SVG picture: sente's winning chance after every move
// (one point per move on one line, the start before them), the area below it sente's and above
// it gote's, the marked moves as coloured dots, the move numbers along the bottom and a legend
// with each side's marks.
std::string ValueGraphSvg(const GameRecord& record, const GameAnalysis& analysis);
