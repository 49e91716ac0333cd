#pragma once

// The strong search's fixed numbers, in one place: how deep a line may run, the bands of the
// move ordering, and the depths and margins of every pruning, reduction and extension. Values in
// centipawns unless named otherwise, depths in plies; any change changes the bench signatures.
namespace strong {

constexpr int MAX_PLY = 96;

// Move ordering: each kind of move scores within a band of its own, and the bands come in this
// order. A quiet move's history score stays within +/-HISTORY_LIMIT, between the counter-move and
// the losing captures.
constexpr int TABLE_MOVE_SCORE = 1 << 30;
constexpr int GOOD_CAPTURE_BAND = 1 << 28;  // + victim weight * victim + exchange gain + history
constexpr int FIRST_KILLER_SCORE = 1 << 27;
constexpr int SECOND_KILLER_SCORE = FIRST_KILLER_SCORE - 1;
constexpr int COUNTER_MOVE_SCORE = 1 << 26;
constexpr int HISTORY_LIMIT = 16384;
constexpr int LOSING_CAPTURE_BAND = -(1 << 20);  // + the exchange's (negative) gain
static_assert(SECOND_KILLER_SCORE > COUNTER_MOVE_SCORE && COUNTER_MOVE_SCORE > HISTORY_LIMIT &&
              -HISTORY_LIMIT > LOSING_CAPTURE_BAND);
// Within the good captures' band: the victim's exchange value times this, and its history over
// this.
constexpr int CAPTURE_VICTIM_WEIGHT = 8;
constexpr int CAPTURE_HISTORY_DIVISOR = 8;
// What a refutation teaches the histories: depth * depth times this, at most the maximum.
constexpr int HISTORY_BONUS_PER_DEPTH_SQUARED = 16;
constexpr int HISTORY_BONUS_MAX = 4000;

// Aspiration windows: this wide on each side of the last value from this depth on, widened by
// half and the step after each miss, and open entirely past the widest.
constexpr int ASPIRATION_DEPTH = 4;
constexpr int ASPIRATION_DELTA = 30;
constexpr int ASPIRATION_STEP = 10;
constexpr int ASPIRATION_WIDEST = 1000;

// Razoring: up to this depth, a static value this far per ply below alpha.
constexpr int RAZOR_DEPTH = 2;
constexpr int RAZOR_MARGIN = 250;
// Reverse futility pruning: up to this depth, a static value this far per ply above beta (less
// where the static value has risen since the side's previous move).
constexpr int REVERSE_FUTILITY_DEPTH = 4;
constexpr int REVERSE_FUTILITY_MARGIN = 100;
constexpr int REVERSE_FUTILITY_IMPROVING = 20;
// Null-move pruning from this depth: the pass is searched this much shallower, plus a ply for
// every quarter of the depth and for every step the static value stands above beta (at most two).
constexpr int NULL_MOVE_DEPTH = 3;
constexpr int NULL_MOVE_REDUCTION = 3;
constexpr int NULL_MOVE_DEPTH_DIVISOR = 4;
constexpr int NULL_MOVE_EVAL_STEP = 200;
constexpr int NULL_MOVE_MAX_EVAL_REDUCTION = 2;
// ProbCut from this depth: a capture must hold this far above beta in a search this much
// shallower; an entry or a result stands for a search this much shallower than the node.
constexpr int PROBCUT_DEPTH = 5;
constexpr int PROBCUT_MARGIN = 200;
constexpr int PROBCUT_REDUCTION = 4;
constexpr int PROBCUT_TABLE_REDUCTION = 3;
// Internal iterative deepening from this depth, searching this much shallower.
constexpr int IID_DEPTH = 5;
constexpr int IID_REDUCTION = 3;

// Late-move pruning up to this depth: the quiet moves past base + factor * depth * depth, with
// more kept where the static value has risen.
constexpr int LATE_MOVE_PRUNING_DEPTH = 6;
constexpr int LATE_MOVE_BASE = 4;
constexpr int LATE_MOVE_FACTOR = 2;
constexpr int LATE_MOVE_IMPROVING_BASE = 6;
constexpr int LATE_MOVE_IMPROVING_FACTOR = 3;
// Futility pruning of quiet moves up to this depth: the static value, the margin and so much a
// ply stay below alpha.
constexpr int FUTILITY_DEPTH = 4;
constexpr int FUTILITY_MARGIN = 100;
constexpr int FUTILITY_PER_DEPTH = 120;
// History pruning up to this depth: quiet moves whose history is below minus this per ply.
constexpr int HISTORY_PRUNING_DEPTH = 3;
constexpr int HISTORY_PRUNING_PER_DEPTH = 3000;
// Exchange pruning up to this depth: quiet moves and losing captures that lose more than so much
// a ply. The exchange of a check is worked out in full only deeper than this.
constexpr int EXCHANGE_PRUNING_DEPTH = 4;
constexpr int EXCHANGE_QUIET_MARGIN = 50;
constexpr int EXCHANGE_CAPTURE_MARGIN = 120;

// Extensions stop where a line has run this many times the depth plus this many plies.
constexpr int EXTENSION_PLY_FACTOR = 2;
constexpr int EXTENSION_PLY_OFFSET = 8;
// Singular extension from this depth, with a table entry at most this much shallower: the other
// moves are searched to half the depth, under the table's value less this margin per ply.
constexpr int SINGULAR_DEPTH = 6;
constexpr int SINGULAR_TABLE_REDUCTION = 3;
constexpr int SINGULAR_MARGIN_PER_DEPTH = 2;

// Late-move reduction from this depth, for the quiet moves from this one on: the table's
// reduction, one ply more off the principal variation, where not improving and at an expected
// cut node; killers and the counter-move this much less, others by their history in steps of
// this, at most this many plies either way.
constexpr int LMR_DEPTH = 3;
constexpr int LMR_FIRST_MOVE = 3;
constexpr int LMR_KILLER_RELIEF = 2;
constexpr int LMR_HISTORY_STEP = 6000;
constexpr int LMR_HISTORY_MAX = 2;
// The reduction table: base + log(depth) * log(move number) / divisor.
constexpr double LMR_BASE = 0.8;
constexpr double LMR_DIVISOR = 2.0;

}  // namespace strong
