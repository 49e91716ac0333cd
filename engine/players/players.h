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

    explicit Players(CSearchListener& listener)
        : classic(listener), strong(listener), mate(listener)
    {
    }

    // Takes effect with the next go; a running search is ended first.
    void SetPlayer(Player chosen);
    // The chosen player, for what only it is asked: ponderhit, the tables set up at isready.
    CPlayer& ChosenPlayer();
    // A "go mate" to the mate search, any other go to the player its settings choose; the search
    // of the other is ended first.
    void Go(SearchOrder order);
    // Ends every search, answering its go.
    void Stop();
    // Ends every search; each player's next search belongs to a new game, and the chosen one's
    // tables are empty and set up before its clock runs.
    void NewGame();
    // What the settings ask of the system, taken by the player that needs it (the strong one:
    // the classic player's tables have a fixed size, and it searches on one thread).
    bool Configure(const PlayerSettings& settings, std::string& error)
    {
        return strong.Configure(settings, error);
    }

private:
    Player player = PlayerSettings().player;
    CClassicPlayer classic;
    CStrongPlayer strong;
    MateSolver mate;
};
