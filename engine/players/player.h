#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/alpha_beta_bot.h"
#include "engine/players/go_command.h"
#include "engine/players/player_settings.h"
#include "rules/position.h"

// The most moves a game handed to a player may hold. Each position of the game keeps its whole
// history, so the game list grows with the square of its length.
constexpr std::size_t MAX_GAME_MOVES = 2048;

// One "go": the game to search and the limits it came with.
struct SearchOrder {
    std::vector<Position> game;  // every position from the set-up through the one to move in
    GoCommand go;
    int depth = DEFAULT_SEARCH_DEPTH;  // deepest iteration, 1..MAX_SEARCH_DEPTH
    int gamePly = 0;             // the game's ply of the last position, for the thinking budget
    bool namePonderMove = true;  // whether the answer names the reply expected (USI_Ponder)
    // The options as they stood at the go: the search reads this copy alone.
    PlayerSettings settings;
};

// What the protocol readers ask of a player, whichever one is chosen. Each player searches on
// threads of its own and reports to the listener it was made with: its iterations, and exactly
// one best move for each go. The operations run on the reader thread.
class CPlayer {
public:
    virtual ~CPlayer() = default;
    // Ends any earlier search, then starts this one: a ponder search when order.go.ponder is set,
    // else a thinking search.
    virtual void Go(SearchOrder order) = 0;
    // The opponent played the expected move: the ponder search goes on as a thinking search.
    // False when no ponder search is waiting for it.
    virtual bool PonderHit() = 0;
    // Ends the running search and waits for its threads; its go is answered by then. Nothing
    // happens when no search runs.
    virtual void Stop() = 0;
    // Takes what the settings ask of the system (table memory, threads) at once when no search
    // runs, else with the next go. False with the reason when the system refuses it; the player
    // then keeps what it had.
    virtual bool Configure(const PlayerSettings& settings, std::string& error) = 0;
    // Sets the tables up while no search runs, so that no search's clock pays for it.
    virtual void WarmUp() = 0;
    // Ends any search; the next one belongs to a new game.
    virtual void NewGame() = 0;
};
