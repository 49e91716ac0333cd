#include "tools/cli/cli.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>

#include "rules/evaluator.h"
#include "rules/notation.h"
#include "rules/perft.h"
#include "rules/zobrist.h"
#include "tools/cli/cli_arguments.h"
#include "tools/cli/cli_engine.h"
#include "tools/cli/gensfen_command.h"
#include "tools/cli/strong_cli.h"

namespace {

const char USAGE[] =
    "usage: hadrik-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "POS is a position as USI writes it: startpos [moves M1 M2 ...]\n"
    "                                   or sfen BOARD SIDE HANDS PLY [moves ...]\n"
    "e.g. startpos moves 5d5c 1b1c, or sfen rbsgk/4p/5/P4/KGSBR b - 1\n"
    "\n"
    "commands:\n"
    "  moves POS                    the legal moves in generation order\n"
    "  captures POS                 the legal captures in generation order\n"
    "  perft N POS [--divide]       leaves of the move tree N plies deep\n"
    "  hash POS                     the position's hash and its hash from scratch\n"
    "  eval POS                     the board and the piece evaluation (sente's view)\n"
    "  eval POS --player strong [--eval-file built-in|PATH]\n"
    "                               the strong player's fitted and network evaluations\n"
    "                               (the side to move's view)\n"
    "  mated POS                    whether the side to move has lost\n"
    "  keys                         the first keys of the first two key sets\n"
    "  think POS [--depth N] [--options 0xHH] [--time SECONDS] [--player strong|classic]\n"
    "                               search as the computer player does (default depth 9,\n"
    "                               options 0x6F, no time limit); the strong player searches\n"
    "                               to depth 12 by default and takes no --options\n"
    "  bench [--player strong [--nnue]]\n"
    "                               the fixed benchmark; its last line's evals is the signature\n"
    "                               (for the strong player: its last line's nodes; --nnue: with\n"
    "                               the built-in network in place of the fitted evaluation)\n"
    "  ponder POS --then MOVE [--seconds S | --until-done] [--time SECONDS]\n"
    "                               ponder S seconds (default 1), or until the ponder search has\n"
    "                               done its deepest iteration, let MOVE be played, then think\n"
    "                               (depth 9) for at most --time seconds; without it that search\n"
    "                               ends only at its depth\n"
    "  gensfen --out FILE [--games N] [--shard K/N] [--seed S] [--depth D]\n"
    "          [--random-plies R] [--max-plies M] [--eval-file built-in|PATH]\n"
    "          [--opponent COMMAND [--opponent-options NAME=VALUE,...]\n"
    "           [--opponent-go \"nodes N\"|\"depth N\"]]\n"
    "                               training data: the strong player against itself from\n"
    "                               random openings (default 100 games, shard 1/1, seed 1,\n"
    "                               depth 6, 8 random plies, 256 plies a draw, the fitted\n"
    "                               evaluation); game i belongs to shard i % N + 1; with\n"
    "                               --opponent, against that USI engine on a side drawn for\n"
    "                               each game (default go \"nodes 10000\"), writing the strong\n"
    "                               player's positions only\n"
    "  help                         this text\n"
    "  --version                    the program's version\n";

struct Context {
    std::ostream& out;
    std::ostream& err;
    std::vector<std::string> args;  // after the command word
};

int Fail(Context& c, const std::string& message) { return ReportBadInput(c.err, message); }

// Parses a command line of just a position (no options) into the game list.
bool GameOf(Context& c, const std::vector<std::string>& words, std::vector<Position>& game,
            int& status)
{
    std::string error;
    if (!ParseGame(words, 0, true, game, error)) {
        status = Fail(c, "bad position: " + error);
        return false;
    }
    return true;
}

// A command whose only argument is a position: reads the position, refusing bad input, then runs
// the command on the game's last position.
using PositionCommand = std::function<int(Context&, Position&)>;

std::function<int(Context&)> OnPosition(PositionCommand command)
{
    return [command](Context& c) {
        CliArguments a;
        std::string error;
        if (!SplitArguments(c.args, {}, {}, a, error)) return Fail(c, error);
        std::vector<Position> game;
        int status = 0;
        if (!GameOf(c, a.position, game, status)) return status;
        return command(c, game.back());
    };
}

std::string Hex(std::uint64_t v)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, v);
    return buffer;
}

int ListMoves(Context& c, Position& p, int flags)
{
    Move move;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, flags)) c.out << FormatMove(move) << '\n';
    return 0;
}

int PerftCommand(Context& c)
{
    CliArguments a;
    std::string error;
    if (!SplitArguments(c.args, {}, {"--divide"}, a, error)) return Fail(c, error);
    long long depth = 0;
    if (a.position.empty() || !ParseWholeNumber(a.position[0], 0, 20, depth))
        return Fail(c, "perft needs a depth 0..20 before the position");
    std::vector<std::string> words(a.position.begin() + 1, a.position.end());
    std::vector<Position> game;
    int status = 0;
    if (!GameOf(c, words, game, status)) return status;
    Position& p = game.back();

    const auto start = std::chrono::steady_clock::now();
    c.out << "# kings-captured positions are leaves\n";
    std::uint64_t total = 0;
    if (a.options.count("--divide") && depth > 0 && p.Winner() == 0) {
        Move move;
        MoveCursor cursor;
        while (p.NextMove(move, cursor, 0)) {
            p.MakeMove(move);
            const std::uint64_t n = Perft(p, int(depth) - 1);
            p.UnmakeMove();
            c.out << FormatMove(move) << ' ' << n << '\n';
            total += n;
        }
    } else {
        total = Perft(p, int(depth));
    }
    c.out << total << '\n';
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char line[96];
    std::snprintf(line, sizeof line, "time %.3f s, %.0f leaves/s", seconds,
                  seconds > 0 ? total / seconds : 0.0);
    c.err << line << '\n';
    return 0;
}

int HashCommand(Context& c, Position& p)
{
    BoardCodes board;
    HandCounts hands;
    p.GetBoard(board, hands);
    c.out << "hash " << Hex(p.Hash()) << '\n' << "fullhash " << Hex(FullHash(board, hands)) << '\n';
    return 0;
}

int EvalCommand(Context& c, Position& p)
{
    c.out << "board " << BoardEvaluator().Evaluate(p) << '\n'
          << "piece " << PieceEvaluator().Evaluate(p) << '\n';
    return 0;
}

int MatedCommand(Context& c, Position& p)
{
    c.out << (p.IsMated() ? "true" : "false") << '\n';
    return 0;
}

int KeysCommand(Context& c)
{
    if (!c.args.empty()) return Fail(c, "keys takes no arguments");
    Position first;  // draws the first key set if no position has been made yet
    const std::uint64_t set1 = squareKeys[0][0][2];
    DrawZobristKeys();
    c.out << "keys set1_sq002 " << Hex(set1) << " set2_sq002 " << Hex(squareKeys[0][0][2])
          << " set2_side " << Hex(sideKey) << '\n';
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << USAGE;
        return BAD_INPUT;
    }
    Context context{out, err, std::vector<std::string>(args.begin() + 1, args.end())};
    const std::string& command = args[0];
    const std::map<std::string, std::function<int(Context&)>> commands = {
        {"moves", OnPosition([](Context& c, Position& p) { return ListMoves(c, p, 0); })},
        {"captures",
         OnPosition([](Context& c, Position& p) { return ListMoves(c, p, CAPTURES_ONLY); })},
        {"perft", PerftCommand},
        {"hash", OnPosition(HashCommand)},
        {"eval",
         [](Context& c) {
             if (std::find(c.args.begin(), c.args.end(), "--player") != c.args.end())
                 return StrongEvalCommand(c.args, c.out, c.err);
             return OnPosition(EvalCommand)(c);
         }},
        {"mated", OnPosition(MatedCommand)},
        {"keys", KeysCommand},
        {"think", [](Context& c) { return ThinkCommand(c.args, c.out, c.err); }},
        {"bench", [](Context& c) { return BenchCommand(c.args, c.out, c.err); }},
        {"ponder", [](Context& c) { return PonderCommand(c.args, c.out, c.err); }},
        {"gensfen", [](Context& c) { return GensfenCommand(c.args, c.out, c.err); }},
        {"help", [](Context& c) { return c.out << USAGE, 0; }},
        {"--version", [](Context& c) { return c.out << "hadrik-cli " HADRIK_VERSION "\n", 0; }},
    };
    const auto it = commands.find(command);
    if (it == commands.end())
        return Fail(context, "unknown command '" + command + "' (try 'hadrik-cli help')");
    return it->second(context);
}
