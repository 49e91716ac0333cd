/*
 * Runs the classic player's think, bench and ponder commands and hands the strong player's think
 * and bench to their own functions. Each command checks its whole command line before it makes a
 * bot. Configure then ties the bot to an IterationLog, which gathers a line per iteration while
 * the search runs, and PrintResult writes these lines with the final move. Ponder uses one bot
 * from two threads: a worker ponders while the calling thread waits and then calls Think on the
 * same bot.
 */
#include "tools/cli/cli_engine.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/alpha_beta_bot.h"
#include "engine/players/player_name.h"
#include "platform/clock.h"
#include "platform/worker_thread.h"
#include "rules/notation.h"
#include "tools/cli/bench_run.h"
#include "tools/cli/cli_arguments.h"
#include "tools/cli/strong_cli.h"

namespace {

int Fail(std::ostream& err, const std::string& message) { return ReportBadInput(err, message); }

// Collects the "# depth" line of every completed iteration, on the searching thread.
struct IterationLog {
    // Set by Configure; Record must not run before that.
    CAlphaBetaBot* bot;
    bool thinkOnly = false;  // leave out a ponder search's iterations
    std::ostringstream lines;
    int lastValue = 0;

    void Record(int depth, int value)
    {
        if (thinkOnly && bot->IsPondering()) return;
        lastValue = value;
        lines << "# depth " << depth << " value " << value << " evals " << bot->EvalCount()
              << " bestmove " << FormatMove(bot->BestMove()) << '\n';
    }
};

struct ThinkSettings {
    int depth = DEFAULT_SEARCH_DEPTH;
    int options = DEFAULT_OPTIONS;
    double seconds = std::numeric_limits<double>::infinity();
};

// The listener keeps a reference to log and log a pointer to bot, so both must stay in place while
// the bot searches. Diagnostics go to the process's stderr, not to the command's err stream.
void Configure(CAlphaBetaBot& bot, const ThinkSettings& settings, IterationLog& log)
{
    bot.SetOptions(settings.options);
    bot.SetMaxDepth(settings.depth);
    bot.SetTimeLimit(settings.seconds);
    bot.SetDiagnostics(stderr);
    log.bot = &bot;
    bot.SetIterationListener([&log](int depth, int value) { log.Record(depth, value); });
}

// The value is that of the last recorded iteration, or 0 if none was recorded. The evaluations are
// read after the search, so they can exceed those on the last depth line.
void PrintResult(std::ostream& out, const IterationLog& log, Move move, const CAlphaBetaBot& bot)
{
    out << log.lines.str() << "bestmove " << FormatMove(move) << " value " << log.lastValue
        << " evals " << bot.EvalCount() << '\n';
}

// An option that is absent leaves its default in s. On an error, s may already hold the options
// read before it.
bool ParseThinkSettings(const CliArguments& a, ThinkSettings& s, std::string& error)
{
    long long v = 0;
    if (a.options.count("--depth")) {
        if (!ParseWholeNumber(a.options.at("--depth"), 1, MAX_SEARCH_DEPTH, v))
            return error = "--depth must be 1.." + std::to_string(MAX_SEARCH_DEPTH), false;
        s.depth = int(v);
    }
    if (a.options.count("--options")) {
        if (!ParseWholeNumber(a.options.at("--options"), 0, 0xFF, v, true))
            return error = "--options must be a number 0..0xFF", false;
        s.options = int(v);
    }
    if (a.options.count("--time") && !ParseSeconds(a.options.at("--time"), MAX_SECONDS, s.seconds))
        return error = "--time must be a number of seconds", false;
    return true;
}

}  // namespace

int ThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliArguments a;
    std::string error;
    ThinkSettings settings;
    if (!SplitArguments(args, {"--depth", "--options", "--time", "--player"}, {}, a, error))
        return Fail(err, error);
    const std::string name =
        a.options.count("--player") ? a.options.at("--player") : PlayerName(PlayerKind::CLASSIC);
    const auto player = PlayerNamed(name);
    if (!player) return Fail(err, "--player must be " + PlayerChoices() + ", not '" + name + "'");
    // Branches off before ParseThinkSettings, so the classic player's option rules are not applied
    // to the strong player.
    if (*player == PlayerKind::STRONG) return StrongThinkCommand(a, out, err);
    if (!ParseThinkSettings(a, settings, error)) return Fail(err, error);
    std::vector<Position> game;
    if (!ParseGame(a.position, 0, true, game, error)) return Fail(err, "bad position: " + error);

    CAlphaBetaBot bot;
    IterationLog log;
    Configure(bot, settings, log);
    Move move;
    bot.Think(game, move);
    PrintResult(out, log, move, bot);
    return 0;
}

int BenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The size is checked before the words are read. Without a known player name this stays empty
    // and equals neither kind, so the tests below fall through to the refusal unless there are no
    // arguments at all.
    const std::optional<PlayerKind> player =
        args.size() >= 2 && args[0] == "--player" ? PlayerNamed(args[1]) : std::nullopt;
    if (player == PlayerKind::STRONG && args.size() == 2)
        return StrongBenchCommand(out, err, false);
    if (player == PlayerKind::STRONG && args.size() == 3 && args[2] == "--nnue")
        return StrongBenchCommand(out, err, true);
    if (!args.empty() && !(player == PlayerKind::CLASSIC && args.size() == 2))
        return Fail(err, std::string("bench takes no arguments but --player ") +
                             PlayerName(PlayerKind::STRONG) + " [--nnue] or --player " +
                             PlayerName(PlayerKind::CLASSIC));
    return RunBench(out, err, "evals", "evals", [](const std::vector<Position>& game) {
        CAlphaBetaBot bot;
        IterationLog log;
        // Default settings have no time limit, so the clock does not cut a search short and change
        // its count.
        Configure(bot, ThinkSettings{}, log);
        // Must follow Configure, which turns the diagnostics on.
        bot.SetDiagnostics(nullptr);
        BenchResult result;
        bot.Think(game, result.move);
        result.count = bot.EvalCount();
        return result;
    });
}

int PonderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CliArguments a;
    std::string error;
    if (!SplitArguments(args, {"--then", "--seconds", "--time"}, {"--until-done"}, a, error))
        return Fail(err, error);
    const bool untilDone = a.options.count("--until-done") != 0;
    if (untilDone && a.options.count("--seconds"))
        return Fail(err, "--seconds and --until-done exclude each other");
    double seconds = DEFAULT_PONDER_SECONDS;
    if (a.options.count("--seconds") &&
        !ParseSeconds(a.options.at("--seconds"), MAX_SECONDS, seconds))
        return Fail(err, "--seconds must be a number of seconds");
    // The limit of the search after the hand-over; the ponder search itself never reads it.
    ThinkSettings settings;
    if (a.options.count("--time") &&
        !ParseSeconds(a.options.at("--time"), MAX_SECONDS, settings.seconds))
        return Fail(err, "--time must be a number of seconds");
    if (!a.options.count("--then"))
        return Fail(err, "ponder needs --then MOVE, the move played meanwhile");
    std::vector<Position> game;
    if (!ParseGame(a.position, 0, true, game, error)) return Fail(err, "bad position: " + error);
    Move reply;
    if (!ParseMove(a.options.at("--then"), reply, error)) return Fail(err, "--then: " + error);
    // The reply is played on a copy, since the pondering thread must get the game as it stood
    // before the reply.
    Position after = game.back();
    if (!after.IsLegal(reply, 0))
        return Fail(err, "--then: illegal move '" + a.options.at("--then") + "'");
    after.MakeMove(reply);

    CAlphaBetaBot bot;
    IterationLog log;  // only Think's iterations are printed
    log.thinkOnly = true;
    Configure(bot, settings, log);
    // The worker uses bot and game by reference, so both must outlive it and game must not change
    // while it runs. It is created suspended so that the bot can be prepared first.
    std::unique_ptr<CWorkerThread> ponderer = CWorkerThread::CreateSuspended([&bot, &game] {
        bot.Ponder(game);
        return std::uint32_t(0);
    });
    if (!ponderer) return Fail(err, "cannot start the pondering thread");
    // Done on this thread before Resume, so the bot is prepared before Ponder can start.
    bot.PrepareToPonder();
    ponderer->Resume();
    // With a maximum depth of 5, the loop goes on sleeping while the iteration depth is 6 and ends
    // when it reaches 7.
    if (untilDone) {
        // The ponder search has done its deepest iteration once it moves past it and waits.
        while (bot.IterationDepth() <= bot.MaxDepth() + 1) SleepOneMillisecond();
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    // A separate list, because the worker may still be reading game when Think starts.
    std::vector<Position> afterReply = game;
    afterReply.push_back(after);
    Move move;
    bot.Think(afterReply, move);
    if (bot.TookOverPonderResult()) out << "# taken over\n";
    PrintResult(out, log, move, bot);
    return 0;  // the pondering thread has ended: Think waited for it
}
