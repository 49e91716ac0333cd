#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Playing strengths below the strong player's full one, for people to play against. A level
// below the top searches a few of the best root moves with their values under a depth and a
// node limit (never a time: a level plays the same on a fast and a slow machine), then picks one
// of them at random, a line the less often the further its value lies below the best one. The
// lower the level, the shallower the search and the more readily it takes a worse move, so that
// its mistakes are a person's: a missed threat, a piece left hanging, a weaker plan.

namespace strong {

constexpr int MIN_SKILL_LEVEL = 0;
// Full strength: the player's own search, untouched.
constexpr int FULL_SKILL_LEVEL = 20;

// How a level below the top searches and picks.
struct SkillLimits {
    int maxDepth = 1;
    std::int64_t maxNodes = 0;  // the search's nodes, counted as SearchLimits::maxNodes
    int lines = 1;              // the best root moves searched with their values
    // Centipawns: a line this far below the best is picked e times less often than the best.
    int temperature = 0;
};

// The limits of a level from MIN_SKILL_LEVEL to FULL_SKILL_LEVEL - 1 (clamped to that range).
SkillLimits LimitsOfSkill(int level);

// Picks one of the lines by their values (from the side to move, centipawns or the search's mate
// values; any order), each with a weight that falls with its gap to the best: the index of the
// line picked. Always the best (the first of equal bests) at FULL_SKILL_LEVEL; 0 for no lines.
std::size_t PickSkillLine(const std::vector<int>& values, int level, std::mt19937_64& random);

// The levels' ratings, measured in refereed matches (docs/levels.md gives the scale's anchor and
// the matches); FULL_SKILL_LEVEL's is the full player's.
inline constexpr int SKILL_ELO[FULL_SKILL_LEVEL + 1] = {
    500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400, 1500,
    1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500,
};
constexpr int MIN_SKILL_ELO = SKILL_ELO[MIN_SKILL_LEVEL];
constexpr int MAX_SKILL_ELO = SKILL_ELO[FULL_SKILL_LEVEL];
// What a rating limit asks for until it is set.
constexpr int DEFAULT_SKILL_ELO = 1500;

// The level's rating (the level clamped to the levels' range).
int EloOfSkill(int level);
// The level that plays a rating: the strongest whose rating is not above it, the weakest level
// below the weakest one's rating.
int SkillOfElo(int elo);

}  // namespace strong
