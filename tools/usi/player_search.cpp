#include "tools/usi/player_search.h"

void CPlayerSearch::SetPlayer(Player chosen)
{
    if (chosen == player) return;
    Stop();
    player = chosen;
}

void CPlayerSearch::Go(SearchOrder order)
{
    if (order.go.mate) {
        Stop();
        mate.Go(std::move(order.game), order.go.mateMs);
        return;
    }
    mate.Stop();
    if (player == Player::STRONG)
        strong.Go(std::move(order));
    else
        classic.Go(std::move(order));
}

void CPlayerSearch::Stop()
{
    classic.Stop();
    strong.Stop();
    mate.Stop();
}

void CPlayerSearch::WarmUp()
{
    if (player == Player::CLASSIC)
        classic.WarmUp();
    else
        strong.WarmUp();
}
