#include <gtest/gtest.h>

#include "engine/players/player_name.h"

// The players' names as every program reads them: the whole name, in its case unless the caller
// ignores case (USI option values), and each name the programs write reads back as its player.
TEST(PlayerName, ReadsTheWholeNameInTheCaseAsked)
{
    const struct {
        const char* text;
        NameCase nameCase;
        std::optional<PlayerKind> player;
    } cases[] = {
        {"strong", NameCase::EXACT, PlayerKind::STRONG},
        {"classic", NameCase::EXACT, PlayerKind::CLASSIC},
        {"Strong", NameCase::EXACT, std::nullopt},
        {"Strong", NameCase::IGNORED, PlayerKind::STRONG},
        {"CLASSIC", NameCase::IGNORED, PlayerKind::CLASSIC},
        {"strong ", NameCase::IGNORED, std::nullopt},
        {"stron", NameCase::IGNORED, std::nullopt},
        {"classics", NameCase::IGNORED, std::nullopt},
        {"", NameCase::IGNORED, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNamed(c.text, c.nameCase), c.player)
            << "'" << c.text << "'" << (c.nameCase == NameCase::IGNORED ? " ignoring case" : "");
    for (const PlayerKind player : PLAYER_KINDS)
        EXPECT_EQ(PlayerNamed(PlayerName(player)), player) << PlayerName(player);
    EXPECT_EQ(PlayerChoices(), "strong or classic");
}
