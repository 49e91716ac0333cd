#pragma once

#include <memory>

#include "engine/alpha_beta_bot.h"
#include "engine/players/player_name.h"
#include "engine/strong/nnue/network.h"
#include "engine/strong/skill.h"
#include "engine/strong/strong_tt.h"

// What the engine's options set, as one value: the protocol reader keeps it and hands a copy to
// the player with each go, so that a search reads only the copy it started with. Every default
// of the engine's options is the initial value of its field here.
struct PlayerSettings {
    PlayerKind player = PlayerKind::STRONG;
    // The classic player's deepest iteration, 1..MAX_SEARCH_DEPTH.
    int maxDepth = DEFAULT_SEARCH_DEPTH;
    // The strong player's table, 1..TranspositionTable::MAX_MEGABYTES MiB (the classic player's
    // tables have a fixed size).
    int hashMegabytes = strong::TranspositionTable::DEFAULT_MEGABYTES;
    // The strong player's searching threads, 1..CStrongBot::MAX_THREADS.
    int threads = 1;
    // The strong player's best lines searched and reported at each depth, 1..MAX_MULTI_PV.
    int multiPv = 1;
    // Whether the strong player evaluates with the network (else with the fitted terms).
    bool useNetwork = true;
    // The network loaded from a file; null for the one the program carries.
    std::shared_ptr<const strong::nnue::Network> network;
    // Pondering: in USI whether the answer names the reply expected, in XBoard whether the
    // engine ponders on it.
    bool ponder = true;
    // The strong player's strength: a level, or with the limit on, the level that plays the
    // rating (strong::SkillOfElo).
    int skillLevel = strong::FULL_SKILL_LEVEL;
    bool limitStrength = false;
    int elo = strong::DEFAULT_SKILL_ELO;

    // The level the strong player plays at, strong::FULL_SKILL_LEVEL for full strength.
    int SkillLevel() const { return limitStrength ? strong::SkillOfElo(elo) : skillLevel; }
};
