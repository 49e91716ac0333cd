#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/players/player.h"
#include "engine/players/search_report.h"
#include "engine/strong/skill_play.h"
#include "engine/strong/strong_bot.h"

// The limits the strong player searches a go's order with, before what getting ready took.
strong::SearchLimits StrongSearchLimits(const SearchOrder& order);

// Runs the strong player for the protocol reader. One searching thread at a time: "go" starts
// it, "go ponder" starts it untimed on the position after the expected reply, ponderhit starts
// the clock of that same search, and stop ends it. The searching thread reports the iterations
// and exactly one best move for each go. Below full strength (PlayerSettings::SkillLevel) a search
// runs on one thread under the level's limits, with the level's lines or more if MultiPV asks
// for more, and answers the line the level picks. The public operations run on the reader thread.
class CStrongPlayer : public CPlayer {
public:
    explicit CStrongPlayer(CSearchListener& listener);
    ~CStrongPlayer() override;
    CStrongPlayer(const CStrongPlayer&) = delete;
    CStrongPlayer& operator=(const CStrongPlayer&) = delete;

    void Go(SearchOrder order) override;
    // Starts the clock of the running ponder search.
    bool PonderHit() override;
    void Stop() override;
    // Takes the table's memory.
    void WarmUp() override;
    // Also empties the table.
    void NewGame() override;
    // The table's size and the threads; the evaluation and MultiPV come with each go.
    bool Configure(const PlayerSettings& settings, std::string& error) override;

private:
    using Clock = std::chrono::steady_clock;
    void Run();
    // Gives the bot the settings; false with the reason when its threads cannot be had.
    bool Apply(const PlayerSettings& settings, std::string& error);
    void Report(const strong::IterationReport& report);
    void Join();
    long long MillisecondsSinceStart() const;

    CSearchListener& listener;
    CStrongBot bot;
    // Written by the reader thread before the searching thread starts, read by that thread.
    SearchOrder order;
    // When the go came, or the ponder hit: the origin of the reported times. Rewritten by a
    // ponder hit while the searching thread reads it.
    std::atomic<Clock::rep> startTicks{0};
    // What the bot was last given: the table's size WarmUp takes and the threads it keeps when
    // more cannot be had.
    int hashMegabytes = PlayerSettings().hashMegabytes;
    int threads = PlayerSettings().threads;
    // The level of the running search, none at full strength; set at the go before the searching
    // thread starts.
    std::optional<strong::SkillPlay> skill;
    std::mt19937_64 random{std::random_device{}()};  // the levels' picks; the searching thread's
    bool pondering = false;                          // the reader thread's own
    std::thread searching;
};
