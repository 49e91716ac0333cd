#include "tools/match/engine_seat.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds HANDSHAKE(10000);  // for usiok, readyok, a bestmove after stop, the exit
// How long an engine that forfeited is given to end before it is made to.
constexpr Milliseconds FORFEITED_EXIT(1000);

// "position startpos", with "moves ..." for line and then extra, when any.
std::string PositionCommand(const std::vector<std::string>& line, const std::string& extra = "")
{
    std::string text = "position startpos";
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? " " : " moves ") + line[i];
    if (!extra.empty()) text += (line.empty() ? " moves " : " ") + extra;
    return text;
}

}  // namespace

Milliseconds Watchdog::Within(Milliseconds wanted) const
{
    return std::max(
        Milliseconds(0),
        std::min(wanted, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now())));
}

bool EngineSeat::Start(std::string& error) { return process.Start(spec.command, error); }

std::optional<Forfeit> EngineSeat::Handshake()
{
    process.Send("usi");
    if (!process.ReadUntil("usiok", watchdog.Within(HANDSHAKE))) return Silent("no usiok");
    for (const std::string& line : spec.setup) process.Send(line);
    process.Send("isready");
    std::optional<Forfeit> failure;
    if (!process.ReadUntil("readyok", watchdog.Within(HANDSHAKE))) failure = Silent("no readyok");
    process.Send("usinewgame");
    return failure;
}

std::variant<TurnAnswer, Forfeit> EngineSeat::Turn(const std::vector<std::string>& line,
                                                   const Position& position, const GameClock& clock)
{
    bool hit = false;
    if (pondering) {
        pondering = false;
        hit = expected == line.back();
        if (hit) {
            ++ponderHits;
        } else {
            ++ponderMisses;
            std::vector<std::string> lines;
            const std::optional<std::string> answer = Stop(&lines);
            if (!answer) return Silent("no answer to stop during a ponder search");
            Check(lines, *answer, ponderPosition);
        }
    }
    const std::int64_t allowed = clock.AllowedMs(side) + spec.timeMarginMs;
    const auto start = Clock::now();
    if (hit) {
        process.Send("ponderhit");
    } else {
        process.Send(PositionCommand(line));
        process.Send("go " + clock.GoTimes(side));
        ++gos;
    }
    std::vector<std::string> lines;
    const std::optional<std::string> answer =
        process.ReadUntil("bestmove", watchdog.Within(Milliseconds(allowed + 1)), &lines);
    const std::int64_t used =
        std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
    if (!answer) {
        if (process.OutputEnded())
            return Forfeit{GameEnd::CRASH,
                           "ended its output instead of answering " + PositionCommand(line)};
        return Forfeit{GameEnd::TIME_LOSS, "no bestmove within " + std::to_string(allowed) +
                                               " ms for " + PositionCommand(line)};
    }
    ++answers;
    Check(lines, *answer, position);
    if (used > allowed)
        return Forfeit{GameEnd::TIME_LOSS,
                       std::to_string(used) + " ms used of " + std::to_string(allowed)};
    const std::int64_t left = allowed - used;
    leastTimeLeftMs = leastTimeLeftMs < 0 ? left : std::min(leastTimeLeftMs, left);
    return TurnAnswer{*answer, used};
}

void EngineSeat::Ponder(const std::vector<std::string>& line, const std::string& reply,
                        const Position& afterReply, const GameClock& clock)
{
    ponderPosition = afterReply;
    expected = reply;
    process.Send(PositionCommand(line, reply));
    process.Send("go ponder " + clock.GoTimes(side));
    ++gos;
    pondering = true;
}

void EngineSeat::Leave(const std::string& result, bool forfeited)
{
    if (pondering && !forfeited && !Stop(nullptr))
        faults.Note(spec.name + " did not answer stop at the end of the game");
    process.Send("gameover " + result);
    process.Send("quit");
}

void EngineSeat::Close(bool forfeited)
{
    // An engine that has forfeited may still be searching or be gone: it is not asked to end
    // cleanly, only made to end.
    const Milliseconds wait = forfeited ? FORFEITED_EXIT : HANDSHAKE;
    for (const std::string& line : process.ReadToEnd(watchdog.Within(wait)))
        if (line.rfind("bestmove", 0) == 0 && !forfeited)
            faults.Note(spec.name + " answered a go twice: " + line);
    if (forfeited) return;
    if (!process.OutputEnded()) faults.Note(spec.name + " did not close its output after quit");
    const int status = process.WaitForExit(watchdog.Within(HANDSHAKE));
    if (status != 0) faults.Note(spec.name + " exited with status " + std::to_string(status));
    if (gos != answers)
        faults.Note(spec.name + ": " + std::to_string(gos) + " go commands, " +
                    std::to_string(answers) + " bestmoves");
}

std::optional<std::string> EngineSeat::Stop(std::vector<std::string>* lines)
{
    process.Send("stop");
    const std::optional<std::string> answer =
        process.ReadUntil("bestmove", watchdog.Within(HANDSHAKE), lines);
    if (answer) ++answers;
    return answer;
}

Forfeit EngineSeat::Silent(const std::string& why) const
{
    return {process.OutputEnded() ? GameEnd::CRASH : GameEnd::TIME_LOSS, why};
}

void EngineSeat::Check(const std::vector<std::string>& lines, const std::string& bestmove,
                       const Position& about)
{
    if (!spec.check) return;
    const std::string error = spec.check(lines, bestmove, about);
    if (!error.empty()) faults.Note(spec.name + ": " + error);
}
