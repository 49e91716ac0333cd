#pragma once

#include <functional>
#include <vector>

#include "engine/strong/strong_position.h"
#include "tools/tune/game_records.h"

// A quiet position of a recorded game and the game's result for its side to move.
struct TrainingPosition {
    strong::SPosition position;
    double score = 0.5;
};

// The positions of the games from the given ply on where the side to move is not in check and
// no capture changes the static value (so the evaluation alone speaks for them).
std::vector<TrainingPosition> TrainingPositions(const std::vector<RecordedGame>& games,
                                                int fromPly);

// The mean squared gap between the results and the logistic of the evaluation, value / scale.
double EvaluationError(const std::vector<TrainingPosition>& positions, double scale);
// The scale that fits the current weights best.
double FitScale(const std::vector<TrainingPosition>& positions);

// Coordinate descent on every weight of strong::evalWeights (the material values of the board
// pieces too), a step up or down at a time while the error falls; progress goes to report.
void TuneWeights(const std::vector<TrainingPosition>& positions, double scale, int passes,
                 const std::function<void(int pass, double error)>& report);
