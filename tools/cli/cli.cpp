/*
 * Runs the command named by the first word of the command line and returns its exit status. RunCli
 * looks the word up in a table of functions that share one shape: they take a Context, which
 * carries the two output streams and the words after the command. Commands that take just a
 * position are wrapped by OnPosition, which parses it and refuses bad input before the command
 * runs; perft and keys check their own words, and the searching commands get theirs unparsed.
 * Results go to out, complaints and perft's timing to err.
 */
#include "tools/cli/cli.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "engine/alpha_beta_bot.h"
#include "platform/version.h"
#include "rules/evaluator.h"
#include "rules/notation.h"
#include "rules/perft.h"
#include "rules/zobrist.h"
#include "tools/cli/analyse_command.h"
#include "tools/cli/cli_arguments.h"
#include "tools/cli/cli_engine.h"
#include "tools/cli/gensfen_command.h"
#include "tools/cli/strong_cli.h"
#include "tools/gensfen/gensfen.h"

namespace {

// The help text. Each {NAME} stands for a default the commands use, filled in by Usage.
const char USAGE[] = R"(usage: hadrik-cli COMMAND [ARGUMENTS]

POS is a position as USI writes it: startpos [moves M1 M2 ...]
                                   or sfen BOARD SIDE HANDS PLY [moves ...]
e.g. startpos moves 5d5c 1b1c, or sfen rbsgk/4p/5/P4/KGSBR b - 1

commands:
  moves POS                    the legal moves in generation order
  captures POS                 the legal captures in generation order
  perft N POS [--divide]       leaves of the move tree N plies deep
  hash POS                     the position's hash and its hash from scratch
  eval POS                     the board and the piece evaluation (sente's view)
  eval POS --player strong [--eval-file built-in|PATH]
                               the strong player's fitted and network evaluations
                               (the side to move's view)
  mated POS                    whether the side to move has lost
  keys                         the first keys of the first two key sets
  think POS [--depth N] [--options 0xHH] [--time SECONDS] [--player strong|classic]
                               search as the computer player does (default depth {DEPTH},
                               options {OPTIONS}, no time limit); the strong player searches
                               to depth {STRONG_DEPTH} by default and takes no --options
  bench [--player strong [--nnue]]
                               the fixed benchmark; its last line's evals is the signature
                               (for the strong player: its last line's nodes; --nnue: with
                               the built-in network in place of the fitted evaluation)
  ponder POS --then MOVE [--seconds S | --until-done] [--time SECONDS]
                               ponder S seconds (default {PONDER}), or until the ponder search has
                               done its deepest iteration, let MOVE be played, then think
                               (depth {DEPTH}) for at most --time seconds; without it that search
                               ends only at its depth
  gensfen --out FILE [--games N] [--shard K/N] [--seed S] [--depth D]
          [--random-plies R] [--max-plies M] [--opening-margin V] [--resign V]
          [--vary-plies P [--vary-lines L] [--vary-margin C]]
          [--eval-file built-in|PATH] [--opponent COMMAND
           [--opponent-options NAME=VALUE,...] [--opponent-go "nodes N"|"depth N"]]
                               training data: the strong player against itself from
                               random openings (default {GAMES} games, shard 1/1, seed {SEED},
                               depth {GENSFEN_DEPTH}, {RANDOM_PLIES} random plies,
                               {MAX_PLIES} plies a draw, the fitted evaluation); game i
                               belongs to shard i % N + 1; with --opponent, against that
                               USI engine on a side drawn for each game (default go
                               "{OPPONENT_GO}"), writing the strong player's positions only;
                               --opening-margin drops a game whose first search values it
                               beyond V centipawns, --resign ends one at a value of V;
                               --vary-plies draws the first P moves after the opening among
                               the best L (default {VARY_LINES}) within C centipawns (default
                               {VARY_MARGIN}) of the best
  analyse RECORD [--movetime SECONDS] [--depth N] [--threads N] [--multipv N]
          [--kif FILE] [--graph FILE.svg]
                               every move of a game (a CSA, KIF or USI record) judged by the
                               strong player: the values before and after it from sente's side
                               and as a winning chance, the engine's best line where it differs,
                               and a mark by the winning chance lost (inaccuracy 5%, mistake 10%,
                               blunder 15%); each side's summary. Default {ANALYSE_SECONDS} s a
                               position, or to depth N alone; --multipv N lines where it differs;
                               --kif writes the record with the analysis as comments, --graph the
                               value graph
  help                         this text
  --version                    the program's version
)";

// Builds the text at each call. The gensfen numbers are read from a default-made GensfenSettings,
// so a changed default there shows in the help without an edit to USAGE.
std::string Usage()
{
    const GensfenSettings gensfen;
    // Room for "0x", up to five hex digits and the terminator; snprintf would cut a longer number
    // short.
    char options[8];
    std::snprintf(options, sizeof options, "0x%X", DEFAULT_OPTIONS);
    const std::pair<const char*, std::string> defaults[] = {
        {"{DEPTH}", std::to_string(DEFAULT_SEARCH_DEPTH)},
        {"{OPTIONS}", options},
        {"{STRONG_DEPTH}", std::to_string(STRONG_THINK_DEPTH)},
        {"{PONDER}", std::to_string(DEFAULT_PONDER_SECONDS)},
        {"{GAMES}", std::to_string(gensfen.games)},
        {"{ANALYSE_SECONDS}", "1"},
        {"{SEED}", std::to_string(gensfen.seed)},
        {"{GENSFEN_DEPTH}", std::to_string(gensfen.depth)},
        {"{RANDOM_PLIES}", std::to_string(gensfen.randomPlies)},
        {"{MAX_PLIES}", std::to_string(gensfen.maxPlies)},
        {"{OPPONENT_GO}", gensfen.opponentGo},
        {"{VARY_LINES}", std::to_string(gensfen.varyLines)},
        {"{VARY_MARGIN}", std::to_string(gensfen.varyMargin)},
    };
    std::string text = USAGE;
    // The braces belong to the name, so {DEPTH} does not match inside {STRONG_DEPTH}. Each name is
    // replaced wherever it stands, as {DEPTH} does under both think and ponder. The search goes on
    // at the start of the value just put in, so a value must not contain its own placeholder, or
    // the loop would never end.
    for (const auto& [name, value] : defaults)
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, std::string_view(name).size(), value);
    return text;
}

// The streams belong to the caller of RunCli and must outlive the Context; the words are its own
// copy.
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
        // status is written only on failure, so a caller reads it only after a false answer.
        status = Fail(c, "bad position: " + error);
        return false;
    }
    return true;
}

// A command whose only argument is a position: reads the position, refusing bad input, then runs
// the command on the game's last position.
using PositionCommand = std::function<int(Context&, Position&)>;

// The returned function holds its own copy of command, so it can stay in the table after this call
// has returned. The game list lives only while the command runs, so a command must not keep the
// Position reference. With both option lists empty, a word starting with "--" is refused.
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

// Sixteen digits padded with zeros, so that hashes line up and compare as text: 255 gives
// 00000000000000ff. The buffer has one more place for the terminator.
std::string Hex(std::uint64_t v)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, v);
    return buffer;
}

// The cursor keeps the place in the generation between calls, so it starts fresh here and p must
// stay the same during the loop. A position without moves to list prints nothing and still returns
// 0.
int ListMoves(Context& c, Position& p, int flags)
{
    Move move;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, flags)) c.out << FormatMove(move) << '\n';
    return 0;
}

// Counts the leaves in one call or, with --divide, move by move, printing each first move's count
// before the sum. The depth is the first plain word and the position is the rest, so --divide may
// stand anywhere on the line.
int PerftCommand(Context& c)
{
    CliArguments a;
    std::string error;
    if (!SplitArguments(c.args, {}, {"--divide"}, a, error)) return Fail(c, error);
    long long depth = 0;
    // The check for an empty list must come first, since a.position[0] is read right after it.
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
    // Depth 0 has no first move to divide by, and the loop would call Perft with -1; a game
    // already won is not divided either. Both fall to the single count below, where --divide
    // changes nothing.
    if (a.options.count("--divide") && depth > 0 && p.Winner() == 0) {
        Move move;
        MoveCursor cursor;
        while (p.NextMove(move, cursor, 0)) {
            // NextMove goes on from the cursor in the position it started with, so each move must
            // be taken back before the next round. At depth 3 the subtree after a first move is
            // counted to depth 2, at depth 1 to depth 0.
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
    // The timing varies from run to run, so it goes to err and leaves the counts on out
    // comparable. If the clock shows no time passed, the rate is given as 0 instead of dividing by
    // zero.
    char line[96];
    std::snprintf(line, sizeof line, "time %.3f s, %.0f leaves/s", seconds,
                  seconds > 0 ? total / seconds : 0.0);
    c.err << line << '\n';
    return 0;
}

// Takes the hash by two routes: from the Position itself, and by FullHash from the board and hands
// that GetBoard copies out. Both are printed in the same form, so a difference shows at once.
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

// The answer is in the text alone: the exit status is 0 for true and false alike.
int MatedCommand(Context& c, Position& p)
{
    c.out << (p.IsMated() ? "true" : "false") << '\n';
    return 0;
}

int KeysCommand(Context& c)
{
    if (!c.args.empty()) return Fail(c, "keys takes no arguments");
    Position first;  // draws the first key set if no position has been made yet
    // Copied before DrawZobristKeys replaces the shared keys; read afterwards, both columns would
    // show the second set.
    const std::uint64_t set1 = squareKeys[0][0][2];
    DrawZobristKeys();
    c.out << "keys set1_sq002 " << Hex(set1) << " set2_sq002 " << Hex(squareKeys[0][0][2])
          << " set2_side " << Hex(sideKey) << '\n';
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // A missing command counts as bad input, so the text goes to err; the help command writes the
    // same text to out and returns 0.
    if (args.empty()) {
        err << Usage();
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
             // The raw words are searched because OnPosition refuses options. The presence of
             // --player decides, whatever its value, so --eval-file without --player ends as an
             // unknown option.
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
        {"analyse",
         [](Context& c) {
             // The bar only where a person watches it: the program's own standard error on a
             // terminal.
             const bool bar = &c.err == &std::cerr && isatty(STDERR_FILENO);
             return AnalyseCommand(c.args, c.out, c.err, bar);
         }},
        {"help", [](Context& c) { return c.out << Usage(), 0; }},
        {"--version",
         [](Context& c) { return c.out << "hadrik-cli " << HADRIK_VERSION << '\n', 0; }},
    };
    const auto it = commands.find(command);
    if (it == commands.end())
        return Fail(context, "unknown command '" + command + "' (try 'hadrik-cli help')");
    return it->second(context);
}
