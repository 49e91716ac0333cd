#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two computer players the programs offer, and the one spelling of their names that every
// command line and protocol option reads and writes.
enum class PlayerKind { STRONG, CLASSIC };

// Every player, in the order the programs offer them.
inline constexpr PlayerKind PLAYER_KINDS[] = {PlayerKind::STRONG, PlayerKind::CLASSIC};

// How a name is compared: USI option values ignore case, command lines and XBoard do not.
enum class NameCase { EXACT, IGNORED };

const char* PlayerName(PlayerKind player);
// The player of that name; none for any other text.
std::optional<PlayerKind> PlayerNamed(std::string_view name, NameCase nameCase = NameCase::EXACT);
// The names joined for a refusal: "strong or classic".
std::string PlayerChoices();
