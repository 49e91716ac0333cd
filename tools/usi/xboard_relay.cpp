/*
 * Turns the lines a search writes into XBoard's form and keeps the results for the reader thread.
 * A line enters through searchOutput, whose callback hands it to Relay, which picks a path by the
 * line's prefix. Thinking lines update the stored thinking and are written out while posting is
 * on; a bestmove is handled by the wish that WantMove or WantHint set before it came.
 * RelayBestMove then stores the answer and calls wake, and TakeAnswer fetches it. The wish, the
 * answer and the thinking are touched only under lock.
 */
#include "tools/usi/xboard_relay.h"

#include <string>
#include <vector>

#include "rules/notation.h"
#include "tools/usi/xboard_notation.h"

// The callback captures this, so the object must stay at its address. searchOutput is declared
// last in the class, so the lock and the state its callback uses are built before it and destroyed
// after it.
CXboardRelay::CXboardRelay(CUsiOutput& xboardOutput, std::function<void()> wakeReader)
    : output(xboardOutput),
      wake(std::move(wakeReader)),
      searchOutput([this](std::string_view line) { Relay(line); })
{
}

// The wish holds for one bestmove: RelayBestMove sets it back to NOTHING when it uses it, so it
// must be set again for the next search.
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
    // Taking the answer empties the slot, so a second call returns nothing. An answer not taken in
    // time is overwritten by the next.
    std::optional<Answer> taken = answer;
    answer.reset();
    return taken;
}

void CXboardRelay::Relay(std::string_view line)
{
    // "info string " must be tried before "info ", which would match it too. A line with none of
    // these prefixes is dropped.
    if (line.rfind("bestmove", 0) == 0)
        RelayBestMove(line);
    else if (line.rfind("info string ", 0) == 0)
        output.Line("# " + std::string(line.substr(12)));
    else if (line.rfind("info ", 0) == 0)
        RelayThinking(line);
}

// "info depth D seldepth S time MS nodes N nps X score cp V [lowerbound|upperbound] [currmove M]
// pv M..."; lines without a score are left out, as XBoard wants all four numbers.
void CXboardRelay::RelayThinking(std::string_view line)
{
    const std::vector<std::string> words = SplitWords(line);
    std::string depth, time, nodes, selDepth, nps, bound;
    bool bestLine = true;  // with MultiPV, the first line is the best move's
    long long score = 0;
    bool scored = false;
    std::string pv;
    std::vector<Move> moves;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        const bool hasValue = i + 1 < words.size();
        if (key == "depth" && hasValue) {
            depth = words[++i];
        } else if (key == "time" && hasValue) {
            const std::string& ms = words[++i];
            // At most 15 digits keep stoll within range. The division cuts the remainder off: 1234
            // ms become 123.
            if (ms.empty() || ms.size() > 15 ||
                ms.find_first_not_of("0123456789") != std::string::npos)
                return;
            time = std::to_string(std::stoll(ms) / 10);  // centiseconds
        } else if (key == "nodes" && hasValue) {
            nodes = words[++i];
        } else if (key == "score" && i + 2 < words.size()) {
            scored = XboardScore(words[i + 1], words[i + 2], score);
            i += 2;
        } else if (key == "lowerbound") {
            bound = "!";
        } else if (key == "upperbound") {
            bound = "?";
        } else if (key == "pv") {
            for (++i; i < words.size(); ++i) {
                Move move;
                std::string error;
                if (!ParseMove(words[i], move, error)) break;
                pv += (pv.empty() ? "" : " ") + FormatXboardMove(move);
                moves.push_back(move);
            }
        } else if (key == "seldepth" && hasValue) {
            selDepth = words[++i];
        } else if (key == "nps" && hasValue) {
            nps = words[++i];
        } else if (key == "multipv" && hasValue) {
            bestLine = words[++i] == "1";
        } else if (key != "currmove") {
            return;  // not a line of the search's
        } else if (hasValue) {
            ++i;
        }
    }
    // Four digits fit an int and eighteen a long long, so the conversions below cannot throw.
    // selDepth and nps are only copied as text and need no such check.
    if (!scored || depth.empty() || time.empty() || nodes.empty() ||
        depth.find_first_not_of("0123456789") != std::string::npos || depth.size() > 4 ||
        nodes.find_first_not_of("0123456789") != std::string::npos || nodes.size() > 18)
        return;
    if (bestLine) {
        std::lock_guard<std::mutex> guard(lock);
        thinking = {std::stoi(depth), std::stoll(time), std::stoll(nodes), moves};
    }
    if (!post) return;
    // The protocol's extended form: selective depth and speed before the tab.
    std::string extra;
    // Both numbers go in or neither, as one alone would not show which it is.
    if (!selDepth.empty() && !nps.empty()) extra = " " + selDepth + " " + nps;
    output.Line(depth + " " + std::to_string(score) + " " + time + " " + nodes + extra + "\t" + pv +
                bound);
}

// "bestmove M [ponder R]" or "bestmove resign".
void CXboardRelay::RelayBestMove(std::string_view line)
{
    const std::vector<std::string> words = SplitWords(line);
    {
        // Held while the line is written, so the reader cannot take the answer before its line is
        // out. The block ends before wake, which could otherwise block if it led straight to
        // TakeAnswer.
        std::lock_guard<std::mutex> guard(lock);
        if (wanted == Want::NOTHING) return;
        Answer kept;
        kept.hint = wanted == Want::HINT;
        wanted = Want::NOTHING;
        std::string error;
        if (words.size() >= 2 && words[1] != "resign") {
            // A move that does not parse counts as none, which outside a hint is written as
            // "resign".
            if (!ParseMove(words[1], kept.move, error)) kept.move = Move::NoMove();
            if (words.size() >= 4 && words[2] == "ponder" &&
                !ParseMove(words[3], kept.ponder, error))
                kept.ponder = Move::NoMove();
        }
        answer = kept;
        if (kept.hint) {
            if (!kept.move.IsNone()) output.Line("Hint: " + FormatXboardMove(kept.move));
        } else {
            output.Line(kept.move.IsNone() ? std::string("resign")
                                           : "move " + FormatXboardMove(kept.move));
        }
    }
    if (wake) wake();
}
