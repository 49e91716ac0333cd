#pragma once

#include <random>
#include <vector>

#include "engine/strong/skill.h"
#include "engine/strong/strong_search.h"

namespace strong {

// A level below full strength applied to one search: the limits it searches under and, from the
// search's reports, the line it plays. Used on the searching thread, or set between searches.
class SkillPlay {
public:
    explicit SkillPlay(int skillLevel) : level(skillLevel) {}

    // The search's limits with the level's depth and nodes in force as well, whichever is
    // tighter; the clock's limits stay, so that a level never loses on time.
    SearchLimits Limit(SearchLimits limits) const;
    // The root lines to search: the level's, or more when more are asked for.
    int Lines(int asked) const;

    // Keeps the lines of the latest completed iteration: a first line starts an iteration's set,
    // the further lines join it; a line of an iteration cut off (a lower bound) is left out.
    void Add(const IterationReport& report);
    // The line the level plays among the kept ones; null while no iteration has completed.
    const IterationReport* Pick(std::mt19937_64& random) const;

private:
    int level;
    std::vector<IterationReport> lines;
};

}  // namespace strong
