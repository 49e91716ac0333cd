#include "protocol/usi/go_reader.h"

#include <algorithm>

#include "engine/alpha_beta_bot.h"

namespace {

// A whole number of milliseconds: an optional sign and up to 18 digits. Negative values read as
// 0, values beyond MAX_CLOCK_MS as MAX_CLOCK_MS.
bool ParseMilliseconds(const std::string& text, std::int64_t& value)
{
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 18) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    value = text[0] == '-' ? 0 : std::min(v, MAX_CLOCK_MS);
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
            if (!infinite) go.mateMs = std::max<std::int64_t>(go.mateMs, 1);
            ++i;
            continue;
        }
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
            std::int64_t depth = 0;
            if (i + 1 >= words.size() ||
                words[i + 1].find_first_not_of("0123456789") != std::string::npos ||
                !ParseMilliseconds(words[i + 1], depth) || depth < 1 || depth > MAX_SEARCH_DEPTH)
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
            const bool digits = !text.empty() && text.size() <= 15 &&
                                text.find_first_not_of("0123456789") == std::string::npos;
            go.nodes = digits ? std::stoll(text) : 0;
            if (go.nodes < 1)
                return error = "go: 'nodes' needs a whole number from 1 to 999999999999999" +
                               (text.empty() ? std::string() : ", not '" + text + "'"),
                       false;
            ++i;
            continue;
        }
        return error = "go: unknown parameter '" + word + "'", false;
    }
    out = go;
    return true;
}
