#pragma once

#include <optional>
#include <string>

enum class Outcome { SENTE_WINS, GOTE_WINS, DRAW };

// How a game ended. The side an end names is the loser, the side its outcome puts down.
enum class GameEnd {
    NOT_STARTED,          // an engine could not be started or the opening is illegal: no result
    MATE,                 // the side to move has no legal move
    RESIGNATION,          // "bestmove resign"
    TIME_LOSS,            // no answer within the clock and the margin, or an answer past them
    CRASH,                // the engine's output ended
    ILLEGAL_MOVE,         // including a move that leaves the king to be taken
    FOURFOLD_REPETITION,  // a position seen the fourth time without perpetual check: sente loses
    PERPETUAL_CHECK,      // the side that gave check with every move of the cycle loses
    MOVE_CAP,             // the plies allowed after the opening are played: a draw
};

// Every end, in the enum's order, for those who look an end up by its text.
constexpr GameEnd ALL_GAME_ENDS[] = {GameEnd::NOT_STARTED,
                                     GameEnd::MATE,
                                     GameEnd::RESIGNATION,
                                     GameEnd::TIME_LOSS,
                                     GameEnd::CRASH,
                                     GameEnd::ILLEGAL_MOVE,
                                     GameEnd::FOURFOLD_REPETITION,
                                     GameEnd::PERPETUAL_CHECK,
                                     GameEnd::MOVE_CAP};

// A finished game's result: who won and how it ended.
struct GameResult {
    Outcome outcome = Outcome::DRAW;
    GameEnd end = GameEnd::NOT_STARTED;
};

// A loss for side (SENTE or GOTE) that ended the game this way.
GameResult LossFor(int side, GameEnd end);

// "sente" or "gote".
const char* SideName(int side);

// The end as the match prints and records it: "gote mated", "sente resigned", "gote lost on
// time", "sente crashed", "sente played an illegal move", "fourfold repetition", "perpetual check
// by gote", "move cap" or "not started".
std::string EndText(GameEnd end, Outcome outcome);

// The end whose text, with this outcome, is text; nothing for a text the match never gives.
std::optional<GameEnd> EndOfText(const std::string& text, Outcome outcome);

// "1-0", "0-1" or "1/2-1/2", as the record's result and the progress line give it.
std::string ResultText(Outcome outcome);
// The outcome a result text stands for; nothing for any other text.
std::optional<Outcome> OutcomeOfResultText(const std::string& text);
