#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alpha_beta_bot.h"
#include "rules/position.h"
#include "tools/usi/player_search.h"
#include "tools/usi/usi_output.h"
#include "tools/usi/usi_report.h"

// The longest command line read; a longer one is refused whole.
constexpr std::size_t MAX_LINE_LENGTH = 1 << 16;
// The most moves a position command may list. Each position of the game keeps its whole
// history, so the game list grows with the square of its length.
constexpr std::size_t MAX_GAME_MOVES = 2048;

// The USI protocol reader: takes the GUI's command lines one at a time on the reader thread,
// keeps the game and the settings, and drives the search, which answers go on its own threads.
// Every command is answered at once, also while a search runs; bad input is answered with an
// "info string error: ..." line and leaves the state as it was.
class CUsiEngine {
public:
    explicit CUsiEngine(CUsiOutput& output);

    // False after "quit"; the search has then been ended and its go answered.
    bool HandleLine(std::string_view line);
    // The reader met a line longer than MAX_LINE_LENGTH and dropped it.
    void RejectLongLine();

private:
    void Identify();
    void SetOption(const std::vector<std::string>& words);
    void SetPosition(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    void GameOver(const std::vector<std::string>& words);
    void Error(const std::string& message);

    CUsiOutput& output;
    int maxDepth = DEFAULT_SEARCH_DEPTH;
    bool ponderOption = true;
    std::vector<Position> game;
    int plyOffset = 0;     // moves played before the set-up position (its SFEN move number - 1)
    CUsiReport report;     // the players' reports, in USI lines on the output
    CPlayerSearch search;  // the player the Player option chose
};

enum class LineStatus { LINE, TOO_LONG, END };
// Reads one line without its end. A line longer than MAX_LINE_LENGTH is read to its end and
// dropped (TOO_LONG); END when the input has ended and nothing was read.
LineStatus ReadCommandLine(std::FILE* input, std::string& line);
