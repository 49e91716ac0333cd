/*
 * Builds positions for tests by handing text to the rules' parsers. Refused input becomes
 * std::invalid_argument, so a mistyped description or move stops the test instead of yielding a
 * wrong position.
 */
#include "tests/support/positions.h"

#include <stdexcept>

std::vector<Position> GameFrom(const std::string& description)
{
    std::vector<Position> game;
    std::string error;
    if (!ParseGame(SplitWords(description), 0, false, game, error))
        throw std::invalid_argument(description + ": " + error);
    return game;
}

Position PositionFrom(const std::string& description) { return GameFrom(description).back(); }

void Play(Position& position, const std::string& moves)
{
    for (const std::string& text : SplitWords(moves)) {
        Move move;
        std::string error;
        // Parsing comes first because IsLegal needs the filled-in move. Moves before a refused one
        // stay played.
        if (!ParseMove(text, move, error) || !position.IsLegal(move, 0))
            throw std::invalid_argument("cannot play " + text + " in " + ToSfen(position));
        position.MakeMove(move);
    }
}

std::string MovesOf(Position& position, int flags)
{
    std::string s;
    Move move;
    MoveCursor cursor;
    while (position.NextMove(move, cursor, flags)) s += (s.empty() ? "" : " ") + FormatMove(move);
    return s;
}
