#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/move.h"
#include "tools/usi/usi_output.h"

// Between the search, which reports in USI lines, and the XBoard stream: it turns the search's
// lines into XBoard's. Thinking lines become "ply score time nodes seldepth nps<TAB>pv" while
// posting is on; "info string" lines become "#" comments. The bestmove of a search whose move is
// wanted becomes "move M" (or "resign"), and the move is kept for the reader thread, which plays
// it into its game; the bestmove of a search asked for a hint becomes "Hint: M"; any other
// bestmove (a stopped ponder search, a search ended by force or new) is dropped. The relaying
// runs on whichever thread writes the line; the reader thread does the rest.
class CXboardRelay {
public:
    // The engine's answer to one search.
    struct Answer {
        Move move = Move::NoMove();    // none when it resigned
        Move ponder = Move::NoMove();  // the reply the search expects, if it named one
        bool hint = false;             // the answer of a search for a hint, already written
    };
    // The last thinking line of the search, posted or not.
    struct Thinking {
        int depth = 0;
        long long centiseconds = 0;
        long long nodes = 0;
        std::vector<Move> pv;  // from the searched position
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
    // The next bestmove is the hint.
    void WantHint();
    // A new search starts: the last thinking line is forgotten.
    void NewSearch();
    Thinking LastThinking() const;
    // The answer written since the last call, if any.
    std::optional<Answer> TakeAnswer();

private:
    void Relay(std::string_view line);
    void RelayThinking(std::string_view line);
    void RelayBestMove(std::string_view line);

    CUsiOutput& output;
    std::function<void()> wake;
    std::atomic<bool> post{false};
    mutable std::mutex lock;
    enum class Want { NOTHING, MOVE, HINT };
    Want wanted = Want::NOTHING;   // under lock
    std::optional<Answer> answer;  // under lock
    Thinking thinking;             // under lock
    CUsiOutput searchOutput;
};
