#include "engine/strong/skill.h"

#include <algorithm>
#include <cmath>

namespace strong {

namespace {

// One row a level, from the weakest. The depth grows about two plies every three levels and the
// nodes with it (the node limit only cuts off a search that explodes in a sharp position, about
// four times what the depth costs in a quiet one); the temperature falls to nothing at the top.
constexpr SkillLimits LEVELS[FULL_SKILL_LEVEL] = {
    {1, 3'000, 4, 320},   {1, 4'000, 4, 240},   {2, 6'000, 4, 200},   {3, 8'000, 4, 170},
    {3, 10'000, 4, 140},  {4, 14'000, 4, 120},  {5, 20'000, 4, 100},  {5, 28'000, 4, 85},
    {6, 40'000, 4, 70},   {7, 56'000, 4, 60},   {7, 80'000, 4, 50},   {8, 110'000, 4, 42},
    {9, 150'000, 4, 35},  {9, 200'000, 4, 29},  {10, 270'000, 4, 24}, {11, 360'000, 4, 19},
    {11, 480'000, 4, 15}, {12, 640'000, 4, 11}, {13, 850'000, 4, 8},  {14, 1'100'000, 4, 5},
};

// Each level's rating (see EloOfSkill), the last one the full player's.
constexpr int LEVEL_ELO[FULL_SKILL_LEVEL + 1] = {
    500,  600,  700,  800,  900,  1000, 1100, 1200, 1300, 1400, 1500,
    1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500,
};

// A mate is worth this much in the pick: far beyond any material, yet a finite gap.
constexpr int MATE_WORTH = 5'000;

int PickWorth(int value) { return std::clamp(value, -MATE_WORTH, MATE_WORTH); }

}  // namespace

SkillLimits LimitsOfSkill(int level)
{
    return LEVELS[std::clamp(level, MIN_SKILL_LEVEL, FULL_SKILL_LEVEL - 1)];
}

std::size_t PickSkillLine(const std::vector<int>& values, int level, std::mt19937_64& random)
{
    if (values.empty()) return 0;
    const std::size_t best =
        std::size_t(std::max_element(values.begin(), values.end()) - values.begin());
    if (level >= FULL_SKILL_LEVEL || values.size() == 1) return best;
    const double temperature = LimitsOfSkill(level).temperature;
    const int top = PickWorth(values[best]);
    std::vector<double> weights(values.size());
    double total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        weights[i] = std::exp(-(top - PickWorth(values[i])) / temperature);
        total += weights[i];
    }
    // The generator's 53 high bits as a fraction of one: the same pick for the same seed on every
    // system, which a standard distribution does not promise.
    double draw = double(random() >> 11) * 0x1.0p-53 * total;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (draw < weights[i]) return i;
        draw -= weights[i];
    }
    return best;  // rounding left the draw past the last weight
}

int EloOfSkill(int level)
{
    return LEVEL_ELO[std::clamp(level, MIN_SKILL_LEVEL, FULL_SKILL_LEVEL)];
}

int SkillOfElo(int elo)
{
    int level = MIN_SKILL_LEVEL;
    while (level < FULL_SKILL_LEVEL && LEVEL_ELO[level + 1] <= elo) ++level;
    return level;
}

}  // namespace strong
