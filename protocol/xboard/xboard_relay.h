#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/players/search_report.h"
#include "protocol/protocol_output.h"
#include "rules/move.h"

// Between the players and the XBoard stream: it writes their reports in XBoard's terms. Scored
// iterations become thinking lines "ply score time nodes seldepth nps<TAB>pv" while posting is
// on; notes become "#" comments. The best move of a search whose move is wanted becomes "move M"
// (or "resign"), and the move is kept for the reader thread, which plays it into its game; the
// best move of a search asked for a hint becomes "Hint: M"; any other best move (a stopped ponder
// search, a search ended by force or new) is dropped. The reports come on whichever thread
// reports; the reader thread does the rest.
class CXboardRelay : public CSearchListener {
public:
    // The engine's answer to one search.
    struct Answer {
        Move move = Move::NoMove();    // none when it resigned
        Move ponder = Move::NoMove();  // the reply the search expects, if it named one
        bool hint = false;             // the answer of a search for a hint, already written
    };
    // The last scored iteration of the search's best line, posted or not.
    struct Thinking {
        int depth = 0;
        long long centiseconds = 0;
        long long nodes = 0;
        std::vector<Move> pv;  // from the searched position
    };

    // wake is called (on a searching thread or the reader's) after an answer has been kept.
    CXboardRelay(ProtocolOutput& output, std::function<void()> wake);
    CXboardRelay(const CXboardRelay&) = delete;
    CXboardRelay& operator=(const CXboardRelay&) = delete;

    void SetPost(bool on) { post = on; }
    // Whether the next best move is played (true) or dropped (false).
    void WantMove(bool wanted);
    // The next best move is the hint.
    void WantHint();
    // A new search starts: the last thinking line is forgotten.
    void NewSearch();
    Thinking LastThinking() const;
    // The answer written since the last call, if any.
    std::optional<Answer> TakeAnswer();

    void OnIteration(const SearchIteration& iteration) override;
    void OnBestMove(const BestMove& best) override;
    // XBoard has no command that starts a search for a mate.
    void OnMateAnswer(const MateAnswer&) override {}
    void OnNote(std::string_view text) override;

private:
    ProtocolOutput& output;
    std::function<void()> wake;
    std::atomic<bool> post{false};
    mutable std::mutex lock;
    enum class Want { NOTHING, MOVE, HINT };
    Want wanted = Want::NOTHING;   // under lock
    std::optional<Answer> answer;  // under lock
    Thinking thinking;             // under lock
};
