#include "tools/match/search_balance.h"

#include <cstdlib>
#include <vector>

#include "engine/strong/nnue/network.h"
#include "engine/strong/strong_bot.h"

namespace {

// Enough for a search of an opening to depth 10 or so; a small table empties quickly.
constexpr int TABLE_MEGABYTES = 4;

}  // namespace

SearchBalance::SearchBalance(int depth, int marginCentipawns)
    : bot(std::make_unique<CStrongBot>()), margin(marginCentipawns)
{
    bot->SetHashMegabytes(TABLE_MEGABYTES);
    bot->SetMaxDepth(depth);
    bot->SetTimeLimit(1e6);  // the depth alone ends the search
    bot->SetNetwork(strong::nnue::EmbeddedNetwork());
}

SearchBalance::~SearchBalance() = default;

bool SearchBalance::IsBalanced(const Position& position)
{
    bot->NewGame();
    Move move = Move::NoMove();
    // A mated side has no move: no balance.
    if (!bot->Think(std::vector<Position>{position}, move) || move.IsNone()) return false;
    return std::abs(bot->LastValue()) <= margin;
}
