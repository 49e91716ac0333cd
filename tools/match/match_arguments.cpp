/*
 * Turns the command line into a MatchCommand, or returns false with an error text.
 * ParseMatchArguments gathers the words after each option, gives those of --engine to ParseEngine,
 * and stores the other values once their ranges are checked. Rules that join several options wait
 * until the loop is over, because options may come in any order. Only then are the time margin and
 * distinct names put into both engines. After an error the command may be left partly filled.
 */
#include "tools/match/match_arguments.h"

#include <algorithm>
#include <iterator>

#include "platform/number_text.h"
#include "rules/notation.h"

const char* const MATCH_USAGE =
    "usage: hadrik-match --engine cmd=COMMAND [name=NAME] [arg=ARG]... [option.NAME=VALUE]...\n"
    "                             [movetime=MS]\n"
    "                    --engine cmd=COMMAND ...\n"
    "                    (--movetime MS | --time MS [--byoyomi MS | --inc MS])\n"
    "                    [--games N] [--concurrency N] [--openings FILE | --plies N [--seed S]\n"
    "                    [--balance-depth D [--balance-margin CP]]]\n"
    "                    [--max-plies N] [--margin MS] [--record FILE]\n"
    "                    [--sprt elo0=E elo1=E alpha=A beta=B]\n";

namespace {

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The words of one --engine up to the next option.
bool ParseEngine(const std::vector<std::string>& words, EngineSpec& engine, std::string& error)
{
    // Kept apart so that arg= words given before cmd= still end up after the command.
    std::vector<std::string> arguments;
    for (const std::string& word : words) {
        // Only the first '=' splits, so a value may hold more of them. Each error return sets the
        // text and yields false through the comma operator.
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos)
            return error = "--engine: '" + word + "' is not KEY=VALUE", false;
        const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
        if (key == "cmd") {
            // A filled command means cmd= was seen, since an empty one is refused below.
            if (!engine.command.empty()) return error = "--engine: more than one cmd=", false;
            engine.command = SplitWords(value);
            if (engine.command.empty()) return error = "--engine: empty cmd=", false;
        } else if (key == "arg") {
            arguments.push_back(value);
        } else if (key == "name") {
            if (value.empty()) return error = "--engine: empty name", false;
            engine.name = value;
        } else if (key.rfind("option.", 0) == 0 && key.size() > 7) {
            // The prefix "option." is 7 characters long: option.Threads=2 becomes "setoption name
            // Threads value 2".
            engine.setup.push_back("setoption name " + key.substr(7) + " value " + value);
        } else if (key == "movetime") {
            long long ms = 0;
            // Starts at 1 because 0 in moveTimeMs means that the engine has no time of its own.
            if (!ParseWholeNumber(value, 1, 3600000, ms))
                return error = "--engine: movetime '" + value +
                               "' is not a whole number from 1 to 3600000",
                       false;
            engine.moveTimeMs = ms;
        } else {
            return error = "--engine: unknown key '" + key +
                           "' (cmd, name, arg, option.NAME, movetime)",
                   false;
        }
    }
    if (engine.command.empty()) return error = "--engine: no cmd=COMMAND", false;
    engine.command.insert(engine.command.end(), arguments.begin(), arguments.end());
    // Relies on the check above, after which command[0] exists: "/opt/bin/engine" gives "engine".
    if (engine.name.empty()) engine.name = BaseName(engine.command[0]);
    return true;
}

}  // namespace

bool ParseMatchArguments(const std::vector<std::string>& args, MatchCommand& out,
                         std::string& error)
{
    MatchSettings& s = out.settings;
    // This cap stays unless --max-plies replaces it; 0 there lifts it.
    s.game.maxPlies = 400;
    // One day, 86400000 ms, in place of the struct's default; no option changes it.
    s.game.watchdog = Milliseconds(24LL * 3600 * 1000);
    long long margin = 100;
    int engines = 0;
    // Set by --movetime and --time alone, so --byoyomi or --inc needs --time beside it, if only as
    // --time 0.
    bool timed = false;
    // Needed because a margin of 0 is valid and so cannot stand for "not given".
    bool marginSet = false;
    // The loop inside also advances i over the option's words. A word ends the list only by
    // starting with "--", so a value such as -5 is kept as a word.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Returns before the closing checks, so help works without engines or a time control.
        if (option == "--help" || option == "-h") {
            out.help = true;
            return true;
        }
        // The words after the option up to the next option.
        std::vector<std::string> words;
        while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) words.push_back(args[++i]);
        if (option == "--engine") {
            if (engines == 2) return error = "more than two --engine", false;
            // The first --engine fills engines[0], whose wins the match's tally counts.
            if (!ParseEngine(words, s.engines[engines], error)) return false;
            ++engines;
            continue;
        }
        if (option == "--sprt") {
            SprtSettings sprt;
            for (const std::string& word : words) {
                const std::size_t equals = word.find('=');
                const std::string key = word.substr(0, equals);
                const std::string value =
                    equals == std::string::npos ? "" : word.substr(equals + 1);
                // An unknown key leaves field null, and the || below then stops before field is
                // dereferenced.
                double* field = key == "elo0"    ? &sprt.elo0
                                : key == "elo1"  ? &sprt.elo1
                                : key == "alpha" ? &sprt.alpha
                                : key == "beta"  ? &sprt.beta
                                                 : nullptr;
                const bool probability = key == "alpha" || key == "beta";
                if (!field || !ParseDecimalNumber(value, probability ? 1e-9 : -2000,
                                                  probability ? 0.5 : 2000, *field))
                    return error = "--sprt: bad '" + word +
                                   "' (elo0=E elo1=E alpha=A beta=B, 0 < A, B <= 0.5)",
                           false;
            }
            // Tested after the loop, since the two may come in either order or one may keep its
            // default. Equal values are refused too.
            if (sprt.elo0 >= sprt.elo1) return error = "--sprt: elo0 must be below elo1", false;
            s.sprt = sprt;
            continue;
        }
        // A new option with a value needs an entry here as well as a branch below; without the
        // entry it is refused as unknown.
        static const char* const VALUE_OPTIONS[] = {
            "--games",    "--concurrency", "--movetime",      "--time",          "--byoyomi",
            "--inc",      "--margin",      "--max-plies",     "--plies",         "--seed",
            "--openings", "--record",      "--balance-depth", "--balance-margin"};
        if (std::find(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS), option) ==
            std::end(VALUE_OPTIONS))
            return error = "unknown option '" + option + "'", false;
        if (words.size() != 1) return error = "option " + option + " needs one value", false;
        const std::string& value = words[0];
        long long n = 0;
        // On success the number is left in n. The ranges passed below also keep the casts to int
        // from overflowing.
        const auto integer = [&](long long low, long long high) {
            if (!ParseWholeNumber(value, low, high, n))
                return error = option + ": '" + value + "' is not a whole number from " +
                               std::to_string(low) + " to " + std::to_string(high),
                       false;
            return true;
        };
        if (option == "--games") {
            if (!integer(1, 1000000)) return false;
            s.games = int(n);
        } else if (option == "--concurrency") {
            if (!integer(1, 64)) return false;
            s.concurrency = int(n);
        } else if (option == "--movetime") {
            if (!integer(1, 3600000)) return false;
            s.game.time.moveTimeMs = n;
            timed = true;
        } else if (option == "--time") {
            if (!integer(0, 36000000)) return false;
            s.game.time.mainMs = n;
            timed = true;
        } else if (option == "--byoyomi") {
            if (!integer(0, 3600000)) return false;
            s.game.time.byoyomiMs = n;
        } else if (option == "--inc") {
            if (!integer(0, 3600000)) return false;
            s.game.time.incrementMs = n;
        } else if (option == "--margin") {
            if (!integer(0, 600000)) return false;
            margin = n;
        } else if (option == "--max-plies") {
            if (!integer(0, 100000)) return false;
            s.game.maxPlies = int(n);
        } else if (option == "--plies") {
            if (!integer(0, 40)) return false;
            out.openingPlies = int(n);
        } else if (option == "--seed") {
            if (!integer(0, 999999999999999999LL)) return false;
            out.seed = (unsigned long long)n;
        } else if (option == "--balance-depth") {
            if (!integer(1, 20)) return false;
            out.balanceDepth = int(n);
        } else if (option == "--balance-margin") {
            if (!integer(0, 10000)) return false;
            out.balanceMargin = int(n);
            marginSet = true;
        } else if (option == "--openings") {
            out.openingsPath = value;
        } else if (option == "--record") {
            out.recordPath = value;
        }
    }
    if (engines != 2) return error = "two engines are needed (--engine cmd=... twice)", false;
    if (out.balanceDepth > 0 && !out.openingsPath.empty())
        return error = "--balance-depth judges random openings, not those of --openings", false;
    // Openings from a file are left to ReadOpenings, which main gives the same cap. With a cap of
    // 30, 30 opening plies pass and 31 do not.
    if (out.openingsPath.empty() && s.game.maxPlies > 0 && out.openingPlies > s.game.maxPlies)
        return error = "--plies " + std::to_string(out.openingPlies) +
                       " is more than --max-plies " + std::to_string(s.game.maxPlies),
               false;
    if (marginSet && out.balanceDepth == 0)
        return error = "--balance-margin needs --balance-depth", false;
    if (!timed) return error = "no time control: give --movetime MS or --time MS", false;
    const TimeControl& tc = s.game.time;
    if (tc.moveTimeMs > 0 && (tc.mainMs > 0 || tc.byoyomiMs > 0 || tc.incrementMs > 0))
        return error = "--movetime does not combine with --time, --byoyomi or --inc", false;
    if (tc.byoyomiMs > 0 && tc.incrementMs > 0)
        return error = "--byoyomi and --inc do not combine", false;
    for (const EngineSpec& engine : s.engines)
        if (engine.moveTimeMs > 0 && tc.moveTimeMs == 0)
            return error =
                       "--engine movetime=MS needs --movetime: time odds are a fixed time per move",
                   false;
    // Catches --time 0 given alone, which sets timed but gives no time.
    if (tc.moveTimeMs == 0 && tc.mainMs == 0 && tc.byoyomiMs == 0 && tc.incrementMs == 0)
        return error = "the time control gives no time at all", false;
    // Done after the loop, so --margin may stand before or after the engines.
    for (EngineSpec& engine : s.engines) engine.timeMarginMs = margin;
    // Two engines both called "engine" become "engine 1" and "engine 2", so that the progress
    // lines tell them apart.
    if (s.engines[0].name == s.engines[1].name) {
        s.engines[0].name += " 1";
        s.engines[1].name += " 2";
    }
    return true;
}
