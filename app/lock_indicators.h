#pragma once

#include <optional>

// The keyboard's lock states for the status bar, where the windowing system tells them (X11);
// none elsewhere (e.g. the offscreen platform of the tests).
struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

std::optional<LockStates> QueryLockStates();
