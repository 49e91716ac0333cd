/*
 * Referees whole games between two USI engine processes and checks what they print. PlayGame
 * shakes hands with both programs, keeps its own position, clocks and move list, sends the
 * commands for each turn, and judges the replies with CheckInfoLine and CheckBestMove, which
 * return an empty string when nothing is wrong. Both rely on CheckMove, which tests moves on the
 * referee's own board. The first failure is kept in the GameRecord and ends the game; once the
 * handshakes have succeeded, both programs are still stopped, told the result and asked to quit.
 */
#include "tests/usi/usi_match.h"

#include <algorithm>
#include <cctype>

#include "rules/notation.h"

namespace {

using Clock = std::chrono::steady_clock;

// The referee's own test of a move that leaves the mover's king to be taken at once, which the
// rules core allows and other programs count as illegal.
bool LeavesKingEnPrise(const Position& position, Move move)
{
    // The mover is noted before MakeMove passes the turn. The opponent's captures are then walked
    // one by one, and a capture landing on the square of the mover's king settles the question.
    const int mover = position.SideToMove();
    Position after = position;
    after.MakeMove(move);
    Move reply;
    MoveCursor cursor;
    while (after.NextMove(reply, cursor, CAPTURES_ONLY))
        if (after.BoardAt(reply.toX, reply.ToRank()) == PieceCode(OU, mover)) return true;
    return false;
}

// Empty when the text is a legal move of the position that keeps the king; the move in out.
std::string CheckMove(const std::string& text, const Position& position, Move& out)
{
    // The checks run from cheap to dear, and each relies on the one before: the text must parse,
    // the move must be legal on a copy of the position, and only then is it played to look at the
    // king.
    std::string error;
    if (!ParseMove(text, out, error)) return error;
    Position p = position;
    if (out == Move{} || !p.IsLegal(out, 0)) return "illegal move '" + text + "' in " + ToSfen(position);
    if (LeavesKingEnPrise(position, out)) return "move '" + text + "' leaves its king to be taken in " + ToSfen(position);
    return "";
}

// Accepts 1 to 18 digits without a sign, a length that fits a signed 64-bit integer. The cast
// matters because isdigit is undefined for negative char values.
bool IsCount(const std::string& word)
{
    return !word.empty() && word.size() <= 18 && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit((unsigned char)c); });
}

std::string Moves(const std::vector<std::string>& moves)
{
    std::string text;
    for (const std::string& m : moves) text += (text.empty() ? "" : " ") + m;
    return text;
}

Position StartPosition()
{
    std::vector<Position> game;
    std::string error;
    ParseGame({"startpos"}, 0, false, game, error);
    return game.back();
}

// One player's process with its ponder state. The fields expected and ponderPosition have a
// meaning only while pondering is true. Each go, with or without ponder, adds to gos and each
// bestmove read adds to answers; the two must be equal when the game is over.
struct Seat {
    explicit Seat(const Player& player) : player(player) {}
    // A reference, so the Player must outlive the seat. PlayGame's seats are local and its players
    // belong to the caller.
    const Player& player;
    UsiProcess process;
    bool pondering = false;
    std::string expected;     // the reply it ponders on
    Position ponderPosition;  // the position after that reply
    int gos = 0, answers = 0;
};

}  // namespace

// Reads the line from left to right with one index: a fixed head, then optional score, currmove
// and pv in that order. A part that is missing or out of order leaves words over, which the final
// length check reports.
std::string CheckInfoLine(const std::string& line, const Position& position)
{
    const std::vector<std::string> w = SplitWords(line);
    static const char* const fields[] = {"depth", "seldepth", "time", "nodes", "nps"};
    // The head takes 11 words: "info" and five pairs, with names at 1, 3, 5, 7, 9 and counts at 2,
    // 4, 6, 8, 10. The length is tested first, so the indexing below stays in range.
    if (w.size() < 11 || w[0] != "info") return "malformed info line: " + line;
    for (int i = 0; i < 5; ++i)
        if (w[1 + 2 * i] != fields[i] || !IsCount(w[2 + 2 * i])) return "malformed info line: " + line;
    std::size_t i = 11;
    bool score = false;
    if (i < w.size() && w[i] == "score") {
        if (i + 2 >= w.size() || (w[i + 1] != "cp" && w[i + 1] != "mate")) return "malformed score: " + line;
        const std::string& v = w[i + 2];
        // One leading minus is dropped before the digits are tested, so "-35" passes as "35". A
        // bare "+" or "-" is accepted only after "mate".
        const bool number = IsCount(v[0] == '-' ? v.substr(1) : v);
        if (!number && !(w[i + 1] == "mate" && (v == "+" || v == "-"))) return "malformed score: " + line;
        i += 3;
        if (i < w.size() && (w[i] == "lowerbound" || w[i] == "upperbound")) ++i;
        score = true;
    }
    if (i + 1 < w.size() && w[i] == "currmove") {
        Move m;
        std::string error;
        // A currmove needs only to be legal; the test for a king left to be taken applies to the
        // moves of the pv.
        Position p = position;
        if (!ParseMove(w[i + 1], m, error) || !p.IsLegal(m, 0)) return "illegal currmove: " + line;
        i += 2;
    }
    if (i < w.size() && w[i] == "pv") {
        if (!score) return "pv without a score: " + line;
        Position p = position;
        for (++i; i < w.size(); ++i) {
            Move m;
            // Each pv move is checked in the position reached by the moves before it, so p must
            // advance after every word.
            const std::string error = CheckMove(w[i], p, m);
            if (!error.empty()) return "pv: " + error + ": " + line;
            p.MakeMove(m);
        }
    }
    if (i != w.size()) return "unexpected words in info line: " + line;
    return "";
}

// Accepts "bestmove resign", "bestmove MOVE" and "bestmove MOVE ponder MOVE", and nothing longer
// or between. Resigning passes only when the side to move is mated.
std::string CheckBestMove(const std::string& line, const Position& position)
{
    const std::vector<std::string> w = SplitWords(line);
    if (w.size() < 2 || w[0] != "bestmove") return "malformed bestmove line: '" + line + "'";
    if (w[1] == "resign") {
        Position p = position;
        if (w.size() != 2) return "words after resign: " + line;
        return p.IsMated() ? "" : "resigned in a game that goes on: " + ToSfen(position);
    }
    Move move;
    std::string error = CheckMove(w[1], position, move);
    if (!error.empty()) return error;
    if (w.size() == 2) return "";
    if (w.size() != 4 || w[2] != "ponder") return "malformed bestmove line: '" + line + "'";
    // The ponder move is the opponent's reply, so it is tested after the best move has been
    // played.
    Position after = position;
    after.MakeMove(move);
    Move reply;
    error = CheckMove(w[3], after, reply);
    return error.empty() ? "" : "ponder move: " + error;
}

GameRecord PlayGame(const Player& sente, const Player& gote, const Clocks& clocks, int maxPlies, Milliseconds watchdog)
{
    GameRecord record;
    const auto deadline = Clock::now() + watchdog;
    // Clips each wait to what is left of the watchdog. With 3000 ms left, a wish for 10000 becomes
    // 3000; past the deadline it becomes 0, never a negative wait.
    const auto within = [&](Milliseconds wanted) {
        return std::max(Milliseconds(0), std::min(wanted, std::chrono::duration_cast<Milliseconds>(deadline - Clock::now())));
    };
    // Keeps the first reason only, since later failures are often consequences of it.
    const auto fail = [&](const std::string& why) {
        if (record.failure.empty()) record.failure = why;
    };
    Seat seats[2] = {Seat(sente), Seat(gote)};

    for (Seat& seat : seats) {
        std::string error;
        if (!seat.process.Start(seat.player.path, error)) {
            fail(error);
            return record;
        }
        seat.process.Send("usi");
        // A missing reply is noted without returning, so the other program is tried too; the test
        // after the loop then ends the attempt. Setup lines go between usiok and isready, so that
        // readyok is the answer to a program already set up.
        if (!seat.process.ReadUntil("usiok", within(Milliseconds(10000)))) fail(seat.player.name + ": no usiok");
        for (const std::string& line : seat.player.setup) seat.process.Send(line);
        seat.process.Send("isready");
        if (!seat.process.ReadUntil("readyok", within(Milliseconds(10000)))) fail(seat.player.name + ": no readyok");
        seat.process.Send("usinewgame");
    }
    if (!record.failure.empty()) return record;

    Position position = StartPosition();
    // The start position counts as the first occurrence for the repetition rule.
    std::vector<std::uint64_t> hashes{position.Hash()};
    std::int64_t clock[2] = {clocks.mainMs, clocks.mainMs};
    // After "7g7f 3c3d" with the extra move "2g2f" this gives "position startpos moves 7g7f 3c3d
    // 2g2f"; with neither moves nor extra it gives "position startpos" alone.
    const auto positionCommand = [&](const std::string& extra) {
        const std::string moves = Moves(record.moves) + (extra.empty() || record.moves.empty() ? "" : " ") + extra;
        return "position startpos" + (moves.empty() ? std::string() : " moves " + moves);
    };
    // Reads the clocks at the time of the call. Byoyomi is announced in preference to an
    // increment.
    const auto goTimes = [&] {
        std::string times = "btime " + std::to_string(clock[0]) + " wtime " + std::to_string(clock[1]);
        if (clocks.byoyomiMs > 0) return times + " byoyomi " + std::to_string(clocks.byoyomiMs);
        if (clocks.incrementMs > 0)
            return times + " binc " + std::to_string(clocks.incrementMs) + " winc " + std::to_string(clocks.incrementMs);
        return times;
    };
    // Skips players that are not ours. The position passed as about must be the one the search ran
    // on: for a missed ponder, that is the guessed position and not the one on the board.
    const auto checkLines = [&](const Seat& seat, const std::vector<std::string>& lines, const Position& about) {
        if (!seat.player.ours) return;
        for (const std::string& line : lines) {
            const std::string error = line.rfind("info depth", 0) == 0 ? CheckInfoLine(line, about) : "";
            if (!error.empty()) fail(seat.player.name + ": " + error);
            if (line == "info string ponder result taken over") ++record.takeOvers;
            if (line.rfind("info string error", 0) == 0) fail(seat.player.name + " reported: " + line);
        }
    };

    // A failure inside a turn does not always leave the loop at once; the turn may be finished
    // before this condition stops the game.
    while (record.failure.empty()) {
        const int side = position.SideToMove();
        Seat& seat = seats[side];
        const std::string& name = seat.player.name;
        Position now = position;
        if (now.IsMated()) {
            record.end = side == SENTE ? "sente mated" : "gote mated";
            break;
        }
        if (int(record.moves.size()) >= maxPlies) {
            record.end = "move cap";
            break;
        }

        bool hit = false;
        if (seat.pondering) {
            seat.pondering = false;
            // A seat ponders only after its own move, and its turn comes round after the
            // opponent's reply, so the move list is not empty here.
            if (seat.expected == record.moves.back()) {
                hit = true;
                ++record.ponderHits;
            } else {
                ++record.ponderMisses;
                seat.process.Send("stop");
                std::vector<std::string> lines;
                // The bestmove for the stopped search must be read before the next go. Left in the
                // pipe, it would be taken for the answer to the new position.
                const auto answer = seat.process.ReadUntil("bestmove", within(Milliseconds(10000)), &lines);
                if (!answer) {
                    fail(name + " did not answer stop during a ponder search");
                    break;
                }
                ++seat.answers;
                checkLines(seat, lines, seat.ponderPosition);
                if (seat.player.ours) {
                    const std::string error = CheckBestMove(*answer, seat.ponderPosition);
                    if (!error.empty()) fail(name + " after a ponder miss: " + error);
                }
            }
        }
        // The time limit for this move, byoyomi included. With 1000 ms on the clock and 500 of
        // byoyomi, 1500 are allowed; an answer after 1200 leaves 300, and the main clock falls to
        // 0.
        const std::int64_t allowed = clock[side] + clocks.byoyomiMs;
        // Timing starts after a missed ponder has been settled, so that exchange is not charged to
        // the player.
        const auto start = Clock::now();
        if (hit) {
            // The search already running carries on and answers with a single bestmove, so gos is
            // not raised again.
            seat.process.Send("ponderhit");
        } else {
            seat.process.Send(positionCommand(""));
            seat.process.Send("go " + goTimes());
            ++seat.gos;
        }
        std::vector<std::string> lines;
        // Waits 10 seconds beyond the allowance, watchdog permitting, so that a late answer is
        // reported as a loss on time with its figures and not as no answer at all.
        const auto answer = seat.process.ReadUntil("bestmove", within(Milliseconds(allowed + 10000)), &lines);
        const std::int64_t used = std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
        if (!answer) {
            fail(name + " gave no bestmove for " + positionCommand(""));
            break;
        }
        ++seat.answers;
        if (seat.player.ours) {
            checkLines(seat, lines, position);
            const std::string error = CheckBestMove(*answer, position);
            if (!error.empty()) fail(name + ": " + error);
            if (used > allowed)
                fail(name + " lost on time: " + std::to_string(used) + " ms used of " + std::to_string(allowed));
            std::int64_t& least = record.leastTimeLeftMs[side];
            // A negative value counts as not yet set. An overrun also stores a negative number,
            // but it has just failed the game, so no later turn replaces it.
            least = least < 0 ? allowed - used : std::min(least, allowed - used);
        }
        clock[side] = std::max<std::int64_t>(0, clock[side] - used) + clocks.incrementMs;

        const std::vector<std::string> words = SplitWords(*answer);
        if (words.size() >= 2 && words[1] == "resign") {
            record.end = side == SENTE ? "sente resigned" : "gote resigned";
            break;
        }
        Move move;
        // The move is checked for either player, because an illegal one from the opponent would
        // spoil the referee's position just as much.
        const std::string error = words.size() >= 2 ? CheckMove(words[1], position, move) : "no move";
        if (!error.empty()) {
            fail(name + ": " + error);
            break;
        }
        position.MakeMove(move);
        record.moves.push_back(words[1]);
        hashes.push_back(position.Hash());
        // The list already holds the new position, so the fourth occurrence in the whole game ends
        // it.
        if (std::count(hashes.begin(), hashes.end(), position.Hash()) >= 4) {
            record.end = "repetition";
            break;
        }

        Move reply;
        // An unusable ponder move from a player that is not ours just means no pondering. The
        // clock was updated above, so the go ponder carries the time left after this move.
        if (seat.player.ponder && words.size() == 4 && words[2] == "ponder" && CheckMove(words[3], position, reply).empty()) {
            seat.ponderPosition = position;
            seat.ponderPosition.MakeMove(reply);
            seat.expected = words[3];
            seat.process.Send(positionCommand(words[3]));
            seat.process.Send("go ponder " + goTimes());
            ++seat.gos;
            seat.pondering = true;
        }
    }

    // Index 0 is sente and 1 is gote. An end that is neither a mate nor a resignation, such as the
    // move cap, repetition or a failure, is announced as a draw to both.
    const std::string result[2] = {
        record.end == "gote mated" || record.end == "gote resigned"    ? "win"
        : record.end == "sente mated" || record.end == "sente resigned" ? "lose"
                                                                         : "draw",
        record.end == "sente mated" || record.end == "sente resigned"  ? "win"
        : record.end == "gote mated" || record.end == "gote resigned"   ? "lose"
                                                                         : "draw"};
    // A search still running is ended and its answer collected before gameover. Both programs get
    // their quit before the loop below waits for either of them.
    for (int side = 0; side < 2; ++side) {
        Seat& seat = seats[side];
        if (seat.pondering) {
            seat.process.Send("stop");
            std::vector<std::string> lines;
            if (seat.process.ReadUntil("bestmove", within(Milliseconds(10000)), &lines))
                ++seat.answers;
            else
                fail(seat.player.name + " did not answer stop at the end of the game");
        }
        seat.process.Send("gameover " + result[side]);
        seat.process.Send("quit");
    }
    for (Seat& seat : seats) {
        // Expected answers have been read by now, so a bestmove among the remaining output is one
        // too many.
        for (const std::string& line : seat.process.ReadToEnd(within(Milliseconds(10000))))
            if (line.rfind("bestmove", 0) == 0) fail(seat.player.name + " answered a go twice: " + line);
        if (!seat.process.OutputEnded()) fail(seat.player.name + " did not close its output after quit");
        const int status = seat.process.WaitForExit(within(Milliseconds(10000)));
        if (status != 0) fail(seat.player.name + " exited with status " + std::to_string(status));
        // A ponder hit is one go and one answer; a miss is two of each, the stopped search and the
        // new one.
        if (seat.gos != seat.answers)
            fail(seat.player.name + ": " + std::to_string(seat.gos) + " go commands, " + std::to_string(seat.answers) + " bestmoves");
    }
    return record;
}

std::string Describe(const GameRecord& record)
{
    return std::to_string(record.moves.size()) + " plies (" + record.end + "), ponder hits " +
           std::to_string(record.ponderHits) + ", misses " + std::to_string(record.ponderMisses) + ", take-overs " +
           std::to_string(record.takeOvers) + ", least time left: sente " + std::to_string(record.leastTimeLeftMs[0]) +
           " ms, gote " + std::to_string(record.leastTimeLeftMs[1]) + " ms\nmoves: " + Moves(record.moves) +
           (record.failure.empty() ? "" : "\nfailure: " + record.failure);
}
