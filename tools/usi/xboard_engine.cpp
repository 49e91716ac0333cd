#include "tools/usi/xboard_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/alpha_beta_bot.h"
#include "rules/notation.h"
#include "tools/usi/usi_engine.h"
#include "tools/usi/xboard_notation.h"

namespace {

constexpr int DEFAULT_DEPTH = 9;

// A whole number of at most nine digits, with an optional minus sign when negative is set.
bool ParseInteger(std::string_view text, bool negative, std::int64_t& out)
{
    const bool minus = negative && !text.empty() && text[0] == '-';
    const std::string_view digits = minus ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    out = std::atoll(std::string(digits).c_str()) * (minus ? -1 : 1);
    return true;
}

// Seconds as "30" or "0.5", in milliseconds; at most a day.
bool ParseSeconds(std::string_view text, std::int64_t& ms)
{
    const std::size_t dot = text.find('.');
    std::int64_t whole = 0, fraction = 0;
    if (!ParseInteger(text.substr(0, dot), false, whole) || whole > 86400) return false;
    ms = whole * 1000;
    if (dot == std::string_view::npos) return true;
    std::string_view decimals = text.substr(dot + 1);
    if (decimals.empty() || !ParseInteger(decimals, false, fraction)) return false;
    decimals = decimals.substr(0, 3);
    ParseInteger(decimals, false, fraction);
    for (std::size_t n = decimals.size(); n < 3; ++n) fraction *= 10;
    ms += fraction;
    return true;
}

std::int64_t ClampClock(std::int64_t ms) { return std::clamp<std::int64_t>(ms, 0, MAX_CLOCK_MS); }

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

CXboardEngine::CXboardEngine(CUsiOutput& xboardOutput, std::function<void()> wake)
    : output(xboardOutput), relay(xboardOutput, std::move(wake)), search(relay.SearchOutput())
{
    Position start;
    start.SetStartPosition();
    game.push_back(start);
}

CXboardEngine::~CXboardEngine() { EndSearch(); }

void CXboardEngine::Error(const std::string& reason, std::string_view command)
{
    output.Line("Error (" + reason + "): " + Printable(command));
}

void CXboardEngine::RejectLongLine()
{
    Error("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters", "(dropped)");
}

bool CXboardEngine::HandleLine(std::string_view line)
{
    Update();
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    // Words the protocol sends for information only, or for features this engine turned down.
    static const char* const QUIET[] = {"xboard",   "accepted", "rejected", "random",
                                        "computer", "name",     "rating",   "ics",
                                        "draw",     "bk",       "exit",     "."};
    if (std::find_if(std::begin(QUIET), std::end(QUIET),
                     [&](const char* w) { return command == w; }) != std::end(QUIET))
        return true;

    if (command == "protover") {
        Features();
    } else if (command == "new") {
        EndSearch();
        search.SetPlayer(player);
        search.NewGame();
        search.WarmUp();  // a fresh game starts from empty tables, mapped in before its clock runs
        game.resize(1);
        game[0].SetStartPosition();
        plyOffset = 0;
        forceMode = false;
        engineSide = GOTE;
        maxDepth = DEFAULT_DEPTH;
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
    } else if (command == "level") {
        Level(words, line);
    } else if (command == "st") {
        std::int64_t ms = 0;
        if (words.size() != 2 || !ParseSeconds(words[1], ms) || ms <= 0)
            return Error("st takes seconds", line), true;
        moveTimeMs = ms;
    } else if (command == "sd") {
        std::int64_t depth = 0;
        if (words.size() != 2 || !ParseInteger(words[1], false, depth) || depth < 1)
            return Error("sd takes a depth of 1 or more", line), true;
        maxDepth = int(std::min<std::int64_t>(depth, MAX_SEARCH_DEPTH));
        depthSet = true;
    } else if (command == "time" || command == "otim") {
        std::int64_t centiseconds = 0;
        if (words.size() != 2 || !ParseInteger(words[1], true, centiseconds))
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
        if (state == State::PONDERING) output.Line("Hint: " + FormatXboardMove(ponderMove));
    } else if (command == "post" || command == "nopost") {
        relay.SetPost(command == "post");
    } else if (command == "hard") {
        ponderOn = true;
    } else if (command == "easy") {
        ponderOn = false;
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

void CXboardEngine::Features()
{
    output.Line("feature done=0");
    output.Line("feature myname=\"Hadrik " HADRIK_VERSION
                "\" variants=\"minishogi\" setboard=1 usermove=1 ping=1 "
                "sigint=0 sigterm=0 san=0 colors=0 memory=0 smp=0 analyze=0 draw=0 reuse=1");
    // The player to use, the current one marked with a star.
    const bool strong = player == CPlayerSearch::Player::STRONG;
    output.Line(std::string("feature option=\"Player -combo ") + (strong ? "*" : "") +
                "strong /// " + (strong ? "" : "*") + "classic\"");
    output.Line(std::string("feature option=\"Use NNUE -check ") +
                (search.UsesNetwork() ? "1" : "0") + "\"");
    output.Line(std::string("feature option=\"EvalFile -file ") + CPlayerSearch::BUILT_IN_NETWORK +
                "\"");
    output.Line("feature done=1");
}

void CXboardEngine::Variant(const std::vector<std::string>& words, std::string_view line)
{
    if (words.size() != 2) return Error("variant takes one name", line);
    if (words[1] != "minishogi") return Error("unsupported variant", line);
    for (const char* text : VARIANT_LINES) output.Line(text);
}

void CXboardEngine::UserMove(const std::vector<std::string>& words, std::string_view line)
{
    if (words.size() != 2) return Error("usermove takes one move", line);
    Move move;
    std::string why;
    if (!ParseXboardMove(words[1], move, why)) return Error(why, line);
    if (state == State::THINKING) return Error("command not legal now", line);

    Position position = game.back();
    if (position.Winner() != 0 || !position.IsLegal(move, 0)) {
        output.Line("Illegal move: " + Printable(words[1]));
        return;
    }
    if (game.size() > MAX_GAME_MOVES)
        return Error("the game is longer than " + std::to_string(MAX_GAME_MOVES) + " moves", line);

    position.MakeMove(move);
    if (state == State::PONDERING) {
        if (move == ponderMove) {
            // The expected reply: the thinking search takes the ponder search over.
            game.push_back(position);
            relay.WantMove(true);
            thinkStart = Clock::now();
            if (search.PonderHit()) {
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

void CXboardEngine::SetBoard(const std::vector<std::string>& words, std::string_view line)
{
    SfenPosition parsed;
    std::string why;
    if (!ParseXboardFen(words, 1, parsed, why)) return Error("bad FEN: " + why, line);
    EndSearch();
    Position position;
    // The keys were drawn once, when this engine's first position was made; a search thread may
    // be using them.
    position.SetStartPosition();
    position.SetBoard(parsed.board, parsed.hands);
    position.SetSideToMove(parsed.sideToMove);
    game.assign(1, position);
    // XBoard counts moves from 1, two plies each.
    std::int64_t number = 1;
    if (words.size() > 3) ParseInteger(words.back(), false, number);
    plyOffset =
        int(std::max<std::int64_t>(0, number - 1) * 2) + (parsed.sideToMove == GOTE ? 1 : 0);
}

void CXboardEngine::TakeBack(std::size_t moves, std::string_view line)
{
    EndSearch();
    if (game.size() <= moves) return Error("command not legal now", line);
    game.resize(game.size() - moves);
}

// "option NAME=VALUE": "Player" (strong or classic), "Use NNUE" (0 or 1) and "EvalFile" (a
// network file, or built-in). A running search
// keeps its player; the choice plays from the next search.
void CXboardEngine::Option(std::string_view line)
{
    std::string_view setting = line.substr(line.find("option") + 6);
    setting.remove_prefix(std::min(setting.size(), setting.find_first_not_of(" \t")));
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) return Error("option takes NAME=VALUE", line);
    std::string_view name = setting.substr(0, equals);
    name.remove_suffix(name.size() - (name.find_last_not_of(" \t") + 1));
    std::string_view value = setting.substr(equals + 1);
    value.remove_prefix(std::min(value.size(), value.find_first_not_of(" \t")));
    value.remove_suffix(value.size() - (value.find_last_not_of(" \t") + 1));
    if (name == "Use NNUE") {
        if (value != "0" && value != "1") return Error("Use NNUE takes 0 or 1", line);
        return search.SetUseNetwork(value == "1");
    }
    if (name == "EvalFile") {
        std::string error;
        if (!search.LoadNetwork(std::string(value), error))
            return Error("EvalFile refused, the network in use stays: " + error, line);
        return;
    }
    if (name != "Player") return Error("unknown option", line);
    if (value == "strong")
        player = CPlayerSearch::Player::STRONG;
    else if (value == "classic")
        player = CPlayerSearch::Player::CLASSIC;
    else
        return Error("Player takes strong or classic", line);
}

// level MPS BASE INC: BASE in minutes or minutes:seconds, INC in seconds.
void CXboardEngine::Level(const std::vector<std::string>& words, std::string_view line)
{
    std::int64_t mps = 0, minutes = 0, seconds = 0, increment = 0;
    if (words.size() != 4 || !ParseInteger(words[1], false, mps) || mps > 10000)
        return Error("level takes MPS BASE INC", line);
    const std::string& base = words[2];
    const std::size_t colon = base.find(':');
    if (!ParseInteger(std::string_view(base).substr(0, colon), false, minutes) || minutes > 1440 ||
        (colon != std::string::npos &&
         (!ParseInteger(std::string_view(base).substr(colon + 1), false, seconds) || seconds > 59)))
        return Error("level: BASE must be minutes or minutes:seconds", line);
    if (!ParseSeconds(words[3], increment)) return Error("level: INC must be seconds", line);
    movesPerPeriod = int(mps);
    baseMs = (minutes * 60 + seconds) * 1000;
    incrementMs = increment;
    levelSet = true;
    moveTimeMs.reset();
}

// The search order of the clocks as they stand. A period of MPS moves is played as sudden
// death on the time left: the thinking budget spends at most a share of it on each move, so the
// period never runs out before the clock is filled again.
GoCommand CXboardEngine::ClockOrder(int side) const
{
    GoCommand go;
    if (moveTimeMs) {
        go.movetime = *moveTimeMs;
        return go;
    }
    if (!levelSet && !ownClockMs) return go;  // no clock: the depth alone ends the search
    go.remaining[side] = ClampClock(ownClockMs.value_or(baseMs));
    go.remaining[side ^ 1] = ClampClock(otherClockMs.value_or(baseMs));
    go.increment[SENTE] = go.increment[GOTE] = incrementMs;
    return go;
}

void CXboardEngine::Think()
{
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
void CXboardEngine::Ponder(Move expected)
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
    StartSearch(std::move(order));
}

// The classic player stops at sd's depth (9 unless given). The strong player plays on its clock
// and is held to a depth only by sd, or by that same depth when no clock ends its search.
void CXboardEngine::StartSearch(SearchOrder order)
{
    const int side = order.game.back().SideToMove();
    const bool clocked = order.go.movetime || order.go.remaining[side];
    if (depthSet || !clocked) order.go.depth = maxDepth;
    search.SetPlayer(player);
    search.Go(std::move(order));
}

void CXboardEngine::EndSearch()
{
    if (state == State::IDLE) return;
    relay.WantMove(false);
    search.Stop();
    TakeAnswer(false);
    state = State::IDLE;
}

void CXboardEngine::Update() { TakeAnswer(true); }

void CXboardEngine::TakeAnswer(bool ponderAfter)
{
    const std::optional<CXboardRelay::Answer> answer = relay.TakeAnswer();
    if (!answer) return;
    search.Stop();  // the thinking thread has answered: this only waits for it to end
    state = State::IDLE;
    if (answer->move.IsNone()) {
        forceMode = true;  // resigned: the game is over
        return;
    }
    Position position = game.back();
    if (!position.IsLegal(answer->move, 0)) return;  // never: the search answers with a legal move
    position.MakeMove(answer->move);
    game.push_back(position);
    if (ponderAfter && ponderOn && !forceMode) Ponder(answer->ponder);
}
