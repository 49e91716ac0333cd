/*
 * Plays a match on a pool of threads and prints its figures. RunMatch's workers draw game numbers
 * from a shared counter, play each game without the lock, then take the lock to count it, print
 * its line and write its record. A game that cannot start, a failed record write or a decided SPRT
 * sets stop, after which running games finish but no new one begins. PrintSummary works from the
 * finished MatchResult, so it belongs after RunMatch has returned.
 */
#include "tools/match/match.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/match/record_file.h"

namespace {

std::string Fixed(double value, int decimals)
{
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    std::ostringstream text;
    // What rounds to zero prints as "0.0", never "-0.0".
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string TallyText(const Tally& tally)
{
    return "+" + std::to_string(tally.wins) + " =" + std::to_string(tally.draws) + " -" +
           std::to_string(tally.losses);
}

std::string VerdictText(SprtVerdict verdict)
{
    return verdict == SprtVerdict::ACCEPT_H1   ? "H1 accepted (elo1)"
           : verdict == SprtVerdict::ACCEPT_H0 ? "H0 accepted (elo0)"
                                               : "continue";
}

}  // namespace

std::string MatchTimeText(const MatchSettings& settings)
{
    std::string odds;
    for (const EngineSpec& engine : settings.engines)
        if (engine.moveTimeMs > 0)
            odds += (odds.empty() ? " (" : ", ") + engine.name + " " +
                    std::to_string(engine.moveTimeMs) + " ms";
    return TimeControlText(settings.game.time) + (odds.empty() ? "" : odds + ")");
}

// settings.openings must not be empty, since the opening's index is taken modulo its size.
MatchResult RunMatch(const MatchSettings& settings, std::ostream& progress, std::ostream* record)
{
    MatchResult result;
    std::mutex lock;  // guards result, the streams and stop's meaning together
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    const auto worker = [&] {
        for (;;) {
            // Each number is handed out once. A worker that draws one past the last game, or after
            // stop is set, leaves it unplayed.
            const int index = next.fetch_add(1);
            if (index >= settings.games || stop.load()) return;
            // Indices 4 and 5 both take opening 2, with the first engine as sente in 4 and as gote
            // in 5. With three openings, 6 and 7 start again at opening 0.
            const bool firstIsSente = index % 2 == 0;
            const EngineSpec& sente = settings.engines[firstIsSente ? 0 : 1];
            const EngineSpec& gote = settings.engines[firstIsSente ? 1 : 0];
            GameSettings game = settings.game;
            game.opening = settings.openings[std::size_t(index / 2) % settings.openings.size()];
            const GameRecord played = PlayGame(sente, gote, game);

            // Held to the end of the loop's body, so that one game's counts, progress line and
            // record entry are not mixed with another's.
            std::lock_guard<std::mutex> guard(lock);
            // Left before any counting: such a game is in neither the tally nor the pairs. The
            // first error is kept when several workers fail.
            if (played.end == GameEnd::NOT_STARTED) {
                if (result.error.empty()) result.error = played.failure;
                stop = true;
                return;
            }
            const bool firstWon =
                played.outcome == (firstIsSente ? Outcome::SENTE_WINS : Outcome::GOTE_WINS);
            if (played.outcome == Outcome::DRAW)
                ++result.tally.draws;
            else if (firstWon)
                ++result.tally.wins;
            else
                ++result.tally.losses;
            // Points are counted in halves: 2 for a win, 1 for a draw, 0 for a loss. The index
            // names the game, as games may finish out of order.
            result.pairs.Add(index, played.outcome == Outcome::DRAW ? 1 : firstWon ? 2 : 0);
            if (played.outcome == Outcome::SENTE_WINS) ++result.senteWins;
            if (played.outcome == Outcome::GOTE_WINS) ++result.goteWins;
            ++result.played;
            const std::string endText = EndText(played);
            auto end = std::find_if(result.ends.begin(), result.ends.end(),
                                    [&](const auto& e) { return e.first == endText; });
            if (end == result.ends.end())
                result.ends.push_back({endText, 1});
            else
                ++end->second;

            const EloEstimate elo = EstimateElo(result.tally);
            progress << "game " << index + 1 << ": " << sente.name << " - " << gote.name << " "
                     << ResultText(played.outcome) << " (" << endText << ", " << played.moves.size()
                     << " plies)  " << settings.engines[0].name << " " << TallyText(result.tally)
                     << ", Elo " << Fixed(elo.elo, 1) << " +/- " << Fixed(elo.margin, 1) << '\n';
            if (!played.failure.empty()) progress << "  fault: " << played.failure << '\n';
            progress.flush();
            if (record) {
                WriteRecordEntry({.number = std::to_string(index + 1),
                                  .sente = sente.name,
                                  .gote = gote.name,
                                  .timeControl = MatchTimeText(settings),
                                  .opening = played.opening,
                                  .moves = played.moves,
                                  .outcome = played.outcome,
                                  .end = played.end,
                                  .fault = played.failure},
                                 *record);
                // Cleared so that an errno left by some earlier call is not reported; if the flush
                // sets none, the message says "write failed".
                errno = 0;
                record->flush();
                // A stream's failed state lasts, so this also catches a write that failed inside
                // WriteRecordEntry.
                if (!*record) {
                    const int code = errno;
                    if (result.error.empty()) {
                        result.error = std::string("cannot write the record of game ") +
                                       std::to_string(index + 1) + ": " +
                                       (code ? std::strerror(code) : "write failed");
                        result.recordFailed = true;
                    }
                    stop = true;
                    return;
                }
            }
            // Tested after each counted game. With four threads, up to three games may still be
            // running when the test decides, and they are counted too.
            if (settings.sprt &&
                Sprt(result.tally, *settings.sprt).verdict != SprtVerdict::CONTINUE)
                stop = true;
        }
    };

    // The first position ever made draws the process-wide hash keys: here, before the games'
    // threads make theirs.
    const Position drawsTheKeys;
    // Two games with a concurrency of 8 get two threads; a concurrency of 0 still gets one.
    const int threads = std::max(1, std::min(settings.concurrency, settings.games));
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    // The workers refer to this function's locals, so they must be joined before it returns; after
    // that, result needs no lock.
    for (std::thread& thread : pool) thread.join();
    std::sort(result.ends.begin(), result.ends.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return result;
}

void PrintSummary(const MatchSettings& settings, const MatchResult& result, std::ostream& out)
{
    const Tally& tally = result.tally;
    const EloEstimate elo = EstimateElo(tally);
    out << settings.engines[0].name << " vs " << settings.engines[1].name << ", "
        << MatchTimeText(settings) << ", " << result.played << " games\n";
    out << "W/D/L: " << tally.wins << " / " << tally.draws << " / " << tally.losses << "\n";
    out << "Pentanomial (pairs scoring 0 / 0.5 / 1 / 1.5 / 2):";
    // The index counts half points, so pairs[3] holds the pairs that scored 1.5.
    for (int points = 0; points < 5; ++points)
        out << (points ? " / " : " ") << result.pairs.Counts().pairs[points];
    if (const int unpaired = result.pairs.Unpaired())
        out << ", " << unpaired << (unpaired == 1 ? " game" : " games") << " unpaired";
    out << "\n";
    out << "Score: " << Fixed(100 * tally.Score(), 1) << " % ("
        << Fixed(tally.wins + 0.5 * tally.draws, 1) << " of " << tally.Games() << ")\n";
    out << "Elo: " << Fixed(elo.elo, 1) << " +/- " << Fixed(elo.margin, 1) << " (95 %)";
    const EloEstimate byPairs = EstimateEloByPairs(result.pairs.Counts());
    // An infinite margin by pairs is left out, while the one by games above prints as "inf".
    if (!std::isinf(byPairs.margin)) out << ", by pairs +/- " << Fixed(byPairs.margin, 1);
    out << "\n";
    if (settings.sprt) {
        const SprtState sprt = Sprt(tally, *settings.sprt);
        out << "SPRT (elo0 " << Fixed(settings.sprt->elo0, 1) << ", elo1 "
            << Fixed(settings.sprt->elo1, 1) << ", alpha " << settings.sprt->alpha << ", beta "
            << settings.sprt->beta << "): LLR " << Fixed(sprt.llr, 2) << " ("
            << Fixed(sprt.lower, 2) << ", " << Fixed(sprt.upper, 2)
            << "): " << VerdictText(sprt.verdict) << "\n";
        // This verdict is only printed: RunMatch stops by the test on the tally, and the two can
        // differ.
        const SprtState pairSprt = PentanomialSprt(result.pairs.Counts(), *settings.sprt);
        out << "SPRT by pairs: LLR " << Fixed(pairSprt.llr, 2) << " (" << Fixed(pairSprt.lower, 2)
            << ", " << Fixed(pairSprt.upper, 2) << "): " << VerdictText(pairSprt.verdict) << "\n";
    }
    out << "Sente won " << result.senteWins << ", gote won " << result.goteWins << "\n";
    out << "Ends:";
    for (std::size_t i = 0; i < result.ends.size(); ++i)
        out << (i ? ", " : " ") << result.ends[i].first << " " << result.ends[i].second;
    out << "\n";
}
