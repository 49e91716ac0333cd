/*
 * Builds command lines from values and reads the engine's replies back into values, without
 * keeping any state. Both readers first cut the line into words with Words. ReadBestMove then
 * looks at fixed places, while ReadInfo walks from keyword to keyword, each branch consuming its
 * own values. A failed ReadInfo returns nothing at all, so a caller never sees a half-filled
 * InfoLine.
 */
#include "tools/usi_client/usi_messages.h"

#include <algorithm>
#include <limits>

#include "platform/number_text.h"

namespace {

// What separates words: the white space of the C locale.
constexpr const char* SPACES = " \t\n\v\f\r";

// When starts is given, it receives the offset of each word in line, so that a caller can cut the
// untouched rest of the line from a word on.
std::vector<std::string> Words(const std::string& line, std::vector<std::size_t>* starts = nullptr)
{
    std::vector<std::string> words;
    for (std::size_t at = 0;;) {
        const std::size_t begin = line.find_first_not_of(SPACES, at);
        if (begin == std::string::npos) break;
        // The last word may have no white space after it; min turns the npos of that search into
        // the line's end.
        at = std::min(line.find_first_of(SPACES, begin), line.size());
        words.push_back(line.substr(begin, at - begin));
        if (starts) starts->push_back(begin);
    }
    return words;
}

// The keywords that end a pv: the fields an info line may give after it.
bool IsInfoKeyword(const std::string& word)
{
    for (const char* keyword : {"depth", "seldepth", "time", "nodes", "pv", "multipv", "score",
                                "currmove", "hashfull", "nps", "string"})
        if (word == keyword) return true;
    return false;
}

}  // namespace

std::string PositionCommand(const std::vector<std::string>& moves, const std::string& extra)
{
    std::string text = "position startpos";
    // The word "moves" is written once, before the first move: 7g7f with extra 3c3d gives
    // "position startpos moves 7g7f 3c3d". With extra alone, the next line writes it.
    for (std::size_t i = 0; i < moves.size(); ++i) text += (i ? " " : " moves ") + moves[i];
    if (!extra.empty()) text += (moves.empty() ? " moves " : " ") + extra;
    return text;
}

std::string SetOptionCommand(const std::string& name, const std::string& value)
{
    return "setoption name " + name + " value " + value;
}

std::optional<BestMove> ReadBestMove(const std::string& line)
{
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2 || words[0] != "bestmove") return std::nullopt;
    BestMove best{words[1], ""};
    // Exactly four words are needed, so "bestmove 7g7f ponder" and a line with a fifth word both
    // leave ponder empty.
    if (words.size() == 4 && words[2] == "ponder") best.ponder = words[3];
    return best;
}

std::optional<InfoLine> ReadInfo(const std::string& line, std::string& error)
{
    std::vector<std::size_t> starts;
    const std::vector<std::string> words = Words(line, &starts);
    if (words.empty() || words[0] != "info") return error = "not an info line", std::nullopt;
    InfoLine info;
    constexpr long long MOST = std::numeric_limits<long long>::max();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        const bool hasValue = i + 1 < words.size();
        // Reads the word after key into field and leaves i on that word, so the loop's own step
        // moves to the next key. On failure it sets error and the caller gives up the line.
        const auto number = [&](std::optional<long long>& field, long long low) {
            long long value = 0;
            if (!hasValue || !ParseWholeNumber(words[i + 1], low, MOST, value))
                return error =
                           key + " '" + (hasValue ? words[i + 1] : "") + "' is not a whole number",
                       false;
            field = value;
            ++i;
            return true;
        };
        if (key == "depth" || key == "seldepth" || key == "multipv" || key == "time" ||
            key == "nodes" || key == "nps" || key == "hashfull") {
            std::optional<long long>& field = key == "depth"      ? info.depth
                                              : key == "seldepth" ? info.selDepth
                                              : key == "multipv"  ? info.multiPv
                                              : key == "time"     ? info.timeMs
                                              : key == "nodes"    ? info.nodes
                                              : key == "nps"      ? info.nps
                                                                  : info.hashFull;
            // Lines of a multipv are counted from 1; the other fields may be 0.
            if (!number(field, key == "multipv" ? 1 : 0)) return std::nullopt;
        } else if (key == "score") {
            if (i + 2 >= words.size() || (words[i + 1] != "cp" && words[i + 1] != "mate"))
                return error = "score without cp N or mate N", std::nullopt;
            InfoScore score;
            score.mate = words[i + 1] == "mate";
            const std::string& value = words[i + 2];
            // A mate of unknown length has only a sign, so value stays 0 and mateSign carries the
            // side.
            if (score.mate && (value == "+" || value == "-")) {
                score.mateSign = value == "+" ? 1 : -1;
            } else if (ParseWholeNumber(value, -MOST, MOST, score.value)) {
                // "mate -3" gives value -3 and mateSign -1; "mate 0" counts as +1.
                if (score.mate) score.mateSign = score.value < 0 ? -1 : 1;
            } else {
                return error = "score " + words[i + 1] + " '" + value + "' is not a number",
                       std::nullopt;
            }
            i += 2;
            // Looks one word ahead, so that i stops on the last word belonging to the score and
            // the next key is not skipped.
            for (; i + 1 < words.size(); ++i) {
                if (words[i + 1] == "lowerbound")
                    score.lowerBound = true;
                else if (words[i + 1] == "upperbound")
                    score.upperBound = true;
                else
                    break;
            }
            info.score = score;
        } else if (key == "currmove") {
            if (!hasValue) return error = "currmove without a move", std::nullopt;
            info.currMove = words[++i];
        } else if (key == "pv") {
            // A pv has no length of its own and runs to the next keyword: "pv 7g7f 3c3d nodes 900"
            // takes two moves and leaves nodes to the loop.
            while (i + 1 < words.size() && !IsInfoKeyword(words[i + 1]))
                info.pv.push_back(words[++i]);
        } else if (key == "string") {
            // Cut from the line itself and not joined from words, so that runs of spaces survive.
            // The break keeps words such as "depth" in the text from being read as fields.
            if (hasValue) info.text = line.substr(starts[i + 1]);
            break;
        }
    }
    return info;
}
