#pragma once

#include <memory>
#include <string>

#include "tools/common/player_name.h"
#include "tools/usi/mate_usi_search.h"
#include "tools/usi/strong_usi_search.h"
#include "tools/usi/usi_search.h"

// The player the engine program offers (the USI option Player): the strong player or the
// program's own classic one. Each keeps its own searching threads; the one chosen at a go
// answers it; "go mate" goes to the mate search, whichever player is chosen. The operations run
// on the reader thread.
class CPlayerSearch {
public:
    using Player = PlayerKind;
    static constexpr Player DEFAULT_PLAYER = Player::STRONG;

    explicit CPlayerSearch(CUsiOutput& output) : classic(output), strong(output), mate(output) {}

    // Takes effect with the next go; a running search is ended first.
    void SetPlayer(Player chosen);
    Player Chosen() const { return player; }
    void SetHashMegabytes(int megabytes) { strong.SetHashMegabytes(megabytes); }
    // Ends any search and empties the strong player's tables.
    void NewGame()
    {
        Stop();
        strong.NewGame();
    }
    // The strong player's; the classic player searches on one thread.
    void SetThreads(int count) { strong.SetThreads(count); }
    int Threads() const { return strong.Threads(); }
    void SetMultiPv(int count) { strong.SetMultiPv(count); }
    // The strong player's evaluation, from the next search: the network (the one the program
    // carries, or the last file loaded) or the fitted terms.
    void SetUseNetwork(bool use);
    bool UsesNetwork() const { return useNetwork; }
    // Loads a network file, BUILT_IN_NETWORK for the carried one; on a fault false with the
    // reason, and the network in use stays.
    bool LoadNetwork(const std::string& path, std::string& error);
    static constexpr const char* BUILT_IN_NETWORK = strong::nnue::BUILT_IN_NETWORK;

    void Go(SearchOrder order);
    bool PonderHit() { return player == Player::STRONG ? strong.PonderHit() : classic.PonderHit(); }
    void Stop();
    bool IsPondering() const
    {
        return player == Player::STRONG ? strong.IsPondering() : classic.IsPondering();
    }
    void WarmUp();

private:
    Player player = DEFAULT_PLAYER;
    bool useNetwork = false;
    std::shared_ptr<const strong::nnue::Network> network = strong::nnue::EmbeddedNetwork();
    CUsiSearch classic;
    CStrongUsiSearch strong;
    CMateUsiSearch mate;
};
