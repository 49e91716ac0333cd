/*
 * Runs the strong player for the think, bench and eval commands. Think and bench each build a new
 * CStrongBot, set its limits and then call Think; think also collects a line per reported
 * iteration and prints them together when the search is over. Eval does no search: it converts the
 * last position of the game and prints two static evaluations of it, one of them by a network
 * chosen by name or path.
 */
#include "tools/cli/strong_cli.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/players/player_name.h"
#include "engine/strong/strong_bot.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"
#include "tools/cli/bench_positions.h"
#include "tools/cli/bench_run.h"

namespace {

// The line of one completed iteration, or of one cut off after a new best move, on the
// searching thread.
std::string IterationLine(const strong::IterationReport& r)
{
    // An empty pv is written as "none"; otherwise its first move is converted to the rules' move
    // type, which FormatMove takes.
    std::ostringstream line;
    line << "# depth " << r.depth << " value " << r.value << (r.lowerBound ? " lowerbound" : "")
         << " nodes " << r.nodes << " bestmove "
         << (r.pv.empty() ? std::string("none") : FormatMove(strong::ToRulesMove(r.pv[0]))) << '\n';
    return line.str();
}

// What one search leaves behind: its move and the text of its iteration lines, in the order they
// were reported.
struct StrongRun {
    Move move;
    std::string lines;
};

StrongRun RunStrong(const std::vector<Position>& game, int depth, double seconds)
{
    CStrongBot bot;
    StrongRun run;
    bot.SetMaxDepth(depth);
    bot.SetTimeLimit(seconds);
    // Set before Think so that the first iteration is reported as well. The listener writes into
    // run by reference, so run must outlive the search.
    bot.SetIterationListener(
        [&run](const strong::IterationReport& r) { run.lines += IterationLine(r); });
    bot.Think(game, run.move);
    return run;
}

}  // namespace

int StrongThinkCommand(const CliArguments& a, std::ostream& out, std::ostream& err)
{
    std::string error;
    // Also in force when only --time is given: such a search has both limits, depth 12 and the
    // time.
    long long depth = STRONG_THINK_DEPTH;
    // About eleven and a half days, so without --time it is in practice the depth that ends the
    // search.
    double seconds = 1e6;
    if (a.options.count("--options"))
        return ReportBadInput(err,
                              "--options belongs to the classic player, not to --player strong");
    if (a.options.count("--depth") &&
        !ParseWholeNumber(a.options.at("--depth"), 1, strong::MAX_DEPTH, depth))
        return ReportBadInput(err, "--depth must be 1.." + std::to_string(strong::MAX_DEPTH));
    if (a.options.count("--time") && !ParseSeconds(a.options.at("--time"), MAX_SECONDS, seconds))
        return ReportBadInput(err, "--time must be a number of seconds");
    std::vector<Position> game;
    if (!ParseGame(a.position, 0, true, game, error))
        return ReportBadInput(err, "bad position: " + error);
    // The search gets the whole game, not just its last position; PlayerAnswer below needs only
    // the last one.
    const StrongRun run = RunStrong(game, int(depth), seconds);
    // The answer hadrik-usi's strong player gives as well, also where the search finds no move.
    const Move answer = PlayerAnswer(game.back(), run.move);
    // A move that is still none after PlayerAnswer is printed as "resign".
    out << run.lines << "bestmove "
        << (answer.IsNone() ? std::string("resign") : FormatMove(answer)) << '\n';
    return 0;
}

int StrongBenchCommand(std::ostream& out, std::ostream& err, bool network)
{
    return RunBench(out, err, "nodes", "strong nodes",
                    [network](const std::vector<Position>& game) {
                        // A new player for each position, so nothing kept from one search can
                        // change the node count of the next.
                        CStrongBot bot;
                        if (network) bot.SetNetwork(strong::nnue::EmbeddedNetwork());
                        bot.SetMaxDepth(STRONG_BENCH_DEPTH);
                        // Far beyond what the depth needs, so that the clock does not cut the
                        // search and make the count depend on the machine's speed.
                        bot.SetTimeLimit(1e6);
                        BenchResult result;
                        bot.Think(game, result.move);
                        // Read after Think, when the search has finished counting.
                        result.count = bot.Nodes();
                        return result;
                    });
}

// The caller must have seen --player in args: it is looked up with at(), which throws when the key
// is absent.
int StrongEvalCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliArguments a;
    std::string error;
    if (!SplitArguments(args, {"--player", "--eval-file"}, {}, a, error))
        return ReportBadInput(err, error);
    // The classic player's evaluation is the plain eval; --player names the strong one only.
    if (PlayerNamed(a.options.at("--player")) != PlayerKind::STRONG)
        return ReportBadInput(err, "eval takes --player strong (without it: the piece evaluation)");
    std::vector<Position> game;
    if (!ParseGame(a.position, 0, true, game, error))
        return ReportBadInput(err, "bad position: " + error);
    strong::SPosition position;
    if (!position.Set(game.back())) return ReportBadInput(err, "the position needs both kings");
    const std::string file = a.options.count("--eval-file") ? a.options.at("--eval-file")
                                                            : strong::nnue::BUILT_IN_NETWORK;
    const auto network = strong::nnue::NamedNetwork(file, error);
    // A network that cannot be had is a failed run with status 1, not reported through
    // ReportBadInput as a wrong option is.
    if (!network) {
        err << "hadrik-cli: " << error << '\n';
        return 1;
    }
    strong::nnue::AccumulatorStack stack;
    out << "fitted " << strong::Evaluate(position) << '\n'
        << "network " << strong::nnue::Evaluate(*network, stack, position) << '\n';
    return 0;
}
