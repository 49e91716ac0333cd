#pragma once

#include <vector>

#include "engine/relaxed_atomic.h"

// The record of one node of the first three plies of an iteration, for the search-state panel:
// whether its search has finished, its value (from the side to move at the node), and one child
// per move tried, in the order tried. A node owns its children; copying copies the subtree.
// The searching thread writes done and value without a lock (hence atomic) and grows children
// only under the player's treeLock, under which the panels' copy is taken.
struct SearchTreeNode {
    RelaxedAtomic<bool> done{false};
    RelaxedAtomic<int> value{0};
    std::vector<SearchTreeNode> children;
};
