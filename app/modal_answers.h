#pragma once

#include <functional>
#include <string>

// The program's modal questions and boxes, answered in advance by tests instead of being shown.
// Each hook, when set, replaces the window it stands for; production code leaves them empty.
struct ModalAnswers {
    std::function<bool()> exitQuestion;               // "終了しますか？": true for Yes
    std::function<int()> sideAssignment;              // the new-game dialog: -1 or 0..3
    std::function<int(int pieceCode)> promotion;      // the promotion dialog: 0, 1 or 2
    std::function<void(const std::string&)> message;  // a box with an OK button
};

ModalAnswers& PresetModalAnswers();

// The answer preset in `hook` when a test has set one (given `args`), else what `ask` gives by
// showing the real window.
template <typename Hook, typename Ask, typename... Args>
auto PresetAnswerOr(const Hook& hook, Ask&& ask, const Args&... args) -> decltype(ask())
{
    if (hook) return hook(args...);
    return ask();
}
