#include "protocol/usi/usi_engine.h"

#include <algorithm>
#include <cctype>

#include "engine/alpha_beta_bot.h"
#include "platform/number_text.h"
#include "protocol/engine_options.h"
#include "protocol/usi/go_reader.h"
#include "rules/notation.h"

namespace {

// The text after the word at index (as SplitWords counts them), without the spaces around it.
std::string RestAfterWord(std::string_view line, std::size_t index)
{
    const auto space = [](char c) { return std::isspace((unsigned char)c) != 0; };
    std::size_t i = 0;
    for (std::size_t word = 0; word <= index; ++word) {
        while (i < line.size() && space(line[i])) ++i;
        while (i < line.size() && !space(line[i])) ++i;
    }
    while (i < line.size() && space(line[i])) ++i;
    std::size_t end = line.size();
    while (end > i && space(line[end - 1])) --end;
    return std::string(line.substr(i, end - i));
}

// Joins words[from, to) with single spaces.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to && i < words.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

}  // namespace

UsiEngine::UsiEngine(ProtocolOutput& protocolOutput)
    : output(protocolOutput), report(protocolOutput), search(report)
{
    Position start;
    start.SetStartPosition();
    game.push_back(start);
}

void UsiEngine::Error(const std::string& message)
{
    output.Line("info string error: " + Printable(message));
}

void UsiEngine::RejectLongLine()
{
    Error("line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters ignored");
}

bool UsiEngine::HandleLine(std::string_view line)
{
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "usi") {
        Identify();
    } else if (command == "isready") {
        search.ChosenPlayer().WarmUp();
        output.Line("readyok");
    } else if (command == "usinewgame") {
        search.NewGame();
        game.resize(1);
        game[0].SetStartPosition();
        plyOffset = 0;
    } else if (command == "setoption") {
        SetOption(line, words);
    } else if (command == "position") {
        SetPosition(words);
    } else if (command == "go") {
        Go(words);
    } else if (command == "stop") {
        search.Stop();
    } else if (command == "ponderhit") {
        if (!search.ChosenPlayer().PonderHit()) Error("ponderhit without a ponder search");
    } else if (command == "gameover") {
        GameOver(words);
    } else if (command == "quit") {
        search.Stop();
        return false;
    } else {
        Error("unknown command '" + command + "'");
    }
    return true;
}

void UsiEngine::Identify()
{
    output.Line("id name Hadrik");
    output.Line("id author the Hadrik developers");
    for (const EngineOption& option : EngineOptions()) output.Line(UsiOptionLine(option));
    output.Line("usiok");
}

// setoption name NAME [value VALUE]; the name may span several words, and the value is the rest
// of the line as it stands, spaces within it kept (a path may hold two in a row).
void UsiEngine::SetOption(std::string_view line, const std::vector<std::string>& words)
{
    if (words.size() < 3 || words[1] != "name")
        return Error("setoption: expected 'setoption name NAME [value VALUE]'");
    const auto valueAt = std::find(words.begin() + 2, words.end(), "value");
    const std::size_t nameEnd = std::size_t(valueAt - words.begin());
    const std::string name = Join(words, 2, nameEnd);
    const bool hasValue = valueAt != words.end();
    const std::string value = hasValue ? RestAfterWord(line, nameEnd) : std::string();
    if (name.empty()) return Error("setoption: the option has no name");

    const EngineOption* option = FindOption(name, OptionDialect::USI);
    if (!option) return Error("setoption: unknown option '" + name + "'");
    PlayerSettings changed = settings;
    std::string reason;
    // USI writes an empty string as "<empty>": the network the program carries.
    const std::string text = option->isNetworkFile && value == "<empty>" ? std::string() : value;
    if (!::SetOption(*option, changed, text, OptionDialect::USI, reason))
        return Error("setoption: " + reason);
    if (option->effect == OptionEffect::MEMORY && !search.Configure(changed, reason))
        return Error("setoption: " + reason);
    settings = changed;
    if (option->effect == OptionEffect::PLAYER) search.SetPlayer(settings.player);
}

// position startpos [moves ...] | position sfen BOARD SIDE HANDS NUMBER [moves ...]
void UsiEngine::SetPosition(const std::vector<std::string>& words)
{
    // A refused position leaves none: a go after it must not answer for the one before.
    const auto refuse = [this](const std::string& why) {
        game.clear();
        plyOffset = 0;
        Error("position: " + why);
    };
    const auto movesAt = std::find(words.begin(), words.end(), "moves");
    if (movesAt != words.end() && std::size_t(words.end() - movesAt - 1) > MAX_GAME_MOVES)
        return refuse("more than " + std::to_string(MAX_GAME_MOVES) + " moves");
    std::vector<Position> parsed;
    std::string error;
    // The keys were drawn once, when this engine's first position was made; a search thread may
    // be using them.
    if (!ParseGame(words, 1, false, parsed, error)) return refuse(error);
    int offset = 0;
    if (words[1] == "sfen") {
        // ParseGame has checked the move number: at most nine digits.
        long long number = 1;
        ParseWholeNumber(words[5], -999999999, 999999999, number);
        offset = int(std::max(0LL, number - 1));
    }
    game = std::move(parsed);
    plyOffset = offset;
}

void UsiEngine::Go(const std::vector<std::string>& words)
{
    GoCommand go;
    std::string error;
    if (!ParseGo(words, go, error)) return Error(error);
    if (game.empty()) {
        Error("go: no position to search, the last position command was refused");
        output.Line(go.mate ? "checkmate nomate" : "bestmove resign");
        return;
    }
    SearchOrder order;
    order.game = game;
    order.go = go;
    order.depth = go.depth > 0 ? go.depth : settings.maxDepth;
    order.gamePly = game.back().Ply() + plyOffset;
    order.namePonderMove = settings.ponder;
    order.settings = settings;
    search.Go(std::move(order));
}

void UsiEngine::GameOver(const std::vector<std::string>& words)
{
    if (words.size() != 2 || (words[1] != "win" && words[1] != "lose" && words[1] != "draw"))
        return Error("gameover takes win, lose or draw");
    search.Stop();
}
