#include "tools/gensfen/usi_opponent.h"

#include <algorithm>
#include <sstream>

#include "platform/number_text.h"
#include "rules/notation.h"
#include "tools/match/referee.h"

namespace {

// Generous: the engine's search is fixed, not timed, however busy the machine is.
constexpr Milliseconds HANDSHAKE(30000);
constexpr Milliseconds ANSWER(120000);

}  // namespace

UsiOpponent::~UsiOpponent()
{
    if (!started) return;
    process.Send("quit");
    process.CloseInput();
    process.WaitForExit(Milliseconds(5000));
}

bool UsiOpponent::Start(const std::vector<std::string>& command,
                        const std::vector<std::string>& options, const std::string& go,
                        std::string& error)
{
    goCommand = "go " + go;
    if (!process.Start(command, error)) return false;
    started = true;
    process.Send("usi");
    if (!process.ReadUntil("usiok", HANDSHAKE)) return error = "no usiok", false;
    for (const std::string& pair : options) {
        const std::size_t equals = pair.find('=');
        process.Send("setoption name " + pair.substr(0, equals) + " value " +
                     pair.substr(equals + 1));
    }
    process.Send("isready");
    if (!process.ReadUntil("readyok", HANDSHAKE)) return error = "no readyok", false;
    return true;
}

void UsiOpponent::NewGame()
{
    process.Send("usinewgame");
    process.Send("isready");
    process.ReadUntil("readyok", HANDSHAKE);
}

bool UsiOpponent::Reply(const std::vector<Position>& game, Move& move, std::string& error)
{
    std::string command = "position startpos";
    const auto& history = game.back().History();
    for (std::size_t i = 0; i < history.size(); ++i)
        command += (i == 0 ? " moves " : " ") + FormatMove(history[i].move);
    process.Send(command);
    process.Send(goCommand);
    const std::optional<std::string> line = process.ReadUntil("bestmove", ANSWER);
    if (!line) return error = "no bestmove", false;
    std::string text = line->substr(8);
    text.erase(0, text.find_first_not_of(' '));
    text = text.substr(0, text.find(' '));
    if (text == "resign") {
        move = Move::NoMove();
        return true;
    }
    const std::string refused = CheckMove(text, game.back(), move);
    if (!refused.empty()) return error = "its move '" + text + "': " + refused, false;
    return true;
}

bool IsFixedSearch(const std::string& go)
{
    std::istringstream words(go);
    std::string kind, count, more;
    long long n = 0;
    return bool(words >> kind >> count) && !(words >> more) &&
           (kind == "nodes" || kind == "depth") && ParseWholeNumber(count, 1, 1000000000, n);
}

bool SplitOpponentOptions(const std::string& text, std::vector<std::string>& pairs)
{
    pairs.clear();
    std::size_t from = 0;
    while (from <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string pair = text.substr(from, comma - from);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) return false;
        pairs.push_back(pair);
        from = comma + 1;
    }
    return true;
}
