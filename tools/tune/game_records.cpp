/*
 * Turns a record file into games with checked moves, and replays a game into its positions.
 * ReadRecordedGames has the file parsed, joins opening and played moves, and runs GamePositions
 * only to check them. A game with a problem from either step becomes a warning, while one with a
 * fault is dropped silently.
 */
#include "tools/tune/game_records.h"

#include "rules/notation.h"
#include "tools/match/record_file.h"

bool ReadRecordedGames(std::istream& in, std::vector<RecordedGame>& games,
                       std::vector<std::string>& warnings, std::string& error)
{
    std::vector<ReadEntry> entries;
    // Nothing is added to games or warnings when the file cannot be read; otherwise new entries go
    // after those already there.
    if (!ReadRecordFile(in, entries, error)) return false;
    for (const ReadEntry& read : entries) {
        const RecordEntry& entry = read.entry;
        if (!entry.fault.empty()) continue;  // left out as the match meant
        std::vector<std::string> moves = entry.opening;
        moves.insert(moves.end(), entry.moves.begin(), entry.moves.end());
        std::string problem = read.problem;
        std::vector<Position> positions;
        // A problem found by the reader takes precedence, and such a game is not replayed.
        if (problem.empty()) GamePositions(moves, positions, problem);
        if (problem.empty())
            games.push_back({moves, entry.outcome == Outcome::SENTE_WINS  ? 1.0
                                    : entry.outcome == Outcome::GOTE_WINS ? 0.0
                                                                          : 0.5});
        else
            warnings.push_back("game " + entry.number + " (line " + std::to_string(read.line) +
                               "): " + problem + "; left out");
    }
    return true;
}

bool GamePositions(const std::vector<std::string>& moves, std::vector<Position>& positions,
                   std::string& error)
{
    Position walk;
    walk.SetStartPosition();
    std::vector<Position> result;
    // The start position counts too, so three moves give four positions.
    result.reserve(moves.size() + 1);
    const auto keep = [&] {
        BoardCodes codes;
        HandCounts hands;
        walk.GetBoard(codes, hands);
        Position& p = result.emplace_back();
        p.SetStartPosition();
        p.SetBoard(codes, hands);
        p.SetSideToMove(walk.SideToMove());
    };
    keep();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        Move move;
        std::string why;
        const std::string where = " (move " + std::to_string(i + 1) + " of the game)";
        if (!ParseMove(moves[i], move, why)) return error = why + where, false;
        if (!walk.IsLegal(move, 0)) return error = "illegal move '" + moves[i] + "'" + where, false;
        walk.MakeMove(move);
        keep();
    }
    // Handed over only here, so a bad move leaves the caller's positions as they were.
    positions = std::move(result);
    return true;
}
