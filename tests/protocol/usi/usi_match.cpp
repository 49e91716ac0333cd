/*
 * Judges what an engine writes by splitting each line into words and replaying its moves on copies
 * of the position. Each checker returns an empty string for a sound line and a message for the
 * first problem it meets. PlayGame wraps both checkers in a callback and hands it to the match
 * tool's referee together with the players, clocks and limits. StartEngine stands apart: it serves
 * tests that talk to a process directly instead of through the referee.
 */
#include "tests/protocol/usi/usi_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "rules/notation.h"
#include "tools/match/referee.h"

namespace {

bool IsCount(const std::string& word)
{
    // Eighteen digits fit in a signed 64-bit integer, whose largest value has nineteen. The cast
    // matters because isdigit is undefined for negative char values.
    return !word.empty() && word.size() <= 18 && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit((unsigned char)c);
    });
}

}  // namespace

std::string CheckInfoLine(const std::string& line, const Position& position)
{
    const std::vector<std::string> w = SplitWords(line);
    static const char* const fields[] = {"depth", "seldepth", "time", "nodes", "nps"};
    if (w.size() < 11 || w[0] != "info") return "malformed info line: " + line;
    for (int i = 0; i < 5; ++i)
        if (w[1 + 2 * i] != fields[i] || !IsCount(w[2 + 2 * i]))
            return "malformed info line: " + line;
    // The word "info" and five name-value pairs fill indexes 0 to 10. From here i marks the first
    // word not yet accepted, and each optional part moves it on only if it stands in its expected
    // place.
    std::size_t i = 11;
    if (i + 1 < w.size() && w[i] == "multipv") {
        if (!IsCount(w[i + 1]) || w[i + 1] == "0") return "malformed multipv: " + line;
        i += 2;
    }
    bool score = false;
    if (i < w.size() && w[i] == "score") {
        if (i + 2 >= w.size() || (w[i + 1] != "cp" && w[i + 1] != "mate"))
            return "malformed score: " + line;
        const std::string& v = w[i + 2];
        // A lone "-" leaves an empty string, which is no count, so it passes only through the next
        // test, as "mate -" with no length given.
        const bool number = IsCount(v[0] == '-' ? v.substr(1) : v);
        if (!number && !(w[i + 1] == "mate" && (v == "+" || v == "-")))
            return "malformed score: " + line;
        i += 3;
        if (i < w.size() && (w[i] == "lowerbound" || w[i] == "upperbound")) ++i;
        score = true;
    }
    if (i + 1 < w.size() && w[i] == "currmove") {
        Move m;
        std::string error;
        Position p = position;
        if (!ParseMove(w[i + 1], m, error) || !p.IsLegal(m, 0)) return "illegal currmove: " + line;
        i += 2;
    }
    if (i < w.size() && w[i] == "pv") {
        if (!score) return "pv without a score: " + line;
        Position p = position;
        // Each move is checked in the position left by the moves before it, so p must advance
        // after every one. A "pv" with no moves after it passes.
        for (++i; i < w.size(); ++i) {
            Move m;
            const std::string error = CheckMove(w[i], p, m);
            if (!error.empty()) return "pv: " + error + ": " + line;
            p.MakeMove(m);
        }
    }
    // Catches parts out of order as well as unknown words: with "currmove" before "score", i stops
    // at "score" and the line is refused.
    if (i != w.size()) return "unexpected words in info line: " + line;
    return "";
}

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
    // The ponder move belongs to the opponent, so it is checked only after the best move has been
    // played.
    Position after = position;
    after.MakeMove(move);
    Move reply;
    error = CheckMove(w[3], after, reply);
    return error.empty() ? "" : "ponder move: " + error;
}

GameRecord PlayGame(const Player& sente, const Player& gote, const Clocks& clocks, int maxPlies,
                    Milliseconds watchdog)
{
    // One counter serves both players, so self-play reports the sum of both engines' takeovers.
    int takeOvers = 0;
    const auto spec = [&](const Player& player) {
        // Our engine keeps its clock as a GUI holds it; the other is only held to a generous bound.
        EngineSpec engine{.name = player.name,
                          .command = {player.path},
                          .setup = player.setup,
                          .ponder = player.ponder,
                          .timeMarginMs = player.ours ? LATENCY_ALLOWANCE_MS : 10000,
                          .check = nullptr};
        if (player.ours)
            engine.check = [&takeOvers](const std::vector<std::string>& lines,
                                        const std::string& bestmove, const Position& about) {
                // Only "info depth" lines have the layout CheckInfoLine demands; the closing "info
                // time" line would fail it.
                for (const std::string& line : lines) {
                    const std::string error =
                        line.rfind("info depth", 0) == 0 ? CheckInfoLine(line, about) : "";
                    if (!error.empty()) return error;
                    if (line == "info string ponder result taken over") ++takeOvers;
                    if (line.rfind("info string error", 0) == 0) return "reported: " + line;
                }
                return CheckBestMove(bestmove, about);
            };
        return engine;
    };
    GameSettings settings;
    settings.time = {
        .mainMs = clocks.mainMs, .byoyomiMs = clocks.byoyomiMs, .incrementMs = clocks.incrementMs};
    settings.maxPlies = maxPlies;
    settings.watchdog = watchdog;
    // The EngineSpec arguments select the referee's overload, so this is not recursion.
    GameRecord record = PlayGame(spec(sente), spec(gote), settings);
    if (takeOvers > 0) std::cout << "ponder results taken over: " << takeOvers << '\n';
    return record;
}

void StartEngine(UsiProcess& engine, const std::string& path)
{
    std::string error;
    // A failed ASSERT returns from this function only; the calling test runs on unless it checks
    // for fatal failures itself.
    ASSERT_TRUE(engine.Start(path, error)) << error;
    engine.Send("usi");
    ASSERT_TRUE(engine.ReadUntil("usiok", Milliseconds(10000)))
        << path << " did not finish its handshake";
}
