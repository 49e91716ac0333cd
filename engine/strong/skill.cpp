#include "engine/strong/skill.h"

#include <algorithm>
#include <cmath>

namespace strong {

namespace {

// One row a level, from the weakest: the depth grows by a ply a level, and every few levels the
// temperature alone falls at the same depth. The node limit, about four times what the depth costs
// in a quiet position, only cuts off a search that explodes in a sharp one.
constexpr SkillLimits LEVELS[FULL_SKILL_LEVEL] = {
    {1, 2'000, 4, 500},  {1, 2'000, 4, 300},    {1, 2'000, 4, 180},    {2, 3'000, 4, 150},
    {3, 4'000, 4, 140},  {3, 4'000, 4, 80},     {4, 6'000, 4, 70},     {5, 10'000, 4, 60},
    {5, 10'000, 4, 30},  {6, 15'000, 4, 28},    {7, 25'000, 4, 26},    {8, 40'000, 4, 24},
    {9, 70'000, 4, 22},  {10, 150'000, 4, 20},  {11, 250'000, 4, 16},  {12, 450'000, 4, 12},
    {13, 700'000, 4, 8}, {14, 1'100'000, 4, 5}, {15, 1'700'000, 4, 3}, {16, 2'700'000, 4, 1},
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
    return SKILL_ELO[std::clamp(level, MIN_SKILL_LEVEL, FULL_SKILL_LEVEL)];
}

int SkillOfElo(int elo)
{
    int level = MIN_SKILL_LEVEL;
    while (level < FULL_SKILL_LEVEL && SKILL_ELO[level + 1] <= elo) ++level;
    return level;
}

}  // namespace strong
