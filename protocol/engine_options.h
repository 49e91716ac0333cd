#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/players/player_settings.h"

// The engine's options, written once: name, type, range, which protocol offers each and what a
// change does. USI's "option name ..." lines and XBoard's "feature option=..." lines are two
// renderings of this table, and both readers set the one PlayerSettings value through it. The
// defaults are PlayerSettings' own initial values.

enum class OptionType { SPIN, CHECK, STRING, COMBO, BUTTON };

// What a change asks of the reader beyond the settings value that the next go hands over.
enum class OptionEffect {
    NEXT_SEARCH,  // nothing more
    PLAYER,       // USI ends a running search of the other player at once
    DEPTH,        // XBoard's depth for its searches (sd) starts from it again
    PONDERING,    // XBoard ends a running ponder search when pondering is turned off
    MEMORY,       // the strong player takes the table and threads at once when no search runs
};

// The two protocols' spellings: USI compares names and choices without case and writes check
// values "true"/"false"; XBoard compares exactly and writes them "1"/"0".
enum class OptionDialect { USI, XBOARD };

// One option: its row of the table.
struct EngineOption {
    const char* name;
    OptionType type;
    OptionEffect effect = OptionEffect::NEXT_SEARCH;
    // Whether a running analysis is started again with the change: it changes what it shows.
    bool shownInAnalysis = false;
    // Offered in XBoard mode too. Threads and the hash are not: XBoard's cores and memory set
    // them there, and the variant is chosen with variant.
    bool inXboard = true;
    // SPIN: the field and its range.
    int PlayerSettings::*number = nullptr;
    long long min = 0, max = 0;
    // CHECK: the field.
    bool PlayerSettings::*flag = nullptr;
    // COMBO: the choices in the order offered; the first is the only one of a combo without a
    // field (the variant).
    std::vector<std::string> choices = {};
    PlayerKind PlayerSettings::*choice = nullptr;
    // STRING: a network file, read when the option is set; its default names the carried one.
    bool isNetworkFile = false;
};

// Every option, in the order the protocols list them.
const std::vector<EngineOption>& EngineOptions();
// The option of that name offered in the dialect, null for none.
const EngineOption* FindOption(std::string_view name, OptionDialect dialect);

// Sets the option from the text of its value (USI's "<empty>" already read as ""). On a refusal
// false, settings unchanged, and the reason starting with the option's name ("MultiPV takes ...").
bool SetOption(const EngineOption& option, PlayerSettings& settings, std::string_view text,
               OptionDialect dialect, std::string& reason);

// "option name NAME type TYPE default D ...", with the default.
std::string UsiOptionLine(const EngineOption& option);
// "feature option=\"NAME -TYPE ...\"", with the value in force.
std::string XboardOptionLine(const EngineOption& option, const PlayerSettings& settings);
