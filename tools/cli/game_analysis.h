#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/game_record.h"

// The analysis of a recorded game by the strong player (its network evaluation): every position
// of the game searched, each move's value before and after it, the loss of winning chance it
// cost its mover and the mark that loss earns, and each side's summary. No input or output: the
// caller reads the record and shows the result.

struct AnalysisSettings {
    int depth = 0;         // 0: no depth limit
    double seconds = 1.0;  // per position; 0: no time limit (a depth is then needed)
    int threads = 1;
    int multiPv = 1;  // the engine's best lines kept for each position
};

// A value from sente's side: centipawns, or a won game for one side (a mate or the repetition
// rule), mateIn plies away (0 when the king is already taken or the side to move is mated).
struct GameValue {
    int centipawns = 0;
    int decided = 0;  // +1 sente wins, -1 gote wins, 0 open
    int plies = 0;    // with decided: the plies to the end, as the search saw it

    // Sente's winning chance, 0..1.
    double SenteChance() const;
};

// The marks by the winning chance a move loses for its mover, as lichess and lishogi mark them.
enum class MoveMark { NONE, INACCURACY, MISTAKE, BLUNDER };
constexpr double INACCURACY_LOSS = 0.05;
constexpr double MISTAKE_LOSS = 0.10;
constexpr double BLUNDER_LOSS = 0.15;
MoveMark MarkOfLoss(double loss);
const char* MarkName(MoveMark mark);

struct EngineLine {
    GameValue value;
    std::vector<Move> moves;
};

struct MoveAnalysis {
    Move played;
    int mover = SENTE;
    GameValue before, after;
    double loss = 0;  // the mover's winning chance before less after, never below 0
    MoveMark mark = MoveMark::NONE;
    // The engine's best lines in the position before the move (the best first); empty when the
    // game was already over there.
    std::vector<EngineLine> lines;
    bool PlayedBest() const
    {
        return !lines.empty() && !lines[0].moves.empty() && lines[0].moves[0] == played;
    }
};

struct SideSummary {
    int marks[4] = {0, 0, 0, 0};  // by MoveMark
    int moves = 0;
    double averageLoss = 0;
};

struct GameAnalysis {
    std::vector<MoveAnalysis> moves;
    GameValue start;  // the value of the first position
    SideSummary sides[2];
};

// done positions of total searched so far; called on the caller's thread after each one.
using AnalysisProgress = std::function<void(int done, int total)>;

GameAnalysis AnalyseGame(const GameRecord& record, const AnalysisSettings& settings,
                         const AnalysisProgress& progress = {});

// The marks and the summaries of moves whose values are known (AnalyseGame's last step).
void MarkMoves(GameAnalysis& analysis);
