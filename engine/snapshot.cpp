#include <algorithm>

#include "engine/alpha_beta_bot.h"
#include "engine/transposition.h"
#include "platform/clock.h"

// Called on the controller's thread while a search may be running: two short copies under the
// player's locks (never both held), the rest read from relaxed atomics.
void CAlphaBetaBot::TakeSnapshot(SearchSnapshot& s) const
{
    {
        std::lock_guard<std::mutex> lock(currentLock);
        if (!hasRoot) return;  // no search has started yet: the record stays as it is
        s.depth = iterationDepth;
        s.rootPosition = rootPosition;
        s.currentPosition = currentPosition;
    }
    {
        std::lock_guard<std::mutex> lock(treeLock);
        s.tree = searchTree;
    }
    s.evalCount = evalCount;
    s.currentMove = currentMove;
    s.bestMove = bestMove;
    s.staticValue = evaluator ? evaluator->Evaluate(s.rootPosition) * s.rootPosition.SideSign() : 0;
    s.bestValue = bestValue;
    s.evalsPerMs = EvalsPerMs(s.evalCount, ElapsedMilliseconds(startTime, MillisecondClock()));

    for (int k = 0; k < SNAPSHOT_TABLE_CELLS; ++k) {
        const HashEntry& e = hashTable[k];
        if (e.key == 0) {
            s.hashMap[k] = 0;
            continue;
        }
        const int age = std::max(0, s.depth - int(e.depth));
        s.hashMap[k] = std::uint8_t(0x80 | (age & 7) << 4 | (e.bound + 1));
    }
    for (int k = 0; k < SNAPSHOT_TABLE_CELLS; ++k) {
        const QuiescenceEntry& e = quiescenceTable[k];
        s.quiescenceMap[k] = e.key == 0 ? 0 : std::uint8_t(0x80 | (e.bound + 1));
    }
}
