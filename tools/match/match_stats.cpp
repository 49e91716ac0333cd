#include "tools/match/match_stats.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Z95 = 1.959963984540054;  // the two-sided 95 % quantile of the normal distribution

// The variance of one game's points about the mean score.
double GameVariance(const Tally& tally, double score)
{
    // Must not be zero; both callers return early on an empty tally. One win, two draws and one
    // loss score 0.5 and give (0.25 + 0 + 0.25) / 4 = 0.125.
    const double n = tally.Games();
    return (tally.wins * (1 - score) * (1 - score) + tally.draws * (0.5 - score) * (0.5 - score) +
            tally.losses * score * score) /
           n;
}

// Half the width of the 95 % interval in Elo about a score with this standard deviation.
double EloMargin(double score, double deviation)
{
    return (EloFromScore(score + Z95 * deviation) - EloFromScore(score - Z95 * deviation)) / 2;
}

// The test's bounds, before any result.
SprtState SprtBounds(const SprtSettings& settings)
{
    SprtState state;
    state.lower = std::log(settings.beta / (1 - settings.alpha));
    state.upper = std::log((1 - settings.beta) / settings.alpha);
    return state;
}

// The state with the verdict its log-likelihood ratio gives.
SprtState Decided(SprtState state)
{
    state.verdict = state.llr >= state.upper   ? SprtVerdict::ACCEPT_H1
                    : state.llr <= state.lower ? SprtVerdict::ACCEPT_H0
                                               : SprtVerdict::CONTINUE;
    return state;
}

}  // namespace

double Tally::Score() const { return Games() == 0 ? 0.5 : (wins + 0.5 * draws) / Games(); }

double EloFromScore(double score)
{
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    return -400 * std::log10(1 / score - 1);
}

double ScoreFromElo(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

EloEstimate EstimateElo(const Tally& tally)
{
    if (tally.Games() == 0) return {0, std::numeric_limits<double>::infinity()};
    const double score = tally.Score();
    const double deviation = std::sqrt(GameVariance(tally, score) / tally.Games());
    const double elo = EloFromScore(score);
    // All wins or all losses: the estimate itself is unbounded.
    if (std::isinf(elo)) return {elo, std::numeric_limits<double>::infinity()};
    return {elo, EloMargin(score, deviation)};
}

EloEstimate EstimateEloByPairs(const Pentanomial& pentanomial)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    double n = 0, points = 0;
    for (int k = 0; k < 5; ++k) {
        n += pentanomial.pairs[k];
        points += pentanomial.pairs[k] * 0.25 * k;  // a pair's score per game: 0, 1/4, ... 1
    }
    if (n == 0) return {0, INF};
    const double score = points / n;
    double variance = 0;
    for (int k = 0; k < 5; ++k)
        variance += pentanomial.pairs[k] * (0.25 * k - score) * (0.25 * k - score);
    variance /= n;
    const double elo = EloFromScore(score);
    if (n < 2 || variance <= 0 || std::isinf(elo)) return {elo, INF};
    return {elo, EloMargin(score, std::sqrt(variance / n))};
}

SprtState Sprt(const Tally& tally, const SprtSettings& settings)
{
    SprtState state = SprtBounds(settings);
    if (tally.Games() == 0) return state;
    const double score = tally.Score();
    const double variance = GameVariance(tally, score);
    // Every game alike (all wins, all draws or all losses) tells nothing about the spread yet.
    if (variance <= 0) return state;
    const double s0 = ScoreFromElo(settings.elo0);
    const double s1 = ScoreFromElo(settings.elo1);
    state.llr = tally.Games() * (s1 - s0) * (2 * score - s0 - s1) / (2 * variance);
    return Decided(state);
}

SprtState PentanomialSprt(const Pentanomial& pentanomial, const SprtSettings& settings)
{
    SprtState state = SprtBounds(settings);
    double n = 0, points = 0;
    for (int k = 0; k < 5; ++k) {
        n += pentanomial.pairs[k];
        points += pentanomial.pairs[k] * 0.25 * k;
    }
    if (n == 0) return state;
    // The mean square distance of the pairs' scores from s.
    const auto spread = [&](double s) {
        double sum = 0;
        for (int k = 0; k < 5; ++k) sum += pentanomial.pairs[k] * (0.25 * k - s) * (0.25 * k - s);
        return sum / n;
    };
    // Every pair alike tells nothing about the spread yet.
    if (spread(points / n) <= 0) return state;
    state.llr =
        n / 2 * std::log(spread(ScoreFromElo(settings.elo0)) / spread(ScoreFromElo(settings.elo1)));
    return Decided(state);
}

void PairCounter::Add(int game, int halfPoints)
{
    const int pair = game / 2;
    const auto partner = waiting.find(pair);
    if (partner == waiting.end()) {
        waiting[pair] = halfPoints;
        return;
    }
    // The half points of both games add up to the index: a win (2) and a draw (1) count in slot 3,
    // 1.5 points.
    ++counts.pairs[partner->second + halfPoints];
    waiting.erase(partner);
}
