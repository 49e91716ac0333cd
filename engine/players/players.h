#pragma once

#include <memory>
#include <string>

#include "engine/players/classic_player.h"
#include "engine/players/mate_solver.h"
#include "engine/players/player.h"
#include "engine/players/player_name.h"
#include "engine/players/search_report.h"
#include "engine/players/strong_player.h"

// The player the engine program offers (the USI option Player): the strong player or the
// program's own classic one. Each keeps its own searching threads and reports to the one
// listener; the one chosen at a go answers it; "go mate" goes to the mate search, whichever
// player is chosen. The operations run on the reader thread.
class Players {
public:
    using Player = PlayerKind;
    static constexpr Player DEFAULT_PLAYER = Player::STRONG;

    explicit Players(CSearchListener& listener)
        : classic(listener), strong(listener), mate(listener)
    {
        SetUseNetwork(useNetwork);  // the strong player starts with the evaluation it offers
    }

    // Takes effect with the next go; a running search is ended first.
    void SetPlayer(Player chosen);
    // The chosen player, for what only it is asked: ponderhit, the tables set up at isready.
    CPlayer& ChosenPlayer();
    // A "go mate" to the mate search, any other go to the chosen player; the search of the other
    // is ended first.
    void Go(SearchOrder order);
    // Ends every search, answering its go.
    void Stop();
    // Ends every search; each player's next search belongs to a new game, and the chosen one's
    // tables are empty and set up before its clock runs.
    void NewGame();

    void SetHashMegabytes(int megabytes) { strong.SetHashMegabytes(megabytes); }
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

private:
    Player player = DEFAULT_PLAYER;
    bool useNetwork = true;
    std::shared_ptr<const strong::nnue::Network> network = strong::nnue::EmbeddedNetwork();
    CClassicPlayer classic;
    CStrongPlayer strong;
    MateSolver mate;
};
