/*
 * Sends each order to one of three searches held side by side: mate orders to the mate search, the
 * rest to the chosen player. Changing the player ends all three first, so an ordinary go has just
 * the mate search to stop here.
 */
#include "tools/usi/player_search.h"

void CPlayerSearch::SetPlayer(Player chosen)
{
    if (chosen == player) return;
    Stop();
    player = chosen;
}

CSearchPlayer& CPlayerSearch::ChosenPlayer()
{
    if (player == Player::STRONG) return strong;
    return classic;
}

void CPlayerSearch::Go(SearchOrder order)
{
    if (order.go.mate) {
        Stop();
        mate.Go(std::move(order.game), order.go.mateMs);
        return;
    }
    mate.Stop();
    ChosenPlayer().Go(std::move(order));
}

void CPlayerSearch::Stop()
{
    classic.Stop();
    strong.Stop();
    mate.Stop();
}

void CPlayerSearch::NewGame()
{
    mate.Stop();
    classic.NewGame();
    strong.NewGame();
    ChosenPlayer().WarmUp();
}

void CPlayerSearch::SetUseNetwork(bool use)
{
    useNetwork = use;
    // A network loaded while the option is off is kept in network until the option is turned on.
    strong.SetNetwork(useNetwork ? network : nullptr);
}

bool CPlayerSearch::LoadNetwork(const std::string& path, std::string& error)
{
    auto loaded = strong::nnue::NamedNetwork(path.empty() ? BUILT_IN_NETWORK : path, error);
    if (!loaded) return false;
    network = std::move(loaded);
    SetUseNetwork(useNetwork);
    return true;
}
