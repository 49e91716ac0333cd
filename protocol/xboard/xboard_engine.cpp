#include "protocol/xboard/xboard_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/alpha_beta_bot.h"
#include "engine/players/player.h"
#include "engine/players/readout.h"
#include "platform/input_lines.h"
#include "platform/number_text.h"
#include "platform/version.h"
#include "protocol/engine_options.h"
#include "protocol/xboard/xboard_notation.h"
#include "rules/king_exposure.h"
#include "rules/notation.h"

namespace {

// The depth of the search that answers hint when no earlier search knows a move: a few
// milliseconds for either player.
constexpr int HINT_DEPTH = 5;

// The protocol's whole numbers: at most nine digits.
constexpr long long MOST = 999999999;
// Its seconds (st, the increment of level): at most a day.
constexpr double MOST_SECONDS = 86400;

std::int64_t ClampClock(std::int64_t ms) { return std::clamp<std::int64_t>(ms, 0, MAX_CLOCK_MS); }

// Whether the set-up can arise in a game: each side has one king on the board (none in hand)
// and the side to move cannot take the other king at once.
bool IsPossible(const Position& position)
{
    int kings[2] = {0, 0};
    for (int x = 0; x < BOARD_SIZE; ++x)
        for (int y = 0; y < BOARD_SIZE; ++y) {
            const int code = position.BoardAt(x, y);
            if (IsPieceCode(code) && TypeOf(code) == OU) ++kings[OwnerOf(code)];
        }
    return kings[SENTE] == 1 && kings[GOTE] == 1 && position.Winner() == 0 &&
           !CanTakeKing(position);
}

// "NAME=VALUE" of an option command, with the spaces around each trimmed; false without "=".
bool SplitOption(std::string_view line, std::string_view& name, std::string_view& value)
{
    std::string_view setting = line.substr(line.find("option") + 6);
    setting.remove_prefix(std::min(setting.size(), setting.find_first_not_of(" \t")));
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) return false;
    name = setting.substr(0, equals);
    name.remove_suffix(name.size() - (name.find_last_not_of(" \t") + 1));
    value = setting.substr(equals + 1);
    value.remove_prefix(std::min(value.size(), value.find_first_not_of(" \t")));
    value.remove_suffix(value.size() - (value.find_last_not_of(" \t") + 1));
    return true;
}

// What XBoard needs to know of minishogi: the board, the holdings, the start and how each piece
// moves (in Betza's notation, as the protocol writes it), all on the shogi rules it has.
constexpr const char* VARIANT_LINES[] = {
    "setup (P.BR.S...G.+.++.+Kp.br.s...g.+.++.+k) 5x5+5_shogi rbsgk/4p/5/P4/KGSBR[-] w 0 1",
    "piece P& fW",
    "piece S& FfW",
    "piece G& WfF",
    "piece B& B",
    "piece R& R",
    "piece K& K",
    "piece +P& WfF",
    "piece +S& WfF",
    "piece +B& BW",
    "piece +R& RF",
};

}  // namespace

XboardEngine::XboardEngine(ProtocolOutput& xboardOutput, std::function<void()> wake)
    : output(xboardOutput), relay(xboardOutput, std::move(wake)), search(relay)
{
    Position start;
    start.SetStartPosition();
    game.push_back(start);
    searchRoot = start;
    settings.ponder = false;  // XBoard turns pondering on with hard
}

XboardEngine::~XboardEngine() { EndSearch(); }

void XboardEngine::Error(const std::string& reason, std::string_view command)
{
    output.Line("Error (" + reason + "): " + Printable(command));
}

void XboardEngine::RejectLongLine()
{
    Error("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters", "(dropped)");
}

bool XboardEngine::HandleLine(std::string_view line)
{
    Update();
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    // Words the protocol sends for information only, or for features this engine turned down.
    static const char* const QUIET[] = {"xboard", "accepted", "rejected", "random", "computer",
                                        "name",   "rating",   "ics",      "draw",   "bk"};
    if (std::find_if(std::begin(QUIET), std::end(QUIET),
                     [&](const char* w) { return command == w; }) != std::end(QUIET))
        return true;

    if (command == "protover") {
        Features();
    } else if (command == "new") {
        EndSearch();
        analyzing = false;
        SetPost(postOn);
        search.SetPlayer(settings.player);
        search.NewGame();
        game.resize(1);
        game[0].SetStartPosition();
        plyOffset = 0;
        forceMode = false;
        engineSide = GOTE;
        maxDepth = settings.maxDepth;
        depthSet = false;
        ownClockMs.reset();
        otherClockMs.reset();
    } else if (command == "variant") {
        Variant(words, line);
    } else if (command == "force") {
        EndSearch();
        forceMode = true;
    } else if (command == "go") {
        EndSearch();
        analyzing = false;
        SetPost(postOn);
        forceMode = false;
        engineSide = game.back().SideToMove();
        Think();
    } else if (command == "usermove") {
        UserMove(words, line);
    } else if (command == "setboard") {
        SetBoard(words, line);
    } else if (command == "undo") {
        TakeBack(1, line);
    } else if (command == "remove") {
        TakeBack(2, line);
    } else if (command == "analyze") {
        EndSearch();
        analyzing = true;
        SetPost(postOn);
        Analyze();
    } else if (command == "exit") {
        if (!analyzing) return true;
        EndSearch();
        analyzing = false;
        SetPost(postOn);
    } else if (command == ".") {
        Status();
    } else if (command == "memory") {
        Memory(words, line);
    } else if (command == "cores") {
        Cores(words, line);
    } else if (command == "level") {
        Level(words, line);
    } else if (command == "st") {
        long long ms = 0;
        if (words.size() != 2 || !ParseMilliseconds(words[1], MOST_SECONDS, ms) || ms <= 0)
            return Error("st takes seconds", line), true;
        moveTimeMs = ms;
    } else if (command == "sd") {
        long long depth = 0;
        if (words.size() != 2 || !ParseWholeNumber(words[1], 1, MOST, depth))
            return Error("sd takes a depth of 1 or more", line), true;
        maxDepth = int(std::min<long long>(depth, MAX_SEARCH_DEPTH));
        depthSet = true;
    } else if (command == "time" || command == "otim") {
        long long centiseconds = 0;
        if (words.size() != 2 || !ParseWholeNumber(words[1], -MOST, MOST, centiseconds))
            return Error(command + " takes centiseconds", line), true;
        (command == "time" ? ownClockMs : otherClockMs) = ClampClock(centiseconds * 10);
    } else if (command == "option") {
        Option(line);
    } else if (command == "ping") {
        if (words.size() > 2) return Error("ping takes one number", line), true;
        output.Line("pong" + (words.size() == 2 ? " " + Printable(words[1]) : std::string()));
    } else if (command == "?") {
        if (state == State::THINKING) {
            search.Stop();  // the thinking thread answers with its best move so far
            Update();
        }
    } else if (command == "hint") {
        Hint();
    } else if (command == "post" || command == "nopost") {
        SetPost(command == "post");
    } else if (command == "hard") {
        settings.ponder = true;
    } else if (command == "easy") {
        settings.ponder = false;
        if (state == State::PONDERING) EndSearch();
    } else if (command == "result") {
        EndSearch();
        forceMode = true;  // the game is over: no move until go or new
    } else if (command == "quit") {
        EndSearch();
        return false;
    } else {
        Error("unknown command", command);
    }
    return true;
}

void XboardEngine::Features()
{
    output.Line("feature done=0");
    output.Line(std::string("feature myname=\"Hadrik ") + HADRIK_VERSION +
                "\" variants=\"minishogi\" setboard=1 usermove=1 ping=1 "
                "sigint=0 sigterm=0 san=0 colors=0 memory=1 smp=1 analyze=1 draw=0 reuse=1");
    // The options with the values in force (the player's choice marked with a star). XBoard's
    // cores and memory set the threads and the table here, and variant the variant.
    for (const EngineOption& option : EngineOptions())
        if (option.inXboard) output.Line(XboardOptionLine(option, settings));
    output.Line("feature done=1");
}

void XboardEngine::Variant(const std::vector<std::string>& words, std::string_view line)
{
    if (words.size() != 2) return Error("variant takes one name", line);
    if (words[1] != "minishogi") return Error("unsupported variant", line);
    for (const char* text : VARIANT_LINES) output.Line(text);
}

void XboardEngine::UserMove(const std::vector<std::string>& words, std::string_view line)
{
    if (words.size() != 2) return Error("usermove takes one move", line);
    Move move;
    std::string why;
    if (!ParseXboardMove(words[1], move, why)) return Error(why, line);
    if (state == State::THINKING) return Error("command not legal now", line);

    if (state == State::HINTING) EndSearch();  // the hint would be of the old position

    Position position = game.back();
    if (position.Winner() != 0 || !position.IsLegal(move, 0)) {
        output.Line("Illegal move: " + Printable(words[1]));
        return;
    }
    if (game.size() > MAX_GAME_MOVES)
        return Error("the game is longer than " + std::to_string(MAX_GAME_MOVES) + " moves", line);

    position.MakeMove(move);
    if (analyzing) {
        EndSearch();
        game.push_back(position);
        Analyze();
        return;
    }
    if (state == State::PONDERING) {
        if (move == ponderMove) {
            // The expected reply: the thinking search takes the ponder search over.
            game.push_back(position);
            relay.WantMove(true);
            thinkStart = Clock::now();
            if (search.ChosenPlayer().PonderHit()) {
                state = State::THINKING;
                return;
            }
            game.pop_back();
        }
        EndSearch();
    }
    game.push_back(position);
    if (!forceMode && game.back().SideToMove() == engineSide) Think();
}

void XboardEngine::SetBoard(const std::vector<std::string>& words, std::string_view line)
{
    SfenPosition parsed;
    std::string why;
    if (!ParseXboardFen(words, 1, parsed, why)) return Error("bad FEN: " + why, line);
    Position position;
    // The keys were drawn once, when this engine's first position was made; a search thread may
    // be using them.
    position.SetStartPosition();
    position.SetBoard(parsed.board, parsed.hands);
    position.SetSideToMove(parsed.sideToMove);
    if (!IsPossible(position)) {
        output.Line("tellusererror Illegal position");
        return;
    }
    EndSearch();
    game.assign(1, position);
    // XBoard counts moves from 1, two plies each.
    long long number = 1;
    if (words.size() > 3) ParseWholeNumber(words.back(), 0, MOST, number);
    plyOffset = int(std::max(0LL, number - 1) * 2) + (parsed.sideToMove == GOTE ? 1 : 0);
    if (analyzing) Analyze();
}

void XboardEngine::TakeBack(std::size_t moves, std::string_view line)
{
    EndSearch();
    if (game.size() <= moves) {
        Error("command not legal now", line);
    } else {
        game.resize(game.size() - moves);
    }
    if (analyzing) Analyze();
}

// "option NAME=VALUE" for the options the features offer. A running search keeps the settings
// it started with; a running analysis starts again with a change of what it shows.
void XboardEngine::Option(std::string_view line)
{
    std::string_view name, value;
    if (!SplitOption(line, name, value)) return Error("option takes NAME=VALUE", line);
    const EngineOption* option = FindOption(name, OptionDialect::XBOARD);
    if (!option) return Error("unknown option", line);
    std::string reason;
    if (!SetOption(*option, settings, value, OptionDialect::XBOARD, reason)) {
        Error(reason, line);
        // XBoard keeps the Error line for its debug log: the user is told of a refused file.
        if (option->isNetworkFile) output.Line("tellusererror " + Printable(reason));
        return;
    }
    if (option->effect == OptionEffect::DEPTH) maxDepth = settings.maxDepth;
    if (option->effect == OptionEffect::PONDERING && !settings.ponder && state == State::PONDERING)
        EndSearch();
    if (option->shownInAnalysis && state == State::ANALYZING) Analyze();
}

// memory N: the strong player's table in MiB (the classic player's tables have a fixed size).
// The memory is taken now, not in the next search's time.
void XboardEngine::Memory(const std::vector<std::string>& words, std::string_view line)
{
    long long megabytes = 0;
    const int most = strong::TranspositionTable::MAX_MEGABYTES;
    if (words.size() != 2 || !ParseWholeNumber(words[1], 1, MOST, megabytes))
        return Error("memory takes a size in MB of 1 or more", line);
    PlayerSettings changed = settings;
    changed.hashMegabytes = int(std::min<long long>(megabytes, most));
    std::string reason;
    if (!search.Configure(changed, reason)) return Error(reason, line);
    settings = changed;
    if (state == State::IDLE) search.ChosenPlayer().WarmUp();
}

// cores N: the strong player's searching threads, from its next search.
void XboardEngine::Cores(const std::vector<std::string>& words, std::string_view line)
{
    long long count = 0;
    if (words.size() != 2 || !ParseWholeNumber(words[1], 1, MOST, count))
        return Error("cores takes a number of 1 or more", line);
    PlayerSettings changed = settings;
    changed.threads = int(std::min<long long>(count, CStrongBot::MAX_THREADS));
    std::string reason;
    if (!search.Configure(changed, reason)) return Error(reason, line);
    settings = changed;
}

void XboardEngine::SetPost(bool on)
{
    postOn = on;
    relay.SetPost(on || analyzing);  // analysis is there to be seen
}

// The hint is the move the last search's line gives for the game's position (the line may start
// there, or before the engine's own move); else, when no search runs, a short search finds one.
void XboardEngine::Hint()
{
    if (state == State::PONDERING) {
        output.Line("Hint: " + FormatXboardMove(ponderMove));
        return;
    }
    Move move = HintFromLastLine();
    Position position = game.back();
    if (move.IsNone() && (state == State::IDLE || state == State::HINTING)) {
        if (position.Winner() != 0 || position.IsMated()) return;  // the game is over
        EndSearch();
        SearchOrder order;
        order.game = game;
        order.go.depth = HINT_DEPTH;
        order.depth = HINT_DEPTH;
        order.gamePly = game.back().Ply() + plyOffset;
        order.namePonderMove = false;
        searchRoot = game.back();
        relay.WantHint();
        state = State::HINTING;
        order.settings = settings;
        relay.NewSearch();
        search.Go(std::move(order));
        return;
    }
    // A search of the engine's own runs: the best move so far, or any playable one.
    if (move.IsNone()) move = PlayableMove(position, TableMove(position));
    if (!move.IsNone()) output.Line("Hint: " + FormatXboardMove(move));
}

Move XboardEngine::HintFromLastLine() const
{
    const std::vector<Move> line = relay.LastThinking().pv;
    if (line.empty()) return Move::NoMove();
    Position position = searchRoot;
    const std::uint64_t target = game.back().Hash();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (position.Hash() == target) {
            Position now = game.back();
            const Move move = PlayableMove(now, line[i]);
            return move == line[i] ? move : Move::NoMove();
        }
        if (!position.IsLegal(line[i], 0)) break;
        position.MakeMove(line[i]);
    }
    return Move::NoMove();
}

// Searches the game's position until the analysis is left or the position changes; nothing is
// played.
void XboardEngine::Analyze()
{
    const Position& position = game.back();
    if (position.Winner() != 0) return;  // a king is taken: nothing to analyse
    SearchOrder order;
    order.game = game;
    order.go.infinite = true;
    order.go.depth = depthSet ? maxDepth : 0;
    order.depth = depthSet ? maxDepth : MAX_SEARCH_DEPTH;
    order.gamePly = position.Ply() + plyOffset;
    order.namePonderMove = false;
    order.settings = settings;
    relay.WantMove(false);
    state = State::ANALYZING;
    search.Stop();
    relay.NewSearch();
    searchRoot = position;
    search.Go(std::move(order));
}

// "stat01: TIME NODES PLY MOVESLEFT MOVES": the analysis's last iteration, in centiseconds.
void XboardEngine::Status()
{
    if (state != State::ANALYZING) return;
    const CXboardRelay::Thinking last = relay.LastThinking();
    output.Line("stat01: " + std::to_string(last.centiseconds) + " " + std::to_string(last.nodes) +
                " " + std::to_string(last.depth) + " 0 0");
}

// level MPS BASE INC: BASE in minutes or minutes:seconds, INC in seconds.
void XboardEngine::Level(const std::vector<std::string>& words, std::string_view line)
{
    long long mps = 0, minutes = 0, seconds = 0, increment = 0;
    if (words.size() != 4 || !ParseWholeNumber(words[1], 0, 10000, mps))
        return Error("level takes MPS BASE INC", line);
    const std::string& base = words[2];
    const std::size_t colon = base.find(':');
    if (!ParseWholeNumber(std::string_view(base).substr(0, colon), 0, 1440, minutes) ||
        (colon != std::string::npos &&
         !ParseWholeNumber(std::string_view(base).substr(colon + 1), 0, 59, seconds)))
        return Error("level: BASE must be minutes or minutes:seconds", line);
    if (!ParseMilliseconds(words[3], MOST_SECONDS, increment))
        return Error("level: INC must be seconds", line);
    movesPerPeriod = int(mps);
    baseMs = (minutes * 60 + seconds) * 1000;
    incrementMs = increment;
    levelSet = true;
    moveTimeMs.reset();
}

// The search order of the clocks as they stand. A period of MPS moves is played as sudden
// death on the time left: the thinking budget spends at most a share of it on each move, so the
// period never runs out before the clock is filled again.
GoCommand XboardEngine::ClockOrder(int side) const
{
    if (moveTimeMs) return FixedTimeOrder(*moveTimeMs);
    GoCommand go;
    if (!levelSet && !ownClockMs) return go;  // no clock: the depth alone ends the search
    go.remaining[side] = ClampClock(ownClockMs.value_or(baseMs));
    go.remaining[side ^ 1] = ClampClock(otherClockMs.value_or(baseMs));
    go.increment[SENTE] = go.increment[GOTE] = incrementMs;
    return go;
}

GoCommand FixedTimeOrder(std::int64_t moveTimeMs)
{
    GoCommand go;
    go.movetime = moveTimeMs;
    go.movetimeMarginMs = std::min(SAFETY_MARGIN_MS, moveTimeMs / 4);
    return go;
}

void XboardEngine::Think()
{
    if (state == State::HINTING) EndSearch();
    SearchOrder order;
    order.game = game;
    order.go = ClockOrder(game.back().SideToMove());
    order.depth = maxDepth;
    order.gamePly = game.back().Ply() + plyOffset;
    order.namePonderMove = true;
    relay.WantMove(true);
    thinkStart = Clock::now();
    state = State::THINKING;
    StartSearch(std::move(order));
}

// Searches the position after the expected reply as a ponder search, on the clock the engine
// will have then: what it had less what this move took, plus the increment.
void XboardEngine::Ponder(Move expected)
{
    Position after = game.back();
    if (expected.IsNone() || after.Winner() != 0 || !after.IsLegal(expected, 0)) return;
    after.MakeMove(expected);
    if (after.Winner() != 0) return;

    SearchOrder order;
    order.game = game;
    order.game.push_back(after);
    const int side = after.SideToMove();
    order.go = ClockOrder(side);
    if (order.go.remaining[side]) {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - thinkStart)
                .count();
        order.go.remaining[side] = ClampClock(*order.go.remaining[side] - spent + incrementMs);
    }
    order.go.ponder = true;
    order.depth = maxDepth;
    order.gamePly = after.Ply() + plyOffset;
    order.namePonderMove = true;
    relay.WantMove(false);
    ponderMove = expected;
    state = State::PONDERING;
    // XBoard reads the ponder search's lines as lines after this move.
    output.Line("Hint: " + FormatXboardMove(expected));
    StartSearch(std::move(order));
}

// The classic player stops at sd's depth (the MaxDepth option unless given). The strong player plays on its clock
// and is held to a depth only by sd, or by that same depth when no clock ends its search.
void XboardEngine::StartSearch(SearchOrder order)
{
    const int side = order.game.back().SideToMove();
    const bool clocked = order.go.movetime || order.go.remaining[side];
    if (depthSet || !clocked) order.go.depth = maxDepth;
    order.settings = settings;
    search.Stop();
    relay.NewSearch();
    searchRoot = order.game.back();
    search.Go(std::move(order));
}

void XboardEngine::EndSearch()
{
    if (state == State::IDLE) return;
    relay.WantMove(false);
    search.Stop();
    TakeAnswer(false);
    state = State::IDLE;
}

void XboardEngine::Update() { TakeAnswer(true); }

void XboardEngine::TakeAnswer(bool ponderAfter)
{
    const std::optional<CXboardRelay::Answer> answer = relay.TakeAnswer();
    if (!answer) return;
    search.Stop();  // the thinking thread has answered: this only waits for it to end
    state = State::IDLE;
    if (answer->hint) return;  // written already; the game is as it was
    if (answer->move.IsNone()) {
        forceMode = true;  // resigned: the game is over
        return;
    }
    Position position = game.back();
    if (!position.IsLegal(answer->move, 0)) return;  // never: the search answers with a legal move
    position.MakeMove(answer->move);
    game.push_back(position);
    if (ponderAfter && settings.ponder && !forceMode) Ponder(answer->ponder);
}
