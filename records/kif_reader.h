#pragma once

#include <string>
#include <vector>

#include "records/record_reader.h"

// KIF records as players share them: header lines "key：value" (手合割：5五将棋 and its other
// spellings, 先手, 後手, ...), a board diagram with the hands for a set-up position, numbered
// moves such as "１ ５四歩(55)", "同　銀(35)", "２三角成(44)", "３二金打" with their times, comment
// lines "*..." and "#...", and the word that ended the game. Variations after the main line are
// left out.
ReadResult ReadKif(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record);
