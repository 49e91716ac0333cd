/*
 * Scores a position by keeping a first-layer accumulator for each side's view and carrying it
 * along the line of play. Evaluate fetches the mover's view and the opponent's from the
 * AccumulatorStack, runs both through the later layers and scales the output. The stack updates
 * from an earlier ply where it can and otherwise calls RefreshAccumulator, so both ways must
 * switch on the same inputs.
 */
#include "engine/strong/nnue/eval.h"

#include <algorithm>
#include <cstring>

#include "engine/strong/nnue/layers.h"
#include "engine/strong/nnue/targets.h"
#include "engine/strong/strong_eval.h"

namespace strong::nnue {

namespace {

// Plain loops over fixed sizes that compilers turn into vector instructions of the target.
void AddWeights(const Network& network, int input, Accumulator& acc)
{
    const std::int16_t* w = &network.ftWeights[std::size_t(input) * HIDDEN];
    // Narrowing back to 16 bits loses nothing for a network ParseNetwork accepted, since its
    // column sums stay within 32767.
    for (int i = 0; i < HIDDEN; ++i) acc.values[i] = std::int16_t(acc.values[i] + w[i]);
}

void SubtractWeights(const Network& network, int input, Accumulator& acc)
{
    const std::int16_t* w = &network.ftWeights[std::size_t(input) * HIDDEN];
    for (int i = 0; i < HIDDEN; ++i) acc.values[i] = std::int16_t(acc.values[i] - w[i]);
}

// Applies one move's change to a view whose king did not move.
HADRIK_NETWORK_TARGETS void ApplyChange(const Network& network, const BoardChange& change, int view,
                                        int king, Accumulator& acc)
{
    for (int i = 0; i < change.removedCount; ++i)
        SubtractWeights(
            network,
            InputOf(view, king, BoardFeature(view, change.removedCode[i], change.removedSquare[i])),
            acc);
    if (change.addedCode)
        AddWeights(network,
                   InputOf(view, king, BoardFeature(view, change.addedCode, change.addedSquare)),
                   acc);
    // Hand inputs are cumulative, so gaining a second pawn adds the input for count 2 and leaves
    // the one for count 1 on. To match a full refresh, handCount must be the larger of the counts
    // before and after the move.
    if (change.handCount >= 1 && change.handCount <= HAND_MAX_COUNT) {
        const int input = InputOf(
            view, king, HandFeature(view, change.handOwner, change.handType, change.handCount));
        if (change.handAdded)
            AddWeights(network, input, acc);
        else
            SubtractWeights(network, input, acc);
    }
}

bool MovesKing(const BoardChange& change, int view)
{
    // The king's square offsets every input index by a multiple of FEATURES_PER_KING, so a king
    // move replaces all of the view's inputs at once.
    return change.addedCode == PieceCode(OU, view);
}

}  // namespace

HADRIK_NETWORK_TARGETS void RefreshAccumulator(const Network& network, const SPosition& position,
                                               int view, Accumulator& out)
{
    std::memcpy(out.values, network.ftBias.data(), sizeof out.values);
    const int king = position.KingSquare(view);
    for (Bitboard pieces = position.Occupied(); pieces;) {
        const int square = PopLowest(pieces);
        // BoardFeature gives either king kind 18, so the view's own king would be counted as the
        // enemy's.
        if (square == king) continue;
        AddWeights(network,
                   InputOf(view, king, BoardFeature(view, position.PieceAt(square), square)), out);
    }
    for (int owner = 0; owner < 2; ++owner)
        for (int type = FU; type <= KI; ++type)
            for (int count = 1; count <= std::min(position.InHand(owner, type), HAND_MAX_COUNT);
                 ++count)
                AddWeights(network, InputOf(view, king, HandFeature(view, owner, type, count)),
                           out);
}

void AccumulatorStack::Clear()
{
    // The keys identify positions, not networks, so values from the previous network would still
    // look current.
    for (Entry& e : entries) e.known[0] = e.known[1] = false;
}

const Accumulator& AccumulatorStack::Current(const Network& network, const SPosition& position,
                                             int view)
{
    // Sized once and not resized later, so the reference Evaluate holds for one view survives the
    // call for the other.
    if (entries.empty()) entries.assign(MAX_GAME_PLIES + 1, Entry{});
    const int ply = position.GamePly();
    const auto isKnown = [&](int index) {
        return entries[index].known[view] && entries[index].key[view] == position.KeyAt(index);
    };
    Entry& current = entries[ply];
    if (isKnown(ply)) return current.views[view];
    // The nearest earlier accumulator of the line the king of the view has not left since.
    int from = ply;
    // With ply 7 known and no king move since, ply 10 is rebuilt through 8, 9 and 10; a king move
    // at 9 stops the walk there, unknown, and forces a refresh.
    while (from > 0 && !MovesKing(position.ChangeAt(from), view)) {
        --from;
        if (isKnown(from)) break;
    }
    const int king = position.KingSquare(view);
    if (from < ply && isKnown(from)) {
        for (int index = from + 1; index <= ply; ++index) {
            Entry& next = entries[index];
            next.views[view] = entries[index - 1].views[view];
            ApplyChange(network, position.ChangeAt(index), view, king, next.views[view]);
            next.key[view] = position.KeyAt(index);
            next.known[view] = true;
        }
    } else {
        RefreshAccumulator(network, position, view, current.views[view]);
        current.key[view] = position.KeyAt(ply);
        current.known[view] = true;
    }
    return current.views[view];
}

std::int32_t Propagate(const Network& network, const Accumulator& toMove, const Accumulator& other)
{
    static const LayerPath fastest = FastestLayerPath();
    return PropagateOn(fastest, network, toMove, other);
}

int Evaluate(const Network& network, AccumulatorStack& stack, const SPosition& position)
{
    const int side = position.Side();
    const Accumulator& toMove = stack.Current(network, position, side);
    const Accumulator& other = stack.Current(network, position, side ^ 1);
    const std::int64_t out = Propagate(network, toMove, other);
    // With a valueScale of 600, an output of 65024 gives 65024 * 600 / 130048 = 300; the product
    // needs 64 bits.
    const std::int64_t value = out * network.valueScale / (ACTIVATION_ONE * OUTPUT_WEIGHT_SCALE);
    return int(std::clamp<std::int64_t>(value, -MATE_BOUND + 1, MATE_BOUND - 1));
}

}  // namespace strong::nnue
