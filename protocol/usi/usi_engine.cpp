#include "protocol/usi/usi_engine.h"

#include <algorithm>
#include <cctype>

#include "engine/alpha_beta_bot.h"
#include "engine/players/player_name.h"
#include "platform/number_text.h"
#include "protocol/usi/go_reader.h"
#include "rules/notation.h"

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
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
        SetOption(words);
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
    output.Line("option name USI_Ponder type check default true");
    output.Line("option name MaxDepth type spin default " + std::to_string(DEFAULT_SEARCH_DEPTH) +
                " min 1 max " + std::to_string(MAX_SEARCH_DEPTH));
    output.Line("option name USI_Variant type combo default minishogi var minishogi");
    output.Line("option name UCI_Variant type combo default minishogi var minishogi");
    std::string players =
        std::string("option name Player type combo default ") + PlayerName(Players::DEFAULT_PLAYER);
    for (const PlayerKind player : PLAYER_KINDS)
        players += std::string(" var ") + PlayerName(player);
    output.Line(players);
    output.Line("option name USI_Hash type spin default " +
                std::to_string(strong::TranspositionTable::DEFAULT_MEGABYTES) + " min 1 max " +
                std::to_string(strong::TranspositionTable::MAX_MEGABYTES));
    output.Line("option name Threads type spin default 1 min 1 max " +
                std::to_string(CStrongBot::MAX_THREADS));
    output.Line("option name MultiPV type spin default 1 min 1 max " +
                std::to_string(CStrongBot::MAX_MULTI_PV));
    output.Line(std::string("option name Use NNUE type check default ") +
                (search.UsesNetwork() ? "true" : "false"));
    output.Line(std::string("option name EvalFile type string default ") +
                Players::BUILT_IN_NETWORK);
    output.Line("usiok");
}

// setoption name NAME [value VALUE]; a name or value may span several words.
void UsiEngine::SetOption(const std::vector<std::string>& words)
{
    if (words.size() < 3 || words[1] != "name")
        return Error("setoption: expected 'setoption name NAME [value VALUE]'");
    const auto valueAt = std::find(words.begin() + 2, words.end(), "value");
    const std::size_t nameEnd = std::size_t(valueAt - words.begin());
    const std::string name = Join(words, 2, nameEnd);
    const bool hasValue = valueAt != words.end();
    const std::string value = hasValue ? Join(words, nameEnd + 1, words.size()) : std::string();
    if (name.empty()) return Error("setoption: the option has no name");

    if (SameName(name, "USI_Hash")) {
        // The classic player's tables have a fixed size; the strong player's follow the option.
        long long megabytes = 0;
        if (!ParseWholeNumber(value, 1, strong::TranspositionTable::MAX_MEGABYTES, megabytes))
            return Error("setoption: USI_Hash takes a number from 1 to " +
                         std::to_string(strong::TranspositionTable::MAX_MEGABYTES) + ", not '" +
                         value + "'");
        search.SetHashMegabytes(int(megabytes));
        return;
    }
    if (SameName(name, "Threads") || SameName(name, "MultiPV")) {
        const int most =
            SameName(name, "Threads") ? CStrongBot::MAX_THREADS : CStrongBot::MAX_MULTI_PV;
        const bool digits = !value.empty() && value.size() <= 3 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        const int count = digits ? std::stoi(value) : 0;
        if (count < 1 || count > most)
            return Error("setoption: " + name + " takes a number from 1 to " +
                         std::to_string(most) + ", not '" + value + "'");
        if (SameName(name, "Threads"))
            search.SetThreads(count);
        else
            search.SetMultiPv(count);
        return;
    }
    if (SameName(name, "Player")) {
        const auto player = PlayerNamed(value, NameCase::IGNORED);
        if (!player)
            return Error("setoption: Player takes " + PlayerChoices() + ", not '" + value + "'");
        search.SetPlayer(*player);
        return;
    }
    if (SameName(name, "USI_Ponder")) {
        if (value != "true" && value != "false")
            return Error("setoption: USI_Ponder takes true or false, not '" + value + "'");
        ponderOption = value == "true";
        return;
    }
    if (SameName(name, "Use NNUE")) {
        if (value != "true" && value != "false")
            return Error("setoption: Use NNUE takes true or false, not '" + value + "'");
        search.SetUseNetwork(value == "true");
        return;
    }
    if (SameName(name, "EvalFile")) {
        std::string error;
        if (!search.LoadNetwork(value == "<empty>" ? std::string() : value, error))
            return Error("setoption: EvalFile refused, the network in use stays: " + error);
        return;
    }
    if (SameName(name, "MaxDepth")) {
        long long depth = 0;
        if (!ParseWholeNumber(value, 1, MAX_SEARCH_DEPTH, depth))
            return Error("setoption: MaxDepth takes a number from 1 to " +
                         std::to_string(MAX_SEARCH_DEPTH) + ", not '" + value + "'");
        maxDepth = int(depth);  // takes effect with the next go
        return;
    }
    if (SameName(name, "USI_Variant") || SameName(name, "UCI_Variant")) {
        if (!SameName(value, "minishogi"))
            return Error("setoption: " + name + " must be minishogi, not '" + value + "'");
        return;
    }
    Error("setoption: unknown option '" + name + "'");
}

// position startpos [moves ...] | position sfen BOARD SIDE HANDS NUMBER [moves ...]
void UsiEngine::SetPosition(const std::vector<std::string>& words)
{
    const auto movesAt = std::find(words.begin(), words.end(), "moves");
    if (movesAt != words.end() && std::size_t(words.end() - movesAt - 1) > MAX_GAME_MOVES)
        return Error("position: more than " + std::to_string(MAX_GAME_MOVES) + " moves");
    std::vector<Position> parsed;
    std::string error;
    // The keys were drawn once, when this engine's first position was made; a search thread may
    // be using them.
    if (!ParseGame(words, 1, false, parsed, error)) return Error("position: " + error);
    int offset = 0;
    if (words[1] == "sfen") {
        // ParseGame has checked the move number: at most nine digits.
        offset = std::max(0, std::stoi(words[5]) - 1);
    }
    game = std::move(parsed);
    plyOffset = offset;
}

void UsiEngine::Go(const std::vector<std::string>& words)
{
    GoCommand go;
    std::string error;
    if (!ParseGo(words, go, error)) return Error(error);
    SearchOrder order;
    order.game = game;
    order.go = go;
    order.depth = go.depth > 0 ? go.depth : maxDepth;
    order.gamePly = game.back().Ply() + plyOffset;
    order.namePonderMove = ponderOption;
    search.Go(std::move(order));
}

void UsiEngine::GameOver(const std::vector<std::string>& words)
{
    if (words.size() != 2 || (words[1] != "win" && words[1] != "lose" && words[1] != "draw"))
        return Error("gameover takes win, lose or draw");
    search.Stop();
}
