#pragma once

#include "engine/alpha_beta_bot.h"

// The player as the engine tests use it: the given option bits and no diagnostic lines.
inline void SetUpQuietBot(CAlphaBetaBot& bot, int options = DEFAULT_OPTIONS)
{
    bot.SetOptions(options);
    bot.SetDiagnostics(nullptr);
}
