#pragma once

#include <string>

#include "records/game_record.h"
#include "tools/cli/game_analysis.h"

// What a person reads of a game's analysis: a table, one row per move, with each side's summary
// below it; and the game's record with the analysis as comments on its moves, for KIF.

// "+123" and "-45" in centipawns from sente's side, "+M5" when sente mates in 5 plies (or wins
// by the repetition rule so far ahead), "-M0" when gote has won already.
std::string ValueText(const GameValue& value);
// "62%": sente's winning chance.
std::string ChanceText(double chance);

std::string AnalysisTable(const GameRecord& record, const GameAnalysis& analysis);
// The record with, after every move, its values and winning chances, its mark, and the engine's
// lines where it would have played another move; the summary before the first move.
GameRecord AnnotatedRecord(const GameRecord& record, const GameAnalysis& analysis,
                           const std::string& settingsText);
