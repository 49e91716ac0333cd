/*
 * Keeps a game's position, move texts and repetition states in step. PlayOpening resets all three,
 * and from then on Play alone advances them, together, once CheckMove has accepted the text. The
 * other methods only read them.
 */
#include "tools/match/adjudicator.h"

bool Adjudicator::PlayOpening(const std::vector<std::string>& opening, std::string& error)
{
    position.SetStartPosition();
    line.clear();
    states = {{position.Hash(), position.SideToMove(), InCheck(position)}};
    for (const std::string& text : opening) {
        error = Play(text);
        if (!error.empty()) return false;
    }
    // Set once the opening is complete; the move cap and PlayedMoves count from here.
    openingPlies = line.size();
    return true;
}

std::vector<std::string> Adjudicator::PlayedMoves() const
{
    return std::vector<std::string>(line.begin() + std::ptrdiff_t(openingPlies), line.end());
}

std::optional<GameResult> Adjudicator::EndBeforeMove() const
{
    Position now = position;
    // Mate is tested before the cap, so a mate given by the last allowed move is a loss and not a
    // draw.
    if (now.IsMated()) return LossFor(now.SideToMove(), GameEnd::MATE);
    if (maxPlies > 0 && line.size() - openingPlies >= std::size_t(maxPlies))
        return GameResult{Outcome::DRAW, GameEnd::MOVE_CAP};
    return std::nullopt;
}

std::string Adjudicator::Play(const std::string& text)
{
    Move move;
    const std::string error = CheckMove(text, position, move);
    if (!error.empty()) return error;
    position.MakeMove(move);
    line.push_back(text);
    // Taken after the move, so the state names the side that has to answer.
    states.push_back({position.Hash(), position.SideToMove(), InCheck(position)});
    return error;
}

std::optional<GameResult> Adjudicator::EndByRepetition() const
{
    const RepetitionVerdict repetition = FourfoldRepetition(states);
    if (repetition.loser < 0) return std::nullopt;
    return LossFor(repetition.loser, repetition.perpetualCheck ? GameEnd::PERPETUAL_CHECK
                                                               : GameEnd::FOURFOLD_REPETITION);
}

std::optional<Position> Adjudicator::After(const std::string& reply) const
{
    Move move;
    if (!CheckMove(reply, position, move).empty()) return std::nullopt;
    // The reply is made on a copy, so the game itself does not advance.
    Position after = position;
    after.MakeMove(move);
    return after;
}
