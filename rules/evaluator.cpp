/*
 * Scores a position from sente's side in two ways: CBoardEvaluator takes the sum the position
 * carries along, CPieceEvaluator recounts the material on the board and in hand. Both look first
 * for a king in hand and, finding one, return a score that depends on the ply alone; otherwise
 * their sum goes through the same clamp and hash noise. FullScore builds the carried sum from
 * nothing.
 */
#include "rules/evaluator.h"

#include "rules/score_tables.h"

namespace {

// A captured king decides the game; the quicker the win, the higher the score.
bool TerminalScore(const Position& p, int& result)
{
    // OU in sente's hand means that sente took gote's king: at ply 30 the result is 99999970, and
    // the mirror case gives -99999970.
    if (p.HandCount(SENTE_KING) > 0) {
        result = WIN_SCORE - p.Ply();
        return true;
    }
    if (p.HandCount(GOTE_KING) > 0) {
        result = p.Ply() - WIN_SCORE;
        return true;
    }
    return false;
}

// Clamps below the won-game scores and adds a fixed pseudo-random amount per position (from the
// hash's low byte) that separates equally scored moves.
int ClampAndSeparate(const Position& p, long long sum)
{
    const long long clamped = sum < -SCORE_CLAMP  ? -SCORE_CLAMP
                              : sum > SCORE_CLAMP ? SCORE_CLAMP
                                                  : sum;
    // The low byte gives -128 to 127, so a game without a captured king scores 99990127 at most.
    const int noise = int(p.Hash() & 0xFF) - 128;
    return int(clamped) + noise;
}

}  // namespace

int FullScore(const BoardCodes& codes, const HandCounts& hands)
{
    int s = 0;
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = codes[x][y];
            if (IsPieceCode(code)) s += scoreTables.squareScore[code][x][y];
        }
    for (int t = FU; t <= OU; ++t)
        s += scoreTables.handValue[t] * (hands[PieceCode(t, SENTE)] - hands[PieceCode(t, GOTE)]);
    return s;
}

int CBoardEvaluator::Evaluate(const Position& position) const
{
    int result;
    if (TerminalScore(position, result)) return result;
    return ClampAndSeparate(position, position.Score());
}

CPieceEvaluator::CPieceEvaluator()
{
    // Slots 0..9 take board types 1..10 and slots 10..15 hand types 1..6. Evaluate fills its
    // features in the same layout, so the two must change together.
    for (int t = FU; t <= RY; ++t) weights[t - 1] = scoreTables.pieceValue[t];
    for (int t = FU; t <= OU; ++t) weights[9 + t] = scoreTables.handValue[t];
}

int CPieceEvaluator::Evaluate(const Position& position) const
{
    int result;
    if (TerminalScore(position, result)) return result;
    int features[16] = {};
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = position.BoardAt(x, y);
            if (code < 2) continue;
            // Two sente pawns against one gote pawn leave 1 in slot 0.
            features[TypeOf(code) - 1] += OwnerOf(code) == SENTE ? 1 : -1;
        }
    for (int t = FU; t <= OU; ++t)
        features[9 + t] =
            position.HandCount(PieceCode(t, SENTE)) - position.HandCount(PieceCode(t, GOTE));
    long long sum = 0;
    for (int i = 0; i < 16; ++i) sum += (long long)features[i] * weights[i];
    return ClampAndSeparate(position, sum);
}

const CBoardEvaluator& BoardEvaluator()
{
    static const CBoardEvaluator instance;
    return instance;
}

const CPieceEvaluator& PieceEvaluator()
{
    static const CPieceEvaluator instance;
    return instance;
}
