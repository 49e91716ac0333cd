#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/match/game.h"
#include "tools/match/match_stats.h"
#include "tools/match/openings.h"

// A match of two engines: game 2k plays opening k (taken round the list) with the first engine as
// sente, game 2k + 1 the same opening with the colours swapped. Up to concurrency games run at
// once, each on its own thread with its own two engine processes.
struct MatchSettings {
    EngineSpec engines[2];
    std::vector<Opening> openings;
    GameSettings game;  // time control, move cap and watchdog; the opening is set per game
    int games = 2;
    int concurrency = 1;
    std::optional<SprtSettings> sprt;  // stops the match once the test decides
};

struct MatchResult {
    Tally tally;        // from the first engine's point of view
    PairCounter pairs;  // the same games by opening pairs
    int played = 0;     // games finished, in the order they finished
    int senteWins = 0, goteWins = 0;
    std::vector<std::pair<std::string, int>> ends;  // how the games ended, with counts
    // An engine that could not be started, or a record that could not be written: the match
    // stopped.
    std::string error;
    bool recordFailed = false;  // the error is the record's
};

// The match's time control, with any engine's own time per move: "movetime 200 ms (NAME 400 ms)".
std::string MatchTimeText(const MatchSettings& settings);

// Plays the match, writing a line per finished game to progress and, when record is given, each
// game in the record file's form; a write to record that fails stops the match with the error.
MatchResult RunMatch(const MatchSettings& settings, std::ostream& progress, std::ostream* record);

// The closing figures: W/D/L, the opening pairs' results, score, Elo with its margin, the SPRT
// state when asked for, and how the games ended.
void PrintSummary(const MatchSettings& settings, const MatchResult& result, std::ostream& out);
