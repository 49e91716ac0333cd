/*
 * Routes each go to the mate search or the chosen player, ending the other's search first so that
 * two never run together.
 */
#include "engine/players/players.h"

void Players::SetPlayer(Player chosen)
{
    if (chosen == player) return;
    Stop();
    player = chosen;
}

CPlayer& Players::ChosenPlayer()
{
    if (player == Player::STRONG) return strong;
    return classic;
}

void Players::Go(SearchOrder order)
{
    if (order.go.mate) {
        Stop();
        mate.Go(std::move(order.game), order.go.mateMs);
        return;
    }
    mate.Stop();
    // Must come before the move below, which gives the order's settings away.
    SetPlayer(order.settings.player);
    ChosenPlayer().Go(std::move(order));
}

void Players::Stop()
{
    classic.Stop();
    strong.Stop();
    mate.Stop();
}

void Players::NewGame()
{
    mate.Stop();
    classic.NewGame();
    strong.NewGame();
    ChosenPlayer().WarmUp();
}
