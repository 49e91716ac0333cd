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

void CPlayerSearch::SetUseNetwork(bool use)
{
    useNetwork = use;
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
