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

}  // namespace

bool ReadRecordedGames(std::istream& in, std::vector<RecordedGame>& games, std::string& error)
{
    RecordedGame game;
    bool inGame = false, faulty = false, inMoves = false;
    std::string line;
    int number = 0;
    auto finish = [&] {
        if (inGame && !faulty) games.push_back(game);
        game = RecordedGame{};
        inGame = faulty = inMoves = false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("[Game ", 0) == 0) {
            finish();
            inGame = true;
        } else if (!inGame) {
            if (!line.empty())
                return error = "line " + std::to_string(number) + ": not a record file", false;
        } else if (line.rfind("[Opening ", 0) == 0) {
            for (const std::string& m : SplitWords(HeaderValue(line))) game.moves.push_back(m);
        } else if (line.rfind("[Result ", 0) == 0) {
            const std::string r = HeaderValue(line);
            if (!IsResult(r))
                return error = "line " + std::to_string(number) + ": unknown result '" + r + "'",
                       false;
            game.senteScore = r == "1-0" ? 1.0 : r == "0-1" ? 0.0 : 0.5;
        } else if (line.rfind("[Fault ", 0) == 0) {
            faulty = true;
        } else if (line.rfind("[", 0) == 0) {
            continue;
        } else if (line.empty()) {
            if (inMoves) finish();
        } else {
            inMoves = true;
            for (const std::string& word : SplitWords(line))
                if (word.back() != '.' && !IsResult(word)) game.moves.push_back(word);
        }
    }
    finish();
    return true;
}
