#pragma once

#include <string>
#include <vector>

#include "rules/position.h"
#include "tools/usi_client/usi_client.h"

// Another USI engine the strong player meets in the training games, in a child process: it is
// set up once, told of each new game, and asked for its move by a fixed search ("go nodes N" or
// "go depth N"), so that its games are repeatable as far as the engine itself is. Its moves are
// refereed by the rules core; it never supplies values, only moves. Used by one thread.
class UsiOpponent {
public:
    ~UsiOpponent();

    // Starts the engine and sets it up: command is the program and its arguments, options
    // NAME=VALUE pairs sent as setoption. False with the reason in error.
    bool Start(const std::vector<std::string>& command, const std::vector<std::string>& options,
               const std::string& go, std::string& error);
    void NewGame();
    // Its move in the last position of game (which starts at the start position), refereed, or
    // no move when it resigns; false with the reason when it gives none in time, a bad one, or
    // has gone.
    bool Reply(const std::vector<Position>& game, Move& move, std::string& error);

private:
    UsiClient client;
    std::string search;  // the words after "go"
    bool started = false;
};

// Whether go is "nodes N" or "depth N" (N a whole number from 1): a search that ends by itself.
bool IsFixedSearch(const std::string& go);

// Splits "NAME=VALUE,NAME=VALUE" into its pairs; false when a pair has no name or no '='.
bool SplitOpponentOptions(const std::string& text, std::vector<std::string>& pairs);
