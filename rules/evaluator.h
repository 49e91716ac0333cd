#pragma once

#include "rules/position.h"

// A leaf evaluator: one virtual operation, the score of a position from sente's view. Holds no
// per-game state, so one instance serves every search and every thread.
class CEvaluator {
public:
    virtual ~CEvaluator() = default;
    virtual int Evaluate(const Position& position) const = 0;
};

// Reads the score that the position keeps up to date move by move: a few field reads.
class CBoardEvaluator : public CEvaluator {
public:
    int Evaluate(const Position& position) const override;
};

// A pure material count: the board evaluation with every placement value taken as zero.
class CPieceEvaluator : public CEvaluator {
public:
    CPieceEvaluator();
    int Evaluate(const Position& position) const override;

private:
    int weights[16];  // board values of FU..RY, then hand values of FU..OU
};

// The process-wide instances, created on first use and never destroyed.
const CBoardEvaluator& BoardEvaluator();
const CPieceEvaluator& PieceEvaluator();

// A won game scores WIN_SCORE - ply (lost: ply - WIN_SCORE); every other result lies within
// +/-(SCORE_CLAMP + 128), below any won-game score.
constexpr int WIN_SCORE = 100000000;
constexpr int SCORE_CLAMP = 99990000;

// The score of a board and hands from scratch, as SetBoard stores it.
int FullScore(const BoardCodes& codes, const HandCounts& hands);
