/*
 * Carries one engine through a game: Start and Handshake first, then Turn for its moves, with
 * Ponder between them, and finally Leave and Close. A ponder search left running by Ponder is
 * settled by the next Turn or by Leave, through the shared pondering flag. The go and answer
 * counters are kept along the way, so that Close can tell whether the two agree. Failures that
 * lose the game return as a Forfeit, the others go to the fault log.
 */
#include "tools/match/engine_seat.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds HANDSHAKE(10000);  // for usiok, readyok, a bestmove after stop, the exit
// How long an engine that forfeited is given to end before it is made to.
constexpr Milliseconds FORFEITED_EXIT(1000);

}  // namespace

Milliseconds Watchdog::Within(Milliseconds wanted) const
{
    // Past the deadline the difference is negative; the outer max turns it into a wait of zero.
    return std::max(
        Milliseconds(0),
        std::min(wanted, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now())));
}

bool EngineSeat::Start(std::string& error) { return client.Start(spec.command, error); }

std::optional<Forfeit> EngineSeat::Handshake()
{
    const std::string failure = client.Handshake(spec.setup, HANDSHAKE);
    if (!failure.empty()) return Silent(failure);
    client.NewGame();
    return std::nullopt;
}

std::variant<TurnAnswer, Forfeit> EngineSeat::Turn(const std::vector<std::string>& line,
                                                   const Position& position,
                                                   const MatchClock& clock)
{
    bool hit = false;
    if (pondering) {
        pondering = false;
        // The last move of line is the opponent's actual reply, so line must not be empty after a
        // ponder search.
        hit = expected == line.back();
        if (hit) {
            ++ponderHits;
        } else {
            ++ponderMisses;
            // The stopped search still owes a bestmove. It is read before the next go, or it would
            // be taken for this turn's answer, and it is checked against the position pondered on.
            const std::optional<EngineAnswer> answer = Stop();
            if (!answer) return Silent("no answer to stop during a ponder search");
            Check(*answer, ponderPosition);
        }
    }
    const std::int64_t allowed = clock.AllowedMs(side) + spec.timeMarginMs;
    // Started after a missed ponder search has been stopped, so that wait is not charged to the
    // engine.
    const auto start = Clock::now();
    if (hit) {
        // No new go is counted: the coming bestmove answers the one Ponder sent.
        client.PonderHit();
    } else {
        client.SetPosition(line);
        client.Go(clock.GoTimes(side));
        ++gos;
    }
    // Waits one millisecond more than allowed, so an answer right at the limit is still read: with
    // 1000 allowed, 1000 used passes with 0 left and 1001 loses.
    const std::optional<EngineAnswer> answer = client.ReadAnswer(Milliseconds(allowed + 1));
    const std::int64_t used =
        std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
    if (!answer) {
        if (client.OutputEnded())
            return Forfeit{GameEnd::CRASH,
                           "ended its output instead of answering " + PositionCommand(line)};
        return Forfeit{GameEnd::TIME_LOSS, "no bestmove within " + std::to_string(allowed) +
                                               " ms for " + PositionCommand(line)};
    }
    ++answers;
    // Comes before the time test, so a late answer is checked as well.
    Check(*answer, position);
    if (used > allowed)
        return Forfeit{GameEnd::TIME_LOSS,
                       std::to_string(used) + " ms used of " + std::to_string(allowed)};
    const std::int64_t left = allowed - used;
    leastTimeLeftMs = leastTimeLeftMs < 0 ? left : std::min(leastTimeLeftMs, left);
    return TurnAnswer{answer->line, answer->best, used};
}

void EngineSeat::Ponder(const std::vector<std::string>& line, const std::string& reply,
                        const Position& afterReply, const MatchClock& clock)
{
    ponderPosition = afterReply;
    expected = reply;
    client.SetPosition(line, reply);
    client.Go("ponder " + clock.GoTimes(side));
    ++gos;
    pondering = true;
}

void EngineSeat::Leave(const std::string& result, bool forfeited)
{
    // The order matters: Stop sends a command and waits, so it runs just for an engine that is
    // pondering and has not forfeited.
    if (pondering && !forfeited && !Stop())
        faults.Note(spec.name + " did not answer stop at the end of the game");
    client.Leave(result);
}

void EngineSeat::Close(bool forfeited)
{
    // An engine that has forfeited may still be searching or be gone: it is not asked to end
    // cleanly, only made to end.
    const Milliseconds wait = forfeited ? FORFEITED_EXIT : HANDSHAKE;
    // The answers asked for were read in Turn or Stop, so a bestmove still in the output is one
    // too many.
    for (const std::string& line : client.ReadToEnd(wait))
        if (line.rfind("bestmove", 0) == 0 && !forfeited)
            faults.Note(spec.name + " answered a go twice: " + line);
    if (forfeited) return;
    if (!client.OutputEnded()) faults.Note(spec.name + " did not close its output after quit");
    const int status = client.WaitForExit(HANDSHAKE);
    if (status != 0) faults.Note(spec.name + " exited with status " + std::to_string(status));
    // A ponder hit adds one go and one bestmove, a miss followed by its turn two of each, so the
    // counts agree after a clean game.
    if (gos != answers)
        faults.Note(spec.name + ": " + std::to_string(gos) + " go commands, " +
                    std::to_string(answers) + " bestmoves");
}

std::optional<EngineAnswer> EngineSeat::Stop()
{
    client.Stop();
    std::optional<EngineAnswer> answer = client.ReadAnswer(HANDSHAKE);
    if (answer) ++answers;
    return answer;
}

Forfeit EngineSeat::Silent(const std::string& why) const
{
    return {client.OutputEnded() ? GameEnd::CRASH : GameEnd::TIME_LOSS, why};
}

void EngineSeat::Check(const EngineAnswer& answer, const Position& about)
{
    if (!spec.check) return;
    const std::string error = spec.check(answer.lines, answer.line, about);
    if (!error.empty()) faults.Note(spec.name + ": " + error);
}
