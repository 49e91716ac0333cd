#include "tools/match/game.h"

#include <algorithm>

#include "rules/notation.h"
#include "tools/match/referee.h"
#include "tools/match/usi_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr Milliseconds HANDSHAKE(10000);  // for usiok, readyok, a bestmove after stop, the exit
const char* const SIDE_NAMES[2] = {"sente", "gote"};

std::string Joined(const std::vector<std::string>& moves)
{
    std::string text;
    for (const std::string& m : moves) text += (text.empty() ? "" : " ") + m;
    return text;
}

struct Seat {
    explicit Seat(const EngineSpec& engine) : spec(engine) {}
    const EngineSpec& spec;
    UsiProcess process;
    bool pondering = false;
    std::string expected;     // the reply it ponders on
    Position ponderPosition;  // the position after that reply
    int gos = 0, answers = 0;
    bool lost = false;  // by a fault of its own: its answers at the end are no longer asked for
};

}  // namespace

GameRecord PlayGame(const EngineSpec& sente, const EngineSpec& gote, const GameSettings& settings)
{
    GameRecord record;
    record.opening = settings.opening;
    const TimeControl& tc = settings.time;
    const auto deadline = Clock::now() + settings.watchdog;
    const auto within = [&](Milliseconds wanted) {
        return std::max(
            Milliseconds(0),
            std::min(wanted, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now())));
    };
    const auto fault = [&](const std::string& why) {
        if (record.failure.empty()) record.failure = why;
    };
    Seat seats[2] = {Seat(sente), Seat(gote)};
    bool over = false;
    // Ends the game with a loss for side: end names how, why gives the details.
    const auto lose = [&](int side, const std::string& end, const std::string& why) {
        record.outcome = side == SENTE ? Outcome::GOTE_WINS : Outcome::SENTE_WINS;
        record.end = std::string(SIDE_NAMES[side]) + " " + end;
        seats[side].lost = true;
        fault(seats[side].spec.name + " (" + SIDE_NAMES[side] + "): " + why);
        over = true;
    };

    // The opening's positions count for the repetition rule.
    Position position;
    position.SetStartPosition();
    std::vector<PlyState> states{{position.Hash(), position.SideToMove(), InCheck(position)}};
    for (const std::string& text : settings.opening) {
        Move move;
        const std::string error = CheckMove(text, position, move);
        if (!error.empty()) {
            record.end = "not started";
            fault("opening: " + error);
            return record;
        }
        position.MakeMove(move);
        states.push_back({position.Hash(), position.SideToMove(), InCheck(position)});
    }

    for (Seat& seat : seats) {
        std::string error;
        if (!seat.process.Start(seat.spec.command, error)) {
            record.end = "not started";
            fault(seat.spec.name + ": " + error);
            return record;
        }
    }
    for (int side = 0; side < 2 && !over; ++side) {
        Seat& seat = seats[side];
        seat.process.Send("usi");
        if (!seat.process.ReadUntil("usiok", within(HANDSHAKE))) {
            lose(side, seat.process.OutputEnded() ? "crashed" : "lost on time", "no usiok");
            break;
        }
        for (const std::string& line : seat.spec.setup) seat.process.Send(line);
        seat.process.Send("isready");
        if (!seat.process.ReadUntil("readyok", within(HANDSHAKE)))
            lose(side, seat.process.OutputEnded() ? "crashed" : "lost on time", "no readyok");
        seat.process.Send("usinewgame");
    }

    std::int64_t clock[2] = {tc.mainMs, tc.mainMs};
    const auto positionCommand = [&](const std::string& extra) {
        std::vector<std::string> all = settings.opening;
        all.insert(all.end(), record.moves.begin(), record.moves.end());
        if (!extra.empty()) all.push_back(extra);
        return "position startpos" + (all.empty() ? std::string() : " moves " + Joined(all));
    };
    const auto goTimes = [&] {
        if (tc.moveTimeMs > 0) return "movetime " + std::to_string(tc.moveTimeMs);
        std::string times =
            "btime " + std::to_string(clock[0]) + " wtime " + std::to_string(clock[1]);
        if (tc.byoyomiMs > 0) return times + " byoyomi " + std::to_string(tc.byoyomiMs);
        if (tc.incrementMs > 0)
            return times + " binc " + std::to_string(tc.incrementMs) + " winc " +
                   std::to_string(tc.incrementMs);
        return times;
    };
    const auto check = [&](const Seat& seat, const std::vector<std::string>& lines,
                           const std::string& answer, const Position& about) {
        if (!seat.spec.check) return;
        const std::string error = seat.spec.check(lines, answer, about);
        if (!error.empty()) fault(seat.spec.name + ": " + error);
    };

    while (!over) {
        const int side = position.SideToMove();
        Seat& seat = seats[side];
        Position now = position;
        if (now.IsMated()) {
            record.outcome = side == SENTE ? Outcome::GOTE_WINS : Outcome::SENTE_WINS;
            record.end = std::string(SIDE_NAMES[side]) + " mated";
            break;
        }
        if (settings.maxPlies > 0 && int(record.moves.size()) >= settings.maxPlies) {
            record.end = "move cap";
            break;
        }

        bool hit = false;
        if (seat.pondering) {
            seat.pondering = false;
            if (seat.expected == record.moves.back()) {
                hit = true;
                ++record.ponderHits;
            } else {
                ++record.ponderMisses;
                seat.process.Send("stop");
                std::vector<std::string> lines;
                const auto answer = seat.process.ReadUntil("bestmove", within(HANDSHAKE), &lines);
                if (!answer) {
                    lose(side, seat.process.OutputEnded() ? "crashed" : "lost on time",
                         "no answer to stop during a ponder search");
                    break;
                }
                ++seat.answers;
                check(seat, lines, *answer, seat.ponderPosition);
            }
        }
        const std::int64_t allowed =
            (tc.moveTimeMs > 0 ? tc.moveTimeMs : clock[side] + tc.byoyomiMs) +
            seat.spec.timeMarginMs;
        const auto start = Clock::now();
        if (hit) {
            seat.process.Send("ponderhit");
        } else {
            seat.process.Send(positionCommand(""));
            seat.process.Send("go " + goTimes());
            ++seat.gos;
        }
        std::vector<std::string> lines;
        const auto answer =
            seat.process.ReadUntil("bestmove", within(Milliseconds(allowed + 1)), &lines);
        const std::int64_t used =
            std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
        if (!answer) {
            if (seat.process.OutputEnded())
                lose(side, "crashed",
                     "ended its output instead of answering " + positionCommand(""));
            else
                lose(side, "lost on time",
                     "no bestmove within " + std::to_string(allowed) + " ms for " +
                         positionCommand(""));
            break;
        }
        ++seat.answers;
        check(seat, lines, *answer, position);
        if (used > allowed) {
            lose(side, "lost on time",
                 std::to_string(used) + " ms used of " + std::to_string(allowed));
            break;
        }
        std::int64_t& least = record.leastTimeLeftMs[side];
        least = least < 0 ? allowed - used : std::min(least, allowed - used);
        if (tc.moveTimeMs == 0)
            clock[side] = std::max<std::int64_t>(0, clock[side] - used) + tc.incrementMs;

        const std::vector<std::string> words = SplitWords(*answer);
        if (words.size() >= 2 && words[1] == "resign") {
            record.outcome = side == SENTE ? Outcome::GOTE_WINS : Outcome::SENTE_WINS;
            record.end = std::string(SIDE_NAMES[side]) + " resigned";
            break;
        }
        Move move;
        const std::string error = words.size() >= 2 ? CheckMove(words[1], position, move)
                                                    : "no move in '" + *answer + "'";
        if (!error.empty()) {
            lose(side, "played an illegal move", error);
            break;
        }
        position.MakeMove(move);
        record.moves.push_back(words[1]);
        states.push_back({position.Hash(), position.SideToMove(), InCheck(position)});
        const RepetitionVerdict repetition = FourfoldRepetition(states);
        if (repetition.loser >= 0) {
            record.outcome = repetition.loser == SENTE ? Outcome::GOTE_WINS : Outcome::SENTE_WINS;
            record.end = repetition.perpetualCheck
                             ? std::string("perpetual check by ") + SIDE_NAMES[repetition.loser]
                             : "fourfold repetition";
            break;
        }

        Move reply;
        if (seat.spec.ponder && words.size() == 4 && words[2] == "ponder" &&
            CheckMove(words[3], position, reply).empty()) {
            seat.ponderPosition = position;
            seat.ponderPosition.MakeMove(reply);
            seat.expected = words[3];
            seat.process.Send(positionCommand(words[3]));
            seat.process.Send("go ponder " + goTimes());
            ++seat.gos;
            seat.pondering = true;
        }
    }

    const std::string result[2] = {record.outcome == Outcome::SENTE_WINS  ? "win"
                                   : record.outcome == Outcome::GOTE_WINS ? "lose"
                                                                          : "draw",
                                   record.outcome == Outcome::GOTE_WINS    ? "win"
                                   : record.outcome == Outcome::SENTE_WINS ? "lose"
                                                                           : "draw"};
    for (int side = 0; side < 2; ++side) {
        Seat& seat = seats[side];
        if (seat.pondering && !seat.lost) {
            seat.process.Send("stop");
            std::vector<std::string> lines;
            if (seat.process.ReadUntil("bestmove", within(HANDSHAKE), &lines))
                ++seat.answers;
            else
                fault(seat.spec.name + " did not answer stop at the end of the game");
        }
        seat.process.Send("gameover " + result[side]);
        seat.process.Send("quit");
    }
    for (Seat& seat : seats) {
        // An engine that has lost by a fault may still be searching or be gone: it is not asked
        // to end cleanly, only made to end.
        const Milliseconds wait = seat.lost ? Milliseconds(1000) : HANDSHAKE;
        for (const std::string& line : seat.process.ReadToEnd(within(wait)))
            if (line.rfind("bestmove", 0) == 0 && !seat.lost)
                fault(seat.spec.name + " answered a go twice: " + line);
        if (seat.lost) continue;
        if (!seat.process.OutputEnded())
            fault(seat.spec.name + " did not close its output after quit");
        const int status = seat.process.WaitForExit(within(HANDSHAKE));
        if (status != 0) fault(seat.spec.name + " exited with status " + std::to_string(status));
        if (seat.gos != seat.answers)
            fault(seat.spec.name + ": " + std::to_string(seat.gos) + " go commands, " +
                  std::to_string(seat.answers) + " bestmoves");
    }
    return record;
}

std::string Describe(const GameRecord& record)
{
    return std::to_string(record.moves.size()) + " plies (" + record.end + "), ponder hits " +
           std::to_string(record.ponderHits) + ", misses " + std::to_string(record.ponderMisses) +
           ", least time left: sente " + std::to_string(record.leastTimeLeftMs[0]) + " ms, gote " +
           std::to_string(record.leastTimeLeftMs[1]) + " ms\nopening: " + Joined(record.opening) +
           "\nmoves: " + Joined(record.moves) +
           (record.failure.empty() ? "" : "\nfailure: " + record.failure);
}
