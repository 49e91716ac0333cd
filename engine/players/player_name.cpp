/*
 * Maps the players to their names and back, with PlayerName as the one source of the spelling for
 * both the lookup and the list of choices.
 */
#include "engine/players/player_name.h"

#include <algorithm>
#include <cctype>

const char* PlayerName(PlayerKind player)
{
    return player == PlayerKind::STRONG ? "strong" : "classic";
}

std::optional<PlayerKind> PlayerNamed(std::string_view name, NameCase nameCase)
{
    const auto sameLetter = [nameCase](char a, char b) {
        // The casts keep a negative char out of std::tolower, where it would be undefined.
        return nameCase == NameCase::EXACT
                   ? a == b
                   : std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
    };
    for (const PlayerKind player : PLAYER_KINDS) {
        const std::string_view known = PlayerName(player);
        // Lengths must match too, so a mere prefix finds nothing.
        if (std::ranges::equal(name, known, sameLetter)) return player;
    }
    return std::nullopt;
}

std::string PlayerChoices()
{
    std::string choices;
    for (const PlayerKind player : PLAYER_KINDS)
        choices += (choices.empty() ? "" : " or ") + std::string(PlayerName(player));
    return choices;
}
