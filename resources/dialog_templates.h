#pragma once

// The dialog forms: each dialog's caption, size and controls in dialog units (a quarter of the
// font's average character width across, an eighth of its height down), as the windows are
// built from them. Control numbers become the controls' objectNames.

namespace resources {

enum class ControlKind { PUSH_BUTTON, DEFAULT_BUTTON, RADIO_BUTTON, GROUP_BOX, LABEL, EDIT, ICON };

struct ControlForm {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    bool visible;
};

struct DialogForm {
    int id;
    const char* caption;
    int width, height;  // dialog units
    int fontPoints;
    const ControlForm* controls;
    int controlCount;
};

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// 100: the About box.
// clang-format off: the forms keep one control a line
constexpr int IDC_ABOUT_ICON = 128;
constexpr ControlForm ABOUT_CONTROLS[] = {
    {IDC_ABOUT_ICON, ControlKind::ICON, "", 11, 17, 20, 20, true},
    {-1, ControlKind::LABEL, "Corvane Version 1.0", 40, 10, 119, 8, true},
    {IDOK, ControlKind::DEFAULT_BUTTON, "OK", 178, 7, 50, 16, true},
};
constexpr DialogForm ABOUT_DIALOG = {100, "バージョン情報 Corvane", 235, 55, 9, ABOUT_CONTROLS, 3};

// 130: the promotion question. The button texts are replaced by the piece's names on opening.
constexpr int IDC_NARI_PLAIN = 1003;
constexpr int IDC_NARI_PROMOTE = 1004;
constexpr ControlForm NARI_CONTROLS[] = {
    {IDC_NARI_PLAIN, ControlKind::PUSH_BUTTON, "不\n成", 0, 0, 42, 36, true},
    {IDC_NARI_PROMOTE, ControlKind::PUSH_BUTTON, "成", 42, 0, 42, 36, true},
};
constexpr DialogForm NARI_DIALOG = {130, "成選択", 84, 36, 8, NARI_CONTROLS, 2};

// 134: who plays which side. The space between the halves is U+3000. The four choices are
// numbered in a row from the first, in the order of the side assignments.
constexpr int IDC_NEW_GAME_FIRST_CHOICE = 1005;
constexpr ControlForm NEW_GAME_CONTROLS[] = {
    {-1, ControlKind::GROUP_BOX, "手番(&T)", 7, 5, 164, 44, true},
    {IDC_NEW_GAME_FIRST_CHOICE, ControlKind::RADIO_BUTTON, "▲人 　△人(&1)", 15, 17, 72, 12, true},
    {IDC_NEW_GAME_FIRST_CHOICE + 1, ControlKind::RADIO_BUTTON, "▲人　△CPU(&2)", 92, 17, 74, 12,
     true},
    {IDC_NEW_GAME_FIRST_CHOICE + 2, ControlKind::RADIO_BUTTON, "▲CPU　△人(&3)", 15, 32, 72, 12,
     true},
    {IDC_NEW_GAME_FIRST_CHOICE + 3, ControlKind::RADIO_BUTTON, "▲CPU　△CPU(&4)", 92, 32, 74, 12,
     true},
    {IDOK, ControlKind::DEFAULT_BUTTON, "OK", 67, 55, 50, 14, true},
    {IDCANCEL, ControlKind::PUSH_BUTTON, "キャンセル", 121, 55, 50, 14, true},
};
constexpr DialogForm NEW_GAME_DIALOG = {134, "手番選択", 178, 76, 8, NEW_GAME_CONTROLS, 7};

// 136: the CSA record.
constexpr int IDC_CSA_LOG_EDIT = 1009;
constexpr ControlForm CSA_LOG_CONTROLS[] = {
    {IDC_CSA_LOG_EDIT, ControlKind::EDIT, "", 0, 0, 107, 160, true},
    {IDOK, ControlKind::DEFAULT_BUTTON, "OK", 0, 0, 50, 14, false},
    {IDCANCEL, ControlKind::PUSH_BUTTON, "キャンセル", 0, 0, 50, 14, false},
};
// clang-format on
constexpr DialogForm CSA_LOG_DIALOG = {136, "CSA形式棋譜", 107, 161, 8, CSA_LOG_CONTROLS, 3};

}  // namespace resources
