#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/position.h"

using Milliseconds = std::chrono::milliseconds;

// The time control of both sides: a fixed time per move, or main time followed by byoyomi per
// move, or main time with a Fischer increment added after each move.
struct TimeControl {
    std::int64_t moveTimeMs = 0;  // when set, every go is "go movetime" and the clocks are unused
    std::int64_t mainMs = 0;
    std::int64_t byoyomiMs = 0;
    std::int64_t incrementMs = 0;
};

// Looks at an engine's answer to one go: the lines before its bestmove, the bestmove line and the
// position it was asked about. An error it returns is recorded as a fault of the game; it does
// not decide the game.
using AnswerCheck = std::function<std::string(const std::vector<std::string>& lines,
                                              const std::string& bestmove, const Position&)>;

// One USI engine as a game starts it afresh.
struct EngineSpec {
    std::string name;
    std::vector<std::string> command;  // the program and its arguments
    std::vector<std::string> setup;    // lines sent after usiok, before isready ("setoption ...")
    bool ponder = false;  // goes on with "go ponder" after each bestmove that names a reply
    std::int64_t timeMarginMs = 0;  // time past its clock it may use before it loses on time
    AnswerCheck check;              // optional
};

enum class Outcome { SENTE_WINS, GOTE_WINS, DRAW };

struct GameRecord {
    std::vector<std::string> opening;  // moves given to both engines before the game
    std::vector<std::string> moves;    // the moves the engines played
    Outcome outcome = Outcome::DRAW;
    // How the game ended: "gote mated", "sente resigned", "gote lost on time", "sente crashed",
    // "sente played an illegal move", "fourfold repetition", "perpetual check by gote",
    // "move cap", or "not started" (an engine did not start; outcome DRAW).
    std::string end;
    std::string
        failure;  // the first fault of any kind, with its details; empty when the game was sound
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
// go with exactly one bestmove and quit cleanly at the end, or the fault is recorded.
GameRecord PlayGame(const EngineSpec& sente, const EngineSpec& gote, const GameSettings& settings);

std::string Describe(const GameRecord& record);
