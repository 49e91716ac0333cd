#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/alpha_beta_bot.h"
#include "engine/players/players.h"
#include "engine/strong/strong_tt.h"
#include "protocol/protocol_output.h"
#include "protocol/xboard/xboard_relay.h"
#include "rules/position.h"

// The order of "st": the move time, with the margin a loaded machine needs before XBoard, which
// forfeits on the exact time, sees the answer.
GoCommand FixedTimeOrder(std::int64_t moveTimeMs);

// The XBoard protocol reader (version 2, variant minishogi only): takes the GUI's command lines
// one at a time on the reader thread, keeps the game, the engine's side and the clocks, and
// drives the same players as the USI side (the strong one unless "option Player=classic" chose
// the classic one), whose answers the relay turns into XBoard's. Every
// command is answered at once, also while a search runs. A command it refuses is answered with
// "Error (reason): command", "Illegal move: move" or, for an impossible set-up,
// "tellusererror Illegal position", and changes nothing. In analysis mode (analyze to exit) the
// engine searches the game's position without end and plays nothing; moves, take-backs and new
// set-ups start the search again on the new position.
class XboardEngine {
public:
    // wake is called, on a searching thread, when the engine has played a move: the reader's loop
    // then calls Update without waiting for the next command.
    explicit XboardEngine(ProtocolOutput& output, std::function<void()> wake = {});
    // Ends any search.
    ~XboardEngine();
    XboardEngine(const XboardEngine&) = delete;
    XboardEngine& operator=(const XboardEngine&) = delete;

    // False after "quit"; the search has then been ended.
    bool HandleLine(std::string_view line);
    // The reader met a line longer than MAX_LINE_LENGTH and dropped it.
    void RejectLongLine();
    // Plays the engine's move, if it has answered, into the game and ponders on the reply it
    // expects when pondering is on.
    void Update();

private:
    enum class State { IDLE, THINKING, PONDERING, ANALYZING, HINTING };
    using Clock = std::chrono::steady_clock;

    void Features();
    void Variant(const std::vector<std::string>& words, std::string_view line);
    void UserMove(const std::vector<std::string>& words, std::string_view line);
    void SetBoard(const std::vector<std::string>& words, std::string_view line);
    void TakeBack(std::size_t moves, std::string_view line);
    void Level(const std::vector<std::string>& words, std::string_view line);
    void Option(std::string_view line);
    void Memory(const std::vector<std::string>& words, std::string_view line);
    void Cores(const std::vector<std::string>& words, std::string_view line);
    void Hint();
    // The best move in the game's position that the last search's line names, if any.
    Move HintFromLastLine() const;
    void Analyze();
    void Status();
    void SetPost(bool on);
    void Think();
    void Ponder(Move expected);
    // Ends the search without playing its move; a move it has already written is played.
    void EndSearch();
    void TakeAnswer(bool ponderAfter);
    GoCommand ClockOrder(int side) const;
    // Starts the chosen player on the order, held to the depth where it must be.
    void StartSearch(SearchOrder order);
    void Error(const std::string& reason, std::string_view command);

    ProtocolOutput& output;
    CXboardRelay relay;
    Players search;
    // The options (and cores, memory, hard and easy), handed to the player with each search.
    PlayerSettings settings;

    std::vector<Position> game;
    int plyOffset = 0;  // plies played before the set-up position
    State state = State::IDLE;
    bool forceMode = false;
    bool analyzing = false;  // analyze to exit
    bool postOn = false;     // post / nopost
    Position searchRoot;     // the position the last search's line starts from
    int engineSide = GOTE;
    int maxDepth = settings.maxDepth;  // sd; new sets it to the option MaxDepth
    bool depthSet = false;             // whether sd was given since new
    Move ponderMove = Move::NoMove();

    // The clocks: level (sudden death with an increment, or MPS moves per period), or st.
    std::int64_t baseMs = 0, incrementMs = 0;
    int movesPerPeriod = 0;
    bool levelSet = false;
    std::optional<std::int64_t> moveTimeMs;                // st
    std::optional<std::int64_t> ownClockMs, otherClockMs;  // time, otim
    Clock::time_point thinkStart;
};
