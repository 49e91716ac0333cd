/*
 * Accepts or refuses moves given as text, one at a time or as a whole game. An empty error text
 * stands for acceptance, and a replay makes each accepted move before it checks the next.
 */
#include "tools/match/referee.h"

#include "rules/king_exposure.h"
#include "rules/notation.h"

std::string CheckMove(const std::string& text, const Position& position, Move& out)
{
    std::string error;
    if (!ParseMove(text, out, error)) return error;
    Position p = position;
    const Playability playability = PlayabilityOf(p, out);
    if (playability == Playability::ILLEGAL)
        return "illegal move '" + text + "' in " + ToSfen(position);
    if (playability == Playability::EXPOSES_KING)
        return "move '" + text + "' leaves its king to be taken in " + ToSfen(position);
    return "";
}

bool PlayMoves(const std::vector<std::string>& moves, Position& position, std::string& error)
{
    position.SetStartPosition();
    for (const std::string& text : moves) {
        Move move;
        error = CheckMove(text, position, move);
        // The position is left with the moves before the bad one made.
        if (!error.empty()) return false;
        position.MakeMove(move);
    }
    return true;
}
