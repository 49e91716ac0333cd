#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "tools/tune/game_records.h"

// One weighted term of a position's value: the weight's place in strong::EvalWeights, read as a
// flat array, and how often it counts (negative for the side not to move).
struct EvalTerm {
    int index;
    int times;
};

// A quiet position of a recorded game, as its evaluation terms, and the game's result for its
// side to move.
struct TrainingPosition {
    std::vector<EvalTerm> terms;
    double score = 0.5;
    bool senteToMove = true;
};

// The positions of the games from the given ply on where the side to move is not in check, each
// taken to the end of the captures a short capture search expects (so that the evaluation alone
// speaks for it); those that end in check are left out.
std::vector<TrainingPosition> TrainingPositions(const std::vector<RecordedGame>& games,
                                                int fromPly);

// The mean squared gap between the results and the logistic of the current evaluation,
// value / scale.
double EvaluationError(const std::vector<TrainingPosition>& positions, double scale);
// The scale that fits the current weights best.
double FitScale(const std::vector<TrainingPosition>& positions);

struct TuneSettings {
    double scale = 400;
    int epochs = 2000;
    double learningRate = 1.0;  // centipawns per step at most
    // Pulls every weight toward its starting value, so that terms seldom seen keep it.
    double regularisation = 3e-9;
};

// Fits every weight of strong::evalWeights to the training positions by gradient descent (Adam)
// on EvaluationError, starting from the current weights, and stores the rounded result there.
// report gets the training error every hundred epochs.
void TuneWeights(const std::vector<TrainingPosition>& positions, const TuneSettings& settings,
                 const std::function<void(int epoch, double error)>& report);

// Writes strong::evalWeights as the source file engine/strong/eval_weights.cpp.
void WriteWeightsSource(std::ostream& out);
