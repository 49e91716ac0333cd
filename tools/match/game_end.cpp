/*
 * Gives the ends and outcomes of a game their texts and finds them again from those texts. The
 * lookups write out the candidates and compare, so a changed text is recognised without a second
 * table.
 */
#include "tools/match/game_end.h"

#include "rules/move.h"

GameResult LossFor(int side, GameEnd end)
{
    return {side == SENTE ? Outcome::GOTE_WINS : Outcome::SENTE_WINS, end};
}

const char* SideName(int side) { return side == SENTE ? "sente" : "gote"; }

std::string EndText(GameEnd end, Outcome outcome)
{
    // A draw gives sente here, but "not started" and "move cap" leave the name out.
    const std::string loser = SideName(outcome == Outcome::SENTE_WINS ? GOTE : SENTE);
    switch (end) {
    case GameEnd::NOT_STARTED: return "not started";
    case GameEnd::MATE: return loser + " mated";
    case GameEnd::RESIGNATION: return loser + " resigned";
    case GameEnd::TIME_LOSS: return loser + " lost on time";
    case GameEnd::CRASH: return loser + " crashed";
    case GameEnd::ILLEGAL_MOVE: return loser + " played an illegal move";
    case GameEnd::FOURFOLD_REPETITION: return "fourfold repetition";
    case GameEnd::PERPETUAL_CHECK: return "perpetual check by " + loser;
    case GameEnd::MOVE_CAP: return "move cap";
    }
    // The switch has no default, so a compiler can warn when a new end lacks its case.
    return "";
}

std::optional<GameEnd> EndOfText(const std::string& text, Outcome outcome)
{
    // The outcome must fit the text: "gote mated" is found with SENTE_WINS but not with GOTE_WINS.
    for (const GameEnd end : ALL_GAME_ENDS)
        if (EndText(end, outcome) == text) return end;
    return std::nullopt;
}

std::string ResultText(Outcome outcome)
{
    return outcome == Outcome::SENTE_WINS  ? "1-0"
           : outcome == Outcome::GOTE_WINS ? "0-1"
                                           : "1/2-1/2";
}

std::optional<Outcome> OutcomeOfResultText(const std::string& text)
{
    for (const Outcome outcome : {Outcome::SENTE_WINS, Outcome::GOTE_WINS, Outcome::DRAW})
        if (ResultText(outcome) == text) return outcome;
    return std::nullopt;
}
