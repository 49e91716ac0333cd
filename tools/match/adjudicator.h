#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/position.h"
#include "tools/match/game_end.h"
#include "tools/match/referee.h"

// The rules' side of one game between programs: the position the opening and the played moves
// lead to, the positions that count for the repetition rule, and what the referee's rules make of
// each move. The game's thread uses it.
class Adjudicator {
public:
    // cap: moves played after the opening before the game is a draw; 0: no cap.
    explicit Adjudicator(int cap) : maxPlies(cap) {}

    // Plays the opening from the start position; its positions count for the repetition rule.
    // False, with the first bad move in error, when it is not legal.
    bool PlayOpening(const std::vector<std::string>& opening, std::string& error);

    const Position& Now() const { return position; }
    // The game's moves from the start position: the opening's, then the played ones.
    const std::vector<std::string>& Line() const { return line; }
    std::vector<std::string> PlayedMoves() const;

    // The end of the game before the side to move answers: it is mated, or the move cap is
    // reached.
    std::optional<GameResult> EndBeforeMove() const;
    // Plays a move of the side to move: empty when it is legal and keeps the king, else why not
    // (the position is then unchanged).
    std::string Play(const std::string& move);
    // The repetition rule's verdict on the last move's position, when it ends the game.
    std::optional<GameResult> EndByRepetition() const;
    // The position after reply, a move of the side to move; nothing when it is not legal.
    std::optional<Position> After(const std::string& reply) const;

private:
    int maxPlies;
    Position position;
    std::vector<std::string> line;
    std::size_t openingPlies = 0;
    std::vector<PlyState> states;  // every position since the start, the newest last
};
