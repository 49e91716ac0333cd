#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/position.h"
#include "tools/match/game.h"
#include "tools/usi_client/usi_process.h"

// Checks one "info depth" line of hadrik-usi against the position it speaks of: depth, seldepth,
// time, nodes and nps in this order, then the line's rank with MultiPV, a score when a pv is given, and a pv that is a line of legal
// moves from the position. Empty when sound, else what is wrong.
std::string CheckInfoLine(const std::string& line, const Position& position);

// Checks a bestmove line for the position: "bestmove resign" only when the side to move has lost;
// otherwise a legal move that does not leave the mover's king to be taken, and a ponder move, if
// any, that is such a move after it. Empty when sound, else what is wrong.
std::string CheckBestMove(const std::string& line, const Position& position);

// What a GUI or match tool allows an engine past its clock for the pipes and a busy machine: a
// test may run while other work takes the CPU, so an answer late by less than this is on time.
constexpr std::int64_t LATENCY_ALLOWANCE_MS = 1000;

// The clock of both sides: main time, then byoyomi per move, or a Fischer increment added after
// each move.
struct Clocks {
    std::int64_t mainMs = 0;
    std::int64_t byoyomiMs = 0;
    std::int64_t incrementMs = 0;
};

struct Player {
    std::string name;
    std::string path;
    std::vector<std::string> setup;  // sent after usiok, before isready
    bool ponder = false;  // goes on with "go ponder" after each bestmove that names a reply
    bool ours = false;    // hadrik-usi: its info lines, bestmoves and clock are checked
};

// Plays one game from the start position between two engine processes through the match tool's
// referee: every move is checked legal, and for our engine every info line, every bestmove and
// the clock within LATENCY_ALLOWANCE_MS. The game stops at maxPlies; no read waits past the watchdog.
GameRecord PlayGame(const Player& sente, const Player& gote, const Clocks& clocks, int maxPlies,
                    Milliseconds watchdog);

// Starts the program and runs the handshake up to usiok, asserting each step.
void StartEngine(UsiProcess& engine, const std::string& path);
