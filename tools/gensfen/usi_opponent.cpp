/*
 * Runs a USI engine as the training games' opponent and parses the texts that configure it. Start
 * launches the process and completes the handshake, NewGame announces a game, and Reply sends the
 * moves so far, starts the stored search and has the referee check the answer.
 */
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
    // Set as soon as the process runs, so an engine whose handshake failed is still told to quit.
    if (!started) return;
    client.Quit();
    client.CloseInput();
    client.WaitForExit(Milliseconds(5000));
}

bool UsiOpponent::Start(const std::vector<std::string>& command,
                        const std::vector<std::string>& options, const std::string& go,
                        std::string& error)
{
    search = go;
    if (!client.Start(command, error)) return false;
    started = true;
    std::vector<std::string> setup;
    for (const std::string& pair : options) {
        // Cuts at the first '=', so a value may contain more of them; the pair must have one, as
        // SplitOpponentOptions requires.
        const std::size_t equals = pair.find('=');
        setup.push_back(SetOptionCommand(pair.substr(0, equals), pair.substr(equals + 1)));
    }
    error = client.Handshake(setup, HANDSHAKE);
    return error.empty();
}

void UsiOpponent::NewGame()
{
    client.NewGame();
    client.Ready(HANDSHAKE);
}

bool UsiOpponent::Reply(const std::vector<Position>& game, Move& move, std::string& error)
{
    std::vector<std::string> moves;
    // The whole line is sent each time, taken from the last position's own history, opening
    // included.
    for (const HistoryEntry& entry : game.back().History()) moves.push_back(FormatMove(entry.move));
    client.SetPosition(moves);
    client.Go(search);
    const std::optional<EngineAnswer> answer = client.ReadAnswer(ANSWER);
    if (!answer) return error = "no bestmove", false;
    if (!answer->best) return error = "no move in '" + answer->line + "'", false;
    const std::string& text = answer->best->move;
    if (text == "resign") {
        // Resigning is a valid reply: true with NoMove, which the game loop scores as a loss.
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
    // The third read must fail: "nodes 10000" passes, "nodes 10000 x" does not.
    return bool(words >> kind >> count) && !(words >> more) &&
           (kind == "nodes" || kind == "depth") && ParseWholeNumber(count, 1, 1000000000, n);
}

bool SplitOpponentOptions(const std::string& text, std::vector<std::string>& pairs)
{
    pairs.clear();
    std::size_t from = 0;
    // The bound includes text.size(), so "A=1," still reads an empty last pair and is refused,
    // while "A=1" ends with from at 4, past its size of 3. An empty text gives no pairs and true.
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
