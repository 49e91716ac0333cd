/*
 * Replays a game record on the rules' Position: StartOf builds the opening position, PositionsOf
 * plays the moves from it, and MoveRefusal says whether a further move may follow.
 */
#include "records/game_record.h"

Position StartOf(const GameRecord& record)
{
    Position position;
    position.SetStartPosition();
    if (!record.standardStart) {
        position.SetBoard(record.setUp.board, record.setUp.hands);
        position.SetSideToMove(record.setUp.sideToMove);
    }
    return position;
}

std::vector<Position> PositionsOf(const GameRecord& record)
{
    std::vector<Position> positions{StartOf(record)};
    for (const RecordMove& m : record.moves) {
        // Each step plays on a copy, so the positions already in the list stay as they were.
        Position next = positions.back();
        next.MakeMove(m.move);
        positions.push_back(std::move(next));
    }
    return positions;
}

std::string MoveRefusal(Position& position, Move move)
{
    if (position.Winner() != 0) return "the game is over: a king has been taken";
    if (!move.NamesAMove() || !position.IsLegal(move, 0)) return "not a legal move here";
    return {};
}
