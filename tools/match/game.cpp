/*
 * Plays one refereed game: each turn asks the seat of the side to move for an answer, charges its
 * time to the clock and lets the adjudicator judge the move. Play sets the order of the stages,
 * PlayTurn repeats until End sets over, and Lose goes through End when an engine forfeits. The
 * first entry of the fault log becomes the record's failure. When the opening is refused or an
 * engine does not start, NotStarted returns early with no moves in the record.
 */
#include "tools/match/game.h"

#include "tools/match/adjudicator.h"

namespace {

std::string Joined(const std::vector<std::string>& moves)
{
    std::string text;
    for (const std::string& m : moves) text += (text.empty() ? "" : " ") + m;
    return text;
}

// What "gameover" tells side about the game's outcome.
std::string GameOverResult(Outcome outcome, int side)
{
    if (outcome == Outcome::DRAW) return "draw";
    // Both comparisons must agree for a win: with GOTE_WINS and side GOTE both are false, so the
    // result is "win"; with SENTE_WINS and GOTE they differ, so it is "lose".
    return (outcome == Outcome::SENTE_WINS) == (side == SENTE) ? "win" : "lose";
}

// One game from its engines' handshake to their exit: the two seats, the clock and the
// adjudicator, and the record they fill.
class Game {
public:
    Game(const EngineSpec& sente, const EngineSpec& gote, const GameSettings& gameSettings)
        : settings(gameSettings),
          watchdog(gameSettings.watchdog),
          seats{EngineSeat(sente, SENTE, watchdog, faults),
                EngineSeat(gote, GOTE, watchdog, faults)},
          clock(gameSettings.time, sente.moveTimeMs, gote.moveTimeMs),
          adjudicator(gameSettings.maxPlies)
    {
        record.opening = gameSettings.opening;
    }

    // Runs once per Game, since record, over and forfeited are not reset.
    GameRecord Play()
    {
        std::string error;
        if (!adjudicator.PlayOpening(settings.opening, error))
            return NotStarted("opening: " + error);
        for (EngineSeat& seat : seats)
            if (!seat.Start(error)) return NotStarted(seat.Spec().name + ": " + error);
        for (int side = 0; side < 2 && !over; ++side)
            if (const std::optional<Forfeit> failure = seats[side].Handshake())
                Lose(side, *failure);
        while (!over) PlayTurn();
        // Without a forfeit, forfeited is still -1 and matches neither side. Both engines are told
        // the result before either is closed.
        for (int side = 0; side < 2; ++side)
            seats[side].Leave(GameOverResult(record.outcome, side), side == forfeited);
        for (int side = 0; side < 2; ++side) seats[side].Close(side == forfeited);

        record.moves = adjudicator.PlayedMoves();
        // Read after Close, so that a fault noted while an engine leaves or quits is still
        // reported.
        record.failure = faults.First();
        for (int side = 0; side < 2; ++side) {
            record.leastTimeLeftMs[side] = seats[side].LeastTimeLeftMs();
            record.ponderHits += seats[side].PonderHits();
            record.ponderMisses += seats[side].PonderMisses();
        }
        return record;
    }

private:
    const GameSettings& settings;
    GameRecord record;
    FaultLog faults;
    // Declared before seats, as is faults: members are initialised in this order and the seats'
    // constructors take both.
    const Watchdog watchdog;
    EngineSeat seats[2];
    MatchClock clock;
    Adjudicator adjudicator;
    bool over = false;
    int forfeited = -1;  // the side that lost by a fault of its own engine's

    GameRecord NotStarted(const std::string& why)
    {
        record.end = GameEnd::NOT_STARTED;
        record.failure = why;
        return record;
    }

    void End(const GameResult& result)
    {
        record.outcome = result.outcome;
        record.end = result.end;
        over = true;
    }

    void Lose(int side, const Forfeit& forfeit)
    {
        End(LossFor(side, forfeit.end));
        faults.Note(seats[side].Spec().name + " (" + SideName(side) + "): " + forfeit.why);
        forfeited = side;
    }

    // The side to move answers, unless the game is already over; its move is refereed.
    void PlayTurn()
    {
        if (const std::optional<GameResult> end = adjudicator.EndBeforeMove()) return End(*end);
        const int side = adjudicator.Now().SideToMove();
        EngineSeat& seat = seats[side];
        const auto answer = seat.Turn(adjudicator.Line(), adjudicator.Now(), clock);
        if (const Forfeit* failure = std::get_if<Forfeit>(&answer)) return Lose(side, *failure);
        const TurnAnswer& turn = std::get<TurnAnswer>(answer);
        // Charged before the answer is judged, so the time of a resignation or an illegal move
        // counts too.
        clock.Charge(side, turn.usedMs);

        if (turn.best && turn.best->move == "resign")
            return End(LossFor(side, GameEnd::RESIGNATION));
        // Without a bestmove the text is not empty, so the next test ends the game and turn.best
        // is set in the lines after it.
        const std::string error =
            turn.best ? adjudicator.Play(turn.best->move) : "no move in '" + turn.line + "'";
        if (!error.empty()) return Lose(side, {GameEnd::ILLEGAL_MOVE, error});
        if (const std::optional<GameResult> end = adjudicator.EndByRepetition()) return End(*end);

        const std::string& reply = turn.best->ponder;
        // The reply is the engine's own guess. When After gives no position for it, no pondering
        // starts and the game goes on.
        if (seat.Spec().ponder && !reply.empty()) {
            const std::vector<std::string>& line = adjudicator.Line();
            if (const std::optional<Position> after = adjudicator.After(reply))
                seat.Ponder(line, reply, *after, clock);
        }
    }
};

}  // namespace

GameRecord PlayGame(const EngineSpec& sente, const EngineSpec& gote, const GameSettings& settings)
{
    return Game(sente, gote, settings).Play();
}

std::string EndText(const GameRecord& record) { return EndText(record.end, record.outcome); }

std::string Describe(const GameRecord& record)
{
    // Index 0 is sente and 1 gote. A game that did not start shows 0 plies and -1 ms for both
    // sides, the defaults NotStarted leaves in place.
    return std::to_string(record.moves.size()) + " plies (" + EndText(record) + "), ponder hits " +
           std::to_string(record.ponderHits) + ", misses " + std::to_string(record.ponderMisses) +
           ", least time left: sente " + std::to_string(record.leastTimeLeftMs[0]) + " ms, gote " +
           std::to_string(record.leastTimeLeftMs[1]) + " ms\nopening: " + Joined(record.opening) +
           "\nmoves: " + Joined(record.moves) +
           (record.failure.empty() ? "" : "\nfailure: " + record.failure);
}
