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

// The levels' ratings, fitted to refereed matches (docs/levels.md gives the scale's anchor and the
// matches). FULL_SKILL_LEVEL's stands just above the strongest level's: the full player's own
// rating depends on its clock, and any rating above that level's asks for it.
inline constexpr int SKILL_ELO[FULL_SKILL_LEVEL + 1] = {1090, 1190, 1280, 1400, 1570, 1650, 1810,
                                                        1950, 1980, 2150, 2350, 2540, 2660, 2800,
                                                        2940, 3010, 3070, 3140, 3200, 3250, 3260};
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
