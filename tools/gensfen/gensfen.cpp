/*
 * Turns seeded random openings into labelled training records. For a game index of the shard,
 * GenerateTrainingData grows a list of positions by PlayOpening, then takes moves from the bot's
 * search or, on the opponent's side, from the engine process, until the game ends. A searched
 * position waits in a pending list, because its result is known only at the end; then the game's
 * records are encoded and written together. The bot, its iteration listener and the opponent live
 * through the whole run, while the random streams are seeded anew for each game.
 */
#include "tools/gensfen/gensfen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/strong/strong_bot.h"
#include "tools/gensfen/training_record.h"
#include "tools/gensfen/usi_opponent.h"
#include "tools/match/referee.h"

namespace {

std::vector<strong::SMove> LegalMoves(const Position& position)
{
    // A position that Set refuses yields an empty list, which PlayOpening treats like a position
    // without moves.
    strong::SPosition s;
    std::vector<strong::SMove> moves;
    if (!s.Set(position)) return moves;
    strong::MoveList list;
    s.GenerateLegal(list);
    return {list.moves, list.moves + list.size};
}

// The random opening of game index; false when it ends the game (no move left).
bool PlayOpening(const GensfenSettings& settings, std::uint64_t index, std::vector<Position>& game)
{
    // seed_seq keeps 32 bits of each value, so the 64-bit seed and index go in as halves.
    std::seed_seq seeds{std::uint32_t(settings.seed), std::uint32_t(settings.seed >> 32),
                        std::uint32_t(index), std::uint32_t(index >> 32)};
    std::mt19937_64 random(seeds);
    for (int ply = 0; ply < settings.randomPlies; ++ply) {
        const std::vector<strong::SMove> moves = LegalMoves(game.back());
        if (moves.empty()) return false;
        Position next = game.back();
        // The generator and a plain modulo are fully defined by the standard, so a seed gives the
        // same opening with any library; uniform_int_distribution would not promise that.
        next.MakeMove(strong::ToRulesMove(moves[random() % moves.size()]));
        game.push_back(next);
    }
    // The loop looks for moves before each ply, so the position after the last one is tested here.
    return !LegalMoves(game.back()).empty();
}

// The random numbers of game index for one use (stream), drawn from (seed, index) alone like the
// opening, so that they do not depend on how the run is sharded.
std::mt19937_64 GameRandom(const GensfenSettings& settings, std::uint64_t index,
                           std::uint32_t stream)
{
    // The fifth word sets each stream apart from the others and from the opening's four-word seed.
    std::seed_seq seeds{std::uint32_t(settings.seed), std::uint32_t(settings.seed >> 32),
                        std::uint32_t(index), std::uint32_t(index >> 32), stream};
    return std::mt19937_64(seeds);
}

// The side the opponent plays in game index.
int OpponentSide(const GensfenSettings& settings, std::uint64_t index)
{
    return int(GameRandom(settings, index, 0x5eedu)() & 1);
}

// The best moves of the last search's deepest iteration with their values, best first, as the
// search reports them.
struct SearchLines {
    std::vector<std::pair<strong::SMove, int>> lines;
    void Take(const strong::IterationReport& report)
    {
        if (report.line == 1) lines.clear();
        if (!report.pv.empty()) lines.emplace_back(report.pv[0], report.value);
    }
    // One of the lines within margin of the best, all alike; none without lines.
    Move Draw(int margin, std::mt19937_64& random) const
    {
        // Counts the leading lines that are good enough, relying on best-first order: with values
        // 120, 90, 60 and margin 50 the bound is 70, so near is 2 and the draw is between the
        // first two.
        std::size_t near = 0;
        while (near < lines.size() && lines[near].second >= lines[0].second - margin) ++near;
        if (near == 0) return Move::NoMove();
        return strong::ToRulesMove(lines[random() % near].first);
    }
};

// A record waiting for its game's result; side is the side to move there, from which the result is
// seen.
struct Pending {
    TrainingRecord record;
    int side;
};

}  // namespace

bool GenerateTrainingData(const GensfenSettings& settings, std::ostream& out,
                          GensfenSummary& summary, std::string& error)
{
    if (settings.shards < 1 || settings.shard < 1 || settings.shard > settings.shards) {
        error = "--shard must be K/N with 1 <= K <= N";
        return false;
    }
    CStrongBot bot;
    bot.SetMaxDepth(settings.depth);
    // A limit this large leaves the depth to end the search, so that the data does not depend on
    // the machine's speed.
    bot.SetTimeLimit(1e6);
    if (!settings.evalFile.empty()) {
        auto network = strong::nnue::NamedNetwork(settings.evalFile, error);
        if (!network) return false;
        bot.SetNetwork(network);
    }
    SearchLines searchLines;
    bot.SetIterationListener(
        [&searchLines](const strong::IterationReport& report) { searchLines.Take(report); });
    UsiOpponent opponent;
    if (!settings.opponent.empty() &&
        !opponent.Start(settings.opponent, settings.opponentOptions, settings.opponentGo, error)) {
        error = "the opponent: " + error;
        return false;
    }
    // The player's move: before ply variedUntil of the game, drawn among its near-best lines.
    std::mt19937_64 varyRandom;
    int variedUntil = 0;
    const auto think = [&](const std::vector<Position>& game, Move& move) {
        // The list includes the start position, so size - 1 is the ply. With 8 random plies and
        // varyPlies 4, variedUntil is 12 and plies 8 to 11 are varied; the opponent's plies count
        // too.
        const bool varied = int(game.size()) - 1 < variedUntil;
        bot.SetMultiPv(varied ? settings.varyLines : 1);
        if (!bot.Think(game, move)) return false;
        if (varied && !move.IsNone()) {
            const Move drawn = searchLines.Draw(settings.varyMargin, varyRandom);
            if (!drawn.IsNone()) move = drawn;
        }
        return true;
    };
    // Indices start at 0: shard 2 of 3 plays 1, 4, 7 and so on.
    for (int index = settings.shard - 1; index < settings.games; index += settings.shards) {
        std::vector<Position> game(1);
        game[0].SetStartPosition();
        // An opening that runs out of moves is skipped without entering any count of the summary.
        if (!PlayOpening(settings, std::uint64_t(index), game)) continue;
        const int opponentSide =
            settings.opponent.empty() ? -1 : OpponentSide(settings, std::uint64_t(index));
        varyRandom = GameRandom(settings, std::uint64_t(index), 0x7a11u);
        variedUntil = int(game.size()) - 1 + settings.varyPlies;
        bot.NewGame();
        if (opponentSide >= 0) opponent.NewGame();
        std::vector<PlyState> states;
        // The opening's positions count for repetition too, so states starts with one entry for
        // each position so far.
        for (const Position& p : game) states.push_back({p.Hash(), p.SideToMove(), InCheck(p)});
        std::vector<Pending> pending;
        int winner = -1;  // the side that won, -1 for a draw
        bool unbalanced = false;
        while (int(game.size()) - 1 < settings.maxPlies) {
            // A copy, because the move is made on it while game keeps the position before the
            // move.
            Position now = game.back();
            Move move = Move::NoMove();
            // Without an opponent opponentSide is -1, which matches no side, so the bot plays
            // both.
            if (now.SideToMove() == opponentSide && !now.IsMated()) {
                if (!opponent.Reply(game, move, error)) {
                    error = "the opponent: " + error;
                    return false;
                }
            } else if (!now.IsMated() && think(game, move) && !move.IsNone()) {
                const int value = bot.LastValue();
                // An empty pending list marks the game's first search, so the margin judges the
                // opening and not later play.
                if (pending.empty() && settings.openingMargin > 0 &&
                    std::abs(value) > settings.openingMargin) {
                    unbalanced = true;
                    break;
                }
                pending.push_back({RecordOf(now, value, int(game.size()) - 1), now.SideToMove()});
                // The value is for the side to move: at resignValue 2000, a value of -2300 makes
                // the other side the winner. The record is already pending, so the deciding
                // position is written too.
                if (settings.resignValue > 0 && std::abs(value) >= settings.resignValue) {
                    winner = value > 0 ? now.SideToMove() : now.SideToMove() ^ 1;
                    break;
                }
            }
            // Being mated, resigning (the opponent's NoMove) and a search that gives no move all
            // end the game as a loss for the side to move.
            if (now.IsMated() || move.IsNone()) {
                winner = now.SideToMove() ^ 1;
                break;
            }
            now.MakeMove(move);
            game.push_back(now);
            states.push_back({now.Hash(), now.SideToMove(), InCheck(now)});
            const RepetitionVerdict repetition = FourfoldRepetition(states);
            if (repetition.loser >= 0) {
                winner = repetition.loser ^ 1;
                break;
            }
        }
        if (unbalanced) {
            ++summary.unbalanced;
            continue;
        }
        // The game's records go out together and are flushed: the first write that fails stops
        // the run, and summary.positions counts only the records written before it.
        std::string bytes;
        for (Pending& p : pending) {
            // With winner 1, records of side 1 get 1 and those of side 0 get -1; a draw gives 0 to
            // both.
            p.record.result = std::int8_t(winner < 0 ? 0 : winner == p.side ? 1 : -1);
            const auto record = Encode(p.record);
            bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        }
        // Cleared first, so that an older error is not reported as the reason for a failed write.
        errno = 0;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write the records of game " + std::to_string(index + 1) + ": " +
                    (errno ? std::strerror(errno) : "write failed");
            return false;
        }
        ++summary.games;
        summary.positions += std::int64_t(pending.size());
        if (winner < 0)
            ++summary.draws;
        else
            ++summary.wins[winner];
    }
    return true;
}
