/*
 * Holds the option table and the code that finds, sets and prints its rows. A row carries pointers
 * to PlayerSettings members, not values, so one row works on whichever settings object it is
 * applied to: SetOption writes the caller's, UsiOptionLine reads a freshly built one,
 * XboardOptionLine the one passed in. A protocol reader looks a row up with FindOption and passes
 * it to SetOption. The type decides which other fields of a row count, and the switches trust the
 * table to have filled those in.
 */
#include "protocol/engine_options.h"

#include <algorithm>
#include <cctype>

#include "platform/number_text.h"
#include "engine/strong/strong_bot.h"

namespace {

const char* const VARIANT = "minishogi";

// Initialisers must follow the order in which EngineOption declares its fields, and a field left
// out keeps its default there: a row without effect is NEXT_SEARCH. A SPIN row must name its
// number and a CHECK row its flag, since the code below dereferences them untested; a COMBO row
// may go without choice but needs at least one entry in choices.
std::vector<EngineOption> MakeOptions()
{
    // The choices are the names PlayerName gives, which SetOption later turns back into a kind
    // with PlayerNamed.
    std::vector<std::string> players;
    for (const PlayerKind player : PLAYER_KINDS) players.push_back(PlayerName(player));
    return {
        {.name = "USI_Ponder",
         .type = OptionType::CHECK,
         .effect = OptionEffect::PONDERING,
         .flag = &PlayerSettings::ponder},
        {.name = "MaxDepth",
         .type = OptionType::SPIN,
         .effect = OptionEffect::DEPTH,
         .number = &PlayerSettings::maxDepth,
         .min = 1,
         .max = MAX_SEARCH_DEPTH},
        {.name = "USI_Variant", .type = OptionType::COMBO, .inXboard = false, .choices = {VARIANT}},
        {.name = "UCI_Variant", .type = OptionType::COMBO, .inXboard = false, .choices = {VARIANT}},
        {.name = "Player",
         .type = OptionType::COMBO,
         .effect = OptionEffect::PLAYER,
         .shownInAnalysis = true,
         .choices = players,
         .choice = &PlayerSettings::player},
        {.name = "USI_Hash",
         .type = OptionType::SPIN,
         .effect = OptionEffect::MEMORY,
         .inXboard = false,
         .number = &PlayerSettings::hashMegabytes,
         .min = 1,
         .max = strong::TranspositionTable::MAX_MEGABYTES},
        {.name = "Threads",
         .type = OptionType::SPIN,
         .effect = OptionEffect::MEMORY,
         .inXboard = false,
         .number = &PlayerSettings::threads,
         .min = 1,
         .max = CStrongBot::MAX_THREADS},
        {.name = "MultiPV",
         .type = OptionType::SPIN,
         .shownInAnalysis = true,
         .number = &PlayerSettings::multiPv,
         .min = 1,
         .max = CStrongBot::MAX_MULTI_PV},
        {.name = "Use NNUE",
         .type = OptionType::CHECK,
         .shownInAnalysis = true,
         .flag = &PlayerSettings::useNetwork},
        {.name = "EvalFile",
         .type = OptionType::STRING,
         .shownInAnalysis = true,
         .isNetworkFile = true},
        {.name = "Skill Level",
         .type = OptionType::SPIN,
         .shownInAnalysis = true,
         .number = &PlayerSettings::skillLevel,
         .min = strong::MIN_SKILL_LEVEL,
         .max = strong::FULL_SKILL_LEVEL},
        {.name = "USI_LimitStrength",
         .type = OptionType::CHECK,
         .shownInAnalysis = true,
         .flag = &PlayerSettings::limitStrength},
        {.name = "USI_Elo",
         .type = OptionType::SPIN,
         .shownInAnalysis = true,
         .number = &PlayerSettings::elo,
         .min = strong::MIN_SKILL_ELO,
         .max = strong::MAX_SKILL_ELO},
    };
}

bool SameText(std::string_view a, std::string_view b, OptionDialect dialect)
{
    if (dialect == OptionDialect::XBOARD) return a == b;
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for negative arguments other than EOF, and a plain char above 0x7F
        // may be negative, hence the casts.
        return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
    });
}

// "strong or classic"
std::string Choices(const EngineOption& option)
{
    std::string text;
    for (const std::string& choice : option.choices) text += (text.empty() ? "" : " or ") + choice;
    return text;
}

// The choice in force: the field's, or the only one.
std::string Chosen(const EngineOption& option, const PlayerSettings& settings)
{
    if (!option.choice) return option.choices.front();
    return PlayerName(settings.*option.choice);
}

}  // namespace

const std::vector<EngineOption>& EngineOptions()
{
    // Built on the first call, once even if several threads arrive together, and never changed
    // afterwards, so the pointers FindOption gives out stay valid.
    static const std::vector<EngineOption> options = MakeOptions();
    return options;
}

// An option not offered in XBoard gives null there, just as an unknown name does: "Threads" is
// found in USI only. "multipv" finds MultiPV in USI but nothing in XBoard.
const EngineOption* FindOption(std::string_view name, OptionDialect dialect)
{
    for (const EngineOption& option : EngineOptions())
        if ((dialect == OptionDialect::USI || option.inXboard) &&
            SameText(name, option.name, dialect))
            return &option;
    return nullptr;
}

bool SetOption(const EngineOption& option, PlayerSettings& settings, std::string_view text,
               OptionDialect dialect, std::string& reason)
{
    const bool usi = dialect == OptionDialect::USI;
    const std::string name = option.name;
    // Only USI's reasons quote the refused text: setting USI_Ponder to "yes" gives "USI_Ponder
    // takes true or false, not 'yes'", in XBoard "USI_Ponder takes 0 or 1".
    const std::string given = usi ? ", not '" + std::string(text) + "'" : std::string();
    switch (option.type) {
    case OptionType::SPIN: {
        long long value = 0;
        if (!ParseWholeNumber(text, option.min, option.max, value)) {
            const std::string range =
                std::to_string(option.min) + " to " + std::to_string(option.max);
            reason = name + " takes " + (usi ? "a number from " + range : range) + given;
            return false;
        }
        // The range was checked as long long, so the narrowing loses nothing as long as the row's
        // min and max fit an int.
        settings.*option.number = int(value);
        return true;
    }
    case OptionType::CHECK: {
        // Check values are compared exactly in both dialects, unlike names and choices: "True" is
        // refused in USI.
        const char* on = usi ? "true" : "1";
        const char* off = usi ? "false" : "0";
        if (text != on && text != off) {
            reason = name + " takes " + (usi ? "true or false" : "0 or 1") + given;
            return false;
        }
        settings.*option.flag = text == on;
        return true;
    }
    case OptionType::COMBO: {
        const auto at = std::ranges::find_if(option.choices, [&](const std::string& choice) {
            return SameText(text, choice, dialect);
        });
        if (at == option.choices.end()) {
            reason = name + (option.choices.size() == 1 ? " must be " : " takes ") +
                     Choices(option) + given;
            return false;
        }
        // at points to the table's own spelling, so PlayerNamed gets the exact name whatever case
        // was typed. A combo without a field, the variant, is only checked and nothing is stored.
        if (option.choice) settings.*option.choice = *PlayerNamed(*at);
        return true;
    }
    case OptionType::STRING: {
        if (!option.isNetworkFile) return true;
        std::string error;
        // Loaded into a local first, so that a failure leaves settings.network as it was. An empty
        // text asks for the built-in network.
        auto loaded = strong::nnue::NamedNetwork(
            text.empty() ? strong::nnue::BUILT_IN_NETWORK : std::string(text), error);
        if (!loaded) {
            reason = name + " refused, the network in use stays: " + error;
            return false;
        }
        settings.network = std::move(loaded);
        return true;
    }
    // A button carries no value, so the text is ignored and settings stay as they are.
    case OptionType::BUTTON: return true;
    }
    return true;
}

std::string UsiOptionLine(const EngineOption& option)
{
    // Default-constructed on purpose: the line gives the initial values, whatever has been set
    // since.
    const PlayerSettings defaults;
    std::string line = std::string("option name ") + option.name + " type ";
    switch (option.type) {
    case OptionType::SPIN:
        return line + "spin default " + std::to_string(defaults.*option.number) + " min " +
               std::to_string(option.min) + " max " + std::to_string(option.max);
    case OptionType::CHECK:
        return line + "check default " + (defaults.*option.flag ? "true" : "false");
    case OptionType::COMBO:
        // For USI_Variant the whole line is "option name USI_Variant type combo default minishogi
        // var minishogi".
        line += "combo default " + Chosen(option, defaults);
        for (const std::string& choice : option.choices) line += " var " + choice;
        return line;
    case OptionType::STRING: return line + "string default " + strong::nnue::BUILT_IN_NETWORK;
    case OptionType::BUTTON: return line + "button";
    }
    return line;
}

std::string XboardOptionLine(const EngineOption& option, const PlayerSettings& settings)
{
    std::string line = std::string("feature option=\"") + option.name;
    switch (option.type) {
    case OptionType::SPIN:
        line += " -spin " + std::to_string(settings.*option.number) + " " +
                std::to_string(option.min) + " " + std::to_string(option.max);
        break;
    case OptionType::CHECK:
        line += std::string(" -check ") + (settings.*option.flag ? "1" : "0");
        break;
    case OptionType::COMBO: {
        const std::string chosen = Chosen(option, settings);
        line += " -combo ";
        // Choices are separated by " /// " and a star marks the one in force: with strong and
        // classic offered and classic chosen, "strong /// *classic".
        for (std::size_t i = 0; i < option.choices.size(); ++i)
            line += (i ? " /// " : "") + std::string(option.choices[i] == chosen ? "*" : "") +
                    option.choices[i];
        break;
    }
    case OptionType::STRING:
        line += std::string(option.isNetworkFile ? " -file " : " -string ") +
                strong::nnue::BUILT_IN_NETWORK;
        break;
    case OptionType::BUTTON: line += " -button"; break;
    }
    return line + "\"";
}
