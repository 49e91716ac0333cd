#pragma once

#include <map>

// The figures of a match from the first engine's point of view: score, an Elo estimate with its
// 95 % error margin, and a sequential probability ratio test between two Elo hypotheses. The
// margin and the test use the normal approximation of the trinomial (win/draw/loss) results. The
// results are also counted by opening pairs (pentanomial), with a margin and a test of their own.

struct Tally {
    int wins = 0;
    int draws = 0;
    int losses = 0;

    int Games() const { return wins + draws + losses; }
    // Points per game, a draw counting half: 0..1; 0.5 before the first game.
    double Score() const;
};

// The Elo difference a score stands for: -400 log10(1 / score - 1); infinite at 0 and 1.
double EloFromScore(double score);
double ScoreFromElo(double elo);

struct EloEstimate {
    double elo = 0;
    double margin = 0;  // half the width of the 95 % interval in Elo; infinite when unbounded
};

EloEstimate EstimateElo(const Tally& tally);

struct SprtSettings {
    double elo0 = 0;
    double elo1 = 10;
    double alpha = 0.05;
    double beta = 0.05;
};

enum class SprtVerdict { CONTINUE, ACCEPT_H0, ACCEPT_H1 };

struct SprtState {
    double llr = 0;    // log-likelihood ratio of elo1 against elo0
    double lower = 0;  // log(beta / (1 - alpha)): at or below it elo0 is accepted
    double upper = 0;  // log((1 - beta) / alpha): at or above it elo1 is accepted
    SprtVerdict verdict = SprtVerdict::CONTINUE;
};

SprtState Sprt(const Tally& tally, const SprtSettings& settings);

// A match's opening pairs by the first engine's points in them.
struct Pentanomial {
    int pairs[5] = {};  // the pairs that scored 0, 0.5, 1, 1.5 and 2 points
};

// The same estimate from the opening pairs' results, whose spread knows that the two games of a
// pair are played from one opening: where the opening decides both games (a pair of 1), the
// game-by-game margin counts two independent results and is too wide. Infinite margin below two
// pairs or with every pair alike.
EloEstimate EstimateEloByPairs(const Pentanomial& pentanomial);

// The same test on the opening pairs (the generalised SPRT as fishtest runs it on pairs): each pair
// scores 0, 1/4, 1/2, 3/4 or 1 per game, and with r0, r1 the mean square distance of the pairs'
// scores from elo0's and elo1's expected scores, the log-likelihood ratio is pairs / 2 *
// log(r0 / r1). The bounds are the trinomial test's; it stays at 0 while every pair is alike.
SprtState PentanomialSprt(const Pentanomial& pentanomial, const SprtSettings& settings);

// Counts the games of a match by opening pairs as they finish, in any order: games 2k and 2k + 1
// play opening k with the colours swapped. A pair counts once both its games have finished.
class PairCounter {
public:
    // game: its index in the match from 0; halfPoints: the first engine's points in it, doubled
    // (0 lost, 1 drawn, 2 won).
    void Add(int game, int halfPoints);
    const Pentanomial& Counts() const { return counts; }
    // Finished games whose partner has not finished.
    int Unpaired() const { return int(waiting.size()); }

private:
    Pentanomial counts;
    std::map<int, int> waiting;  // by pair, the half points of its one finished game
};
