#include "tools/tune/game_records.h"

#include "rules/notation.h"

namespace {

// The quoted value of a header line such as [Result "1-0"].
std::string HeaderValue(const std::string& line)
{
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    return open == std::string::npos || close <= open ? std::string()
                                                      : line.substr(open + 1, close - open - 1);
}

bool IsResult(const std::string& word)
{
    return word == "1-0" || word == "0-1" || word == "1/2-1/2";
}

double SenteScore(const std::string& result)
{
    return result == "1-0" ? 1.0 : result == "0-1" ? 0.0 : 0.5;
}

// A game as the reader collects it, line by line.
struct GameText {
    std::string name;  // the [Game] header's value
    int line = 0;      // where its [Game] header stands
    std::vector<std::string> moves;
    std::string result;      // the [Result] header's value
    bool hasResult = false;  // a [Result] header was seen
    bool faulty = false;     // the match recorded a fault
    bool inMoves = false;    // its move text has begun
    std::string endResult;   // the result word that ends the move text, once seen
};

// Empty when the game can be used, else what is wrong with it.
std::string Problem(const GameText& game)
{
    if (!game.hasResult) return "no [Result] header";
    if (!IsResult(game.result)) return "unknown result '" + game.result + "'";
    if (game.endResult.empty()) return "cut off before its result";
    if (game.endResult != game.result)
        return "its moves end with " + game.endResult + " but its header says " + game.result;
    std::vector<Position> positions;
    std::string error;
    if (!GamePositions(game.moves, positions, error)) return error;
    return std::string();
}

}  // namespace

bool ReadRecordedGames(std::istream& in, std::vector<RecordedGame>& games,
                       std::vector<std::string>& warnings, std::string& error)
{
    GameText game;
    bool inGame = false;
    std::string line;
    int number = 0;
    auto finish = [&] {
        if (inGame && !game.faulty) {
            const std::string problem = Problem(game);
            if (problem.empty())
                games.push_back({game.moves, SenteScore(game.result)});
            else
                warnings.push_back("game " + game.name + " (line " + std::to_string(game.line) +
                                   "): " + problem + "; left out");
        }
        game = GameText{};
        inGame = false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("[Game ", 0) == 0) {
            finish();
            inGame = true;
            game.name = HeaderValue(line);
            game.line = number;
        } else if (!inGame) {
            if (!line.empty())
                return error = "line " + std::to_string(number) + ": not a record file", false;
        } else if (game.inMoves && line.empty()) {
            finish();
        } else if (game.inMoves || line.rfind("[", 0) != 0) {
            if (line.empty()) continue;  // between the headers and the moves
            game.inMoves = true;
            for (const std::string& word : SplitWords(line)) {
                if (!game.endResult.empty()) {
                    game.endResult = "'" + word + "' after the result";
                } else if (IsResult(word)) {
                    game.endResult = word;
                } else if (word.back() != '.') {
                    game.moves.push_back(word);
                }
            }
        } else if (line.rfind("[Opening ", 0) == 0) {
            for (const std::string& m : SplitWords(HeaderValue(line))) game.moves.push_back(m);
        } else if (line.rfind("[Result ", 0) == 0) {
            game.result = HeaderValue(line);
            game.hasResult = true;
        } else if (line.rfind("[Fault ", 0) == 0) {
            game.faulty = true;
        }
    }
    finish();
    return true;
}

bool GamePositions(const std::vector<std::string>& moves, std::vector<Position>& positions,
                   std::string& error)
{
    Position walk;
    walk.SetStartPosition();
    std::vector<Position> result;
    result.reserve(moves.size() + 1);
    const auto keep = [&] {
        BoardCodes codes;
        HandCounts hands;
        walk.GetBoard(codes, hands);
        Position& p = result.emplace_back();
        p.SetStartPosition();
        p.SetBoard(codes, hands);
        p.SetSideToMove(walk.SideToMove());
    };
    keep();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        Move move;
        std::string why;
        const std::string where = " (move " + std::to_string(i + 1) + " of the game)";
        if (!ParseMove(moves[i], move, why)) return error = why + where, false;
        if (!walk.IsLegal(move, 0)) return error = "illegal move '" + moves[i] + "'" + where, false;
        walk.MakeMove(move);
        keep();
    }
    positions = std::move(result);
    return true;
}
