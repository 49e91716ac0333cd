#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/alpha_beta_bot.h"
#include "engine/players/players.h"
#include "platform/input_lines.h"
#include "protocol/protocol_output.h"
#include "protocol/usi/usi_report.h"
#include "rules/position.h"

// The USI protocol reader: takes the GUI's command lines one at a time on the reader thread,
// keeps the game and the settings, and drives the search, which answers go on its own threads.
// Every command is answered at once, also while a search runs; bad input is answered with an
// "info string error: ..." line and leaves the state as it was.
class UsiEngine {
public:
    explicit UsiEngine(ProtocolOutput& output);

    // False after "quit"; the search has then been ended and its go answered.
    bool HandleLine(std::string_view line);
    // The reader met a line longer than MAX_LINE_LENGTH and dropped it.
    void RejectLongLine();

private:
    void Identify();
    void SetOption(std::string_view line, const std::vector<std::string>& words);
    void SetPosition(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    void GameOver(const std::vector<std::string>& words);
    void Error(const std::string& message);

    ProtocolOutput& output;
    PlayerSettings settings;  // the options, handed to the player with each go
    std::vector<Position> game;
    int plyOffset = 0;  // moves played before the set-up position (its SFEN move number - 1)
    CUsiReport report;  // the players' reports, in USI lines on the output
    Players search;     // the player the Player option chose
};
