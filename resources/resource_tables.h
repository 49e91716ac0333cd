#pragma once

// The program's menu, toolbar and string tables: command numbers and their Japanese texts. The
// windows are built from these tables; tests find actions by the command number as objectName.

namespace resources {

// Commands.
constexpr int ID_NEW_GAME = 32771;
constexpr int ID_TAKE_BACK = 32772;
constexpr int ID_FLIP_BOARD = 32773;
constexpr int ID_ARRANGE_WINDOWS = 32775;
constexpr int ID_BOARD_EDIT = 32777;
constexpr int ID_BOARD_COPY = 32778;
constexpr int ID_STOP_SEARCH = 32780;
constexpr int ID_NEXT_MOVE = 32781;  // a toolbar button no handler serves: always disabled
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

constexpr const char* APPLICATION_TITLE = "Hadrik";
constexpr const char* IDLE_PROMPT = "レディ";
constexpr const char* EXIT_QUESTION = "終了しますか？";
constexpr const char* SENTE_WINS = "先手の勝ちです";
constexpr const char* GOTE_WINS = "後手の勝ちです";

struct MenuItem {
    int command;
    const char* text;
};

struct Menu {
    const char* title;
    const MenuItem* items;
    int count;
};

constexpr MenuItem GAME_MENU_ITEMS[] = {
    {ID_NEW_GAME, "新規対局(&N)..."},
    {ID_TAKE_BACK, "待った(&U)"},
    {ID_ARRANGE_WINDOWS, "ウィンドウ整列(&A)"},
    {ID_BOARD_EDIT, "盤面編集(&E)"},
    {ID_BOARD_COPY, "盤面コピー(&C)"},
    {ID_STOP_SEARCH, "探索中止(&S)"},
    {ID_APP_EXIT, "アプリケーションの終了(&X)"},
};
constexpr MenuItem HELP_MENU_ITEMS[] = {
    {ID_APP_ABOUT, "バージョン情報 Hadrik(&A)..."},
};
constexpr Menu MAIN_MENU[] = {
    {"将棋(&S)", GAME_MENU_ITEMS, int(sizeof GAME_MENU_ITEMS / sizeof GAME_MENU_ITEMS[0])},
    {"ヘルプ(&H)", HELP_MENU_ITEMS, 1},
};

// Toolbar buttons, left to right; button k's picture is the k-th 64 x 64 square of toolbar.png.
constexpr int TOOLBAR_BUTTON_SIZE = 64;
constexpr int TOOLBAR_COMMANDS[] = {
    ID_NEW_GAME,    ID_TAKE_BACK, ID_FLIP_BOARD, ID_ARRANGE_WINDOWS,
    ID_STOP_SEARCH, ID_NEXT_MOVE, ID_BOARD_EDIT,
};

struct StringEntry {
    int id;
    const char* text;
};

// Status-bar prompts by command. The shown prompt is the text before the first line break; the
// board edit command has none.
constexpr StringEntry COMMAND_PROMPTS[] = {
    {ID_NEW_GAME, "新規に対局を開始"},
    {ID_TAKE_BACK, "１手戻す"},
    {ID_FLIP_BOARD, "盤面を反転"},
    {ID_ARRANGE_WINDOWS, "ウィンドウを整列"},
    {ID_BOARD_COPY, "盤面をクリップボードにコピー"},
    {ID_STOP_SEARCH, "探索を中止"},
    {ID_NEXT_MOVE, "次の一手"},
    {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了"},
};

// The lock indicators of the status bar.
constexpr const char* INDICATOR_CAPS = "CAP";
constexpr const char* INDICATOR_NUM = "NUM";
constexpr const char* INDICATOR_SCROLL = "SCRL";

}  // namespace resources
