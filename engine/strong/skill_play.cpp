/*
 * Narrows a search's limits to those of a skill level, gathers the reported lines of one iteration
 * through Add, and lets Pick draw the line to play from them.
 */
#include "engine/strong/skill_play.h"

#include <algorithm>

namespace strong {

SearchLimits SkillPlay::Limit(SearchLimits limits) const
{
    const SkillLimits skill = LimitsOfSkill(level);
    limits.maxDepth = std::min(limits.maxDepth, skill.maxDepth);
    // Zero means no node limit was given, so a plain minimum would drop the level's own.
    limits.maxNodes =
        limits.maxNodes > 0 ? std::min(limits.maxNodes, skill.maxNodes) : skill.maxNodes;
    return limits;
}

int SkillPlay::Lines(int asked) const { return std::max(asked, LimitsOfSkill(level).lines); }

void SkillPlay::Add(const IterationReport& report)
{
    if (report.lowerBound || report.pv.empty()) return;
    if (report.line == 1)
        lines.assign(1, report);
    else if (!lines.empty() && report.line == int(lines.size()) + 1 &&
             report.depth == lines.front().depth)
        lines.push_back(report);
}

const IterationReport* SkillPlay::Pick(std::mt19937_64& random) const
{
    if (lines.empty()) return nullptr;
    std::vector<int> values;
    for (const IterationReport& line : lines) values.push_back(line.value);
    return &lines[PickSkillLine(values, level, random)];
}

}  // namespace strong
