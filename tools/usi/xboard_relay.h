#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "rules/move.h"
#include "tools/usi/usi_output.h"

// Between the search, which reports in USI lines, and the XBoard stream: it turns the search's
// lines into XBoard's. Thinking lines become "ply score time nodes<TAB>pv" while posting is on;
// "info string" lines become "#" comments. The bestmove of a search whose move is wanted becomes
// "move M" (or "resign"), and the move is kept for the reader thread, which plays it into its
// game; any other bestmove (a stopped ponder search, a search ended by force or new) is dropped.
// The relaying runs on whichever thread writes the line; the reader thread does the rest.
class CXboardRelay {
public:
    // The engine's answer to one search.
    struct Answer {
        Move move = Move::NoMove();    // none when it resigned
        Move ponder = Move::NoMove();  // the reply the search expects, if it named one
    };

    // wake is called (on a searching thread or the reader's) after an answer has been kept.
    CXboardRelay(CUsiOutput& output, std::function<void()> wake);
    CXboardRelay(const CXboardRelay&) = delete;
    CXboardRelay& operator=(const CXboardRelay&) = delete;

    // The stream the search writes to.
    CUsiOutput& SearchOutput() { return searchOutput; }
    void SetPost(bool on) { post = on; }
    // Whether the next bestmove is played (true) or dropped (false).
    void WantMove(bool wanted);
    // The answer written since the last call, if any.
    std::optional<Answer> TakeAnswer();

private:
    void Relay(std::string_view line);
    void RelayThinking(std::string_view line);
    void RelayBestMove(std::string_view line);

    CUsiOutput& output;
    std::function<void()> wake;
    std::atomic<bool> post{false};
    std::mutex lock;
    bool moveWanted = false;       // under lock
    std::optional<Answer> answer;  // under lock
    CUsiOutput searchOutput;
};
