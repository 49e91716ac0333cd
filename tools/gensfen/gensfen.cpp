#include "tools/gensfen/gensfen.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/strong/strong_bot.h"
#include "tools/gensfen/training_record.h"
#include "tools/gensfen/usi_opponent.h"
#include "tools/match/referee.h"

namespace {

std::vector<strong::SMove> LegalMoves(const Position& position)
{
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
    std::seed_seq seeds{std::uint32_t(settings.seed), std::uint32_t(settings.seed >> 32),
                        std::uint32_t(index), std::uint32_t(index >> 32)};
    std::mt19937_64 random(seeds);
    for (int ply = 0; ply < settings.randomPlies; ++ply) {
        const std::vector<strong::SMove> moves = LegalMoves(game.back());
        if (moves.empty()) return false;
        Position next = game.back();
        next.MakeMove(strong::ToRulesMove(moves[random() % moves.size()]));
        game.push_back(next);
    }
    return !LegalMoves(game.back()).empty();
}

// The side the opponent plays in game index, drawn from (seed, index) alone like the opening, so
// that it does not depend on how the run is sharded.
int OpponentSide(const GensfenSettings& settings, std::uint64_t index)
{
    std::seed_seq seeds{std::uint32_t(settings.seed), std::uint32_t(settings.seed >> 32),
                        std::uint32_t(index), std::uint32_t(index >> 32), 0x5eedu};
    std::mt19937_64 random(seeds);
    return int(random() & 1);
}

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
    bot.SetTimeLimit(1e6);
    if (!settings.evalFile.empty()) {
        auto network = strong::nnue::NamedNetwork(settings.evalFile, error);
        if (!network) return false;
        bot.SetNetwork(network);
    }
    UsiOpponent opponent;
    if (!settings.opponent.empty() &&
        !opponent.Start(settings.opponent, settings.opponentOptions, settings.opponentGo, error)) {
        error = "the opponent: " + error;
        return false;
    }
    for (int index = settings.shard - 1; index < settings.games; index += settings.shards) {
        std::vector<Position> game(1);
        game[0].SetStartPosition();
        if (!PlayOpening(settings, std::uint64_t(index), game)) continue;
        const int opponentSide =
            settings.opponent.empty() ? -1 : OpponentSide(settings, std::uint64_t(index));
        bot.NewGame();
        if (opponentSide >= 0) opponent.NewGame();
        std::vector<PlyState> states;
        for (const Position& p : game) states.push_back({p.Hash(), p.SideToMove(), InCheck(p)});
        std::vector<Pending> pending;
        int winner = -1;  // the side that won, -1 for a draw
        bool unbalanced = false;
        while (int(game.size()) - 1 < settings.maxPlies) {
            Position now = game.back();
            Move move = Move::NoMove();
            if (now.SideToMove() == opponentSide && !now.IsMated()) {
                if (!opponent.Reply(game, move, error)) {
                    error = "the opponent: " + error;
                    return false;
                }
            } else if (!now.IsMated() && bot.Think(game, move) && !move.IsNone()) {
                const int value = bot.LastValue();
                if (pending.empty() && settings.openingMargin > 0 &&
                    std::abs(value) > settings.openingMargin) {
                    unbalanced = true;
                    break;
                }
                pending.push_back({RecordOf(now, value, int(game.size()) - 1), now.SideToMove()});
                if (settings.resignValue > 0 && std::abs(value) >= settings.resignValue) {
                    winner = value > 0 ? now.SideToMove() : now.SideToMove() ^ 1;
                    break;
                }
            }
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
        for (Pending& p : pending) {
            p.record.result = std::int8_t(winner < 0 ? 0 : winner == p.side ? 1 : -1);
            const auto bytes = Encode(p.record);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        ++summary.games;
        summary.positions += std::int64_t(pending.size());
        if (winner < 0)
            ++summary.draws;
        else
            ++summary.wins[winner];
    }
    if (!out) {
        error = "cannot write the records";
        return false;
    }
    return true;
}
