#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/match/engine_seat.h"
#include "tools/match/match_clock.h"
#include "tools/match/game_end.h"

// What a game leaves: its moves, its result, and what the referee saw of the engines.
struct GameRecord {
    std::vector<std::string> opening;  // moves given to both engines before the game
    std::vector<std::string> moves;    // the moves the engines played
    Outcome outcome = Outcome::DRAW;
    GameEnd end = GameEnd::NOT_STARTED;
    // The first fault of any kind, with its details; empty when the game was sound.
    std::string failure;
    std::int64_t leastTimeLeftMs[2] = {-1, -1};  // the closest each side came to losing on time
    int ponderHits = 0, ponderMisses = 0;
};

struct GameSettings {
    std::vector<std::string> opening;  // legal moves from the start position
    TimeControl time;
    int maxPlies = 0;  // moves played after the opening before the game is a draw; 0: none
    Milliseconds watchdog{600000};  // no read waits past this from the game's start
};

// Plays one game between two engine processes started for it, refereed move by move by the rules
// core: an illegal move, a crash, no answer in time or a time loss loses; a mate or a resignation
// ends the game, and so does minishogi's fourfold repetition rule. Each engine must answer every
// go with exactly one bestmove and quit cleanly at the end, or the fault is recorded. An engine
// that cannot be started, or an illegal opening, gives a game that has not started (a draw that
// is no result).
GameRecord PlayGame(const EngineSpec& sente, const EngineSpec& gote, const GameSettings& settings);

// How the game ended, as the match prints it: "gote mated", "move cap", ...
std::string EndText(const GameRecord& record);
std::string Describe(const GameRecord& record);
