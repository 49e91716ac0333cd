/*
 * Turns the words of a USI go command into a GoCommand, from which UsiEngine::Go builds its search
 * order. ParseGo walks the words once, left to right, and a parameter that takes a value steps the
 * index past it, so parameters may come in any order. It fills a local command and copies it to
 * out at the end; the first bad word stops the walk with an error text.
 */
#include "protocol/usi/go_reader.h"

#include <algorithm>

#include "engine/alpha_beta_bot.h"
#include "platform/number_text.h"

namespace {

// A clock reading: negative values read as 0, values beyond MAX_CLOCK_MS as MAX_CLOCK_MS.
bool ParseMilliseconds(const std::string& text, std::int64_t& value)
{
    // Parsed into a long long first, since std::int64_t may be a distinct type that the reference
    // parameter could not bind to. On failure value keeps what it held.
    long long ms = 0;
    if (!ParseClockMilliseconds(text, MAX_CLOCK_MS, ms)) return false;
    value = ms;
    return true;
}

}  // namespace

bool ParseGo(const std::vector<std::string>& words, GoCommand& out, std::string& error)
{
    GoCommand go;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "ponder") {
            go.ponder = true;
            continue;
        }
        if (word == "infinite") {
            go.infinite = true;
            continue;
        }
        if (word == "mate") {
            go.mate = true;
            const bool infinite = i + 1 < words.size() && words[i + 1] == "infinite";
            if (!infinite && (i + 1 >= words.size() || !ParseMilliseconds(words[i + 1], go.mateMs)))
                return error =
                           "go: 'mate' needs a whole number of milliseconds or 'infinite'" +
                           (i + 1 < words.size() ? ", not '" + words[i + 1] + "'" : std::string()),
                       false;
            // mate 0, or a negative time read as 0, becomes 1 ms; mate infinite leaves mateMs as
            // it was.
            if (!infinite) go.mateMs = std::max<std::int64_t>(go.mateMs, 1);
            // This also skips the word infinite after mate, which the next pass would otherwise
            // take for the separate infinite parameter.
            ++i;
            continue;
        }
        // For the optional clocks, emplace marks the field as given before its value is read; if
        // parsing then fails, the mark is lost with the local go. With a repeated parameter the
        // last value wins: btime 1000 btime 2000 gives 2000.
        std::int64_t* field = word == "btime"      ? &go.remaining[0].emplace()
                              : word == "wtime"    ? &go.remaining[1].emplace()
                              : word == "binc"     ? &go.increment[0]
                              : word == "winc"     ? &go.increment[1]
                              : word == "byoyomi"  ? &go.byoyomi
                              : word == "movetime" ? &go.movetime.emplace()
                                                   : nullptr;
        if (field) {
            if (i + 1 >= words.size() || !ParseMilliseconds(words[i + 1], *field))
                return error =
                           "go: '" + word + "' needs a whole number of milliseconds" +
                           (i + 1 < words.size() ? ", not '" + words[i + 1] + "'" : std::string()),
                       false;
            ++i;
            continue;
        }
        if (word == "depth") {
            // A depth out of range is refused, not clamped. As 0 is excluded, UsiEngine::Go can
            // read go.depth > 0 as a depth given here.
            long long depth = 0;
            if (i + 1 >= words.size() ||
                !ParseWholeNumber(words[i + 1], 1, MAX_SEARCH_DEPTH, depth))
                return error =
                           "go: 'depth' needs a number from 1 to " +
                           std::to_string(MAX_SEARCH_DEPTH) +
                           (i + 1 < words.size() ? ", not '" + words[i + 1] + "'" : std::string()),
                       false;
            go.depth = int(depth);
            ++i;
            continue;
        }
        if (word == "nodes") {
            const std::string text = i + 1 < words.size() ? words[i + 1] : std::string();
            long long nodes = 0;
            if (!ParseWholeNumber(text, 1, 999999999999999, nodes))
                return error = "go: 'nodes' needs a whole number from 1 to 999999999999999" +
                               (text.empty() ? std::string() : ", not '" + text + "'"),
                       false;
            go.nodes = nodes;
            ++i;
            continue;
        }
        return error = "go: unknown parameter '" + word + "'", false;
    }
    out = go;
    return true;
}
