/*
 * Turns the players' reports into XBoard output lines and keeps the last answer and thinking line
 * for the reader thread. The reader first says what the next best move is for, OnBestMove uses up
 * that wish, and TakeAnswer collects the result. One mutex guards the wish, the answer and the
 * thinking line.
 */
#include "protocol/xboard/xboard_relay.h"

#include <string>

#include "protocol/xboard/xboard_notation.h"

CXboardRelay::CXboardRelay(ProtocolOutput& xboardOutput, std::function<void()> wakeReader)
    : output(xboardOutput), wake(std::move(wakeReader))
{
}

void CXboardRelay::WantMove(bool move)
{
    std::lock_guard<std::mutex> guard(lock);
    wanted = move ? Want::MOVE : Want::NOTHING;
}

void CXboardRelay::WantHint()
{
    std::lock_guard<std::mutex> guard(lock);
    wanted = Want::HINT;
}

void CXboardRelay::NewSearch()
{
    std::lock_guard<std::mutex> guard(lock);
    thinking = Thinking{};
}

CXboardRelay::Thinking CXboardRelay::LastThinking() const
{
    std::lock_guard<std::mutex> guard(lock);
    return thinking;
}

std::optional<CXboardRelay::Answer> CXboardRelay::TakeAnswer()
{
    std::lock_guard<std::mutex> guard(lock);
    // Copied and cleared under one lock, so an answer is handed out once.
    std::optional<Answer> taken = answer;
    answer.reset();
    return taken;
}

void CXboardRelay::OnNote(std::string_view text) { output.Line("# " + std::string(text)); }

// An iteration without a score is left out, as XBoard wants all four numbers.
void CXboardRelay::OnIteration(const SearchIteration& iteration)
{
    if (!iteration.score) return;
    if (iteration.multiPv <= 1) {  // with several lines, the first is the best move's
        std::lock_guard<std::mutex> guard(lock);
        thinking = {iteration.depth, iteration.milliseconds / 10, iteration.nodes, iteration.pv};
    }
    if (post) output.Line(XboardThinkingLine(iteration));
}

void CXboardRelay::OnBestMove(const BestMove& best)
{
    {
        // The lock covers the output as well: a WantMove(false) from another thread either drops
        // the move unseen or finds it both written and kept.
        std::lock_guard<std::mutex> guard(lock);
        if (wanted == Want::NOTHING) return;
        const Answer kept{best.move, best.ponder, wanted == Want::HINT};
        wanted = Want::NOTHING;
        answer = kept;
        if (kept.hint) {
            if (!kept.move.IsNone()) output.Line("Hint: " + FormatXboardMove(kept.move));
        } else {
            output.Line(kept.move.IsNone() ? std::string("resign")
                                           : "move " + FormatXboardMove(kept.move));
        }
    }
    // Called with the lock released, since a callback that came back to TakeAnswer would otherwise
    // block on it.
    if (wake) wake();
}
