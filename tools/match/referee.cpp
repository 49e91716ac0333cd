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
        if (!error.empty()) return false;
        position.MakeMove(move);
    }
    return true;
}

RepetitionVerdict FourfoldRepetition(const std::vector<PlyState>& game)
{
    if (game.empty()) return {};
    const PlyState& now = game.back();
    std::size_t first = game.size();
    int seen = 0;
    for (std::size_t i = game.size(); i-- > 0;)
        if (game[i].hash == now.hash && game[i].sideToMove == now.sideToMove) {
            ++seen;
            first = i;
        }
    if (seen < 4) return {};
    // A side checked perpetually when every position its moves made in the cycle has the other
    // side in check.
    bool checkedAll[2] = {true, true};
    for (std::size_t i = first + 1; i < game.size(); ++i)
        if (!game[i].inCheck) checkedAll[game[i].sideToMove ^ 1] = false;
    const int lastMover = now.sideToMove ^ 1;
    if (checkedAll[lastMover]) return {lastMover, true};
    if (checkedAll[lastMover ^ 1]) return {lastMover ^ 1, true};
    return {SENTE, false};
}
