#include "rules/repetition.h"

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
    // A side checked throughout when every position its moves made in the cycle has the other
    // side in check.
    std::array<bool, 2> checkedThroughout = {true, true};
    for (std::size_t i = first + 1; i < game.size(); ++i)
        if (!game[i].inCheck) checkedThroughout[game[i].sideToMove ^ 1] = false;
    return RepetitionLoser(now.sideToMove ^ 1, checkedThroughout);
}
