/*
 * Reads a USI position line into a record. The lines are first flattened into one run of words,
 * each with its line number for the messages, and an index then walks it: an optional "position",
 * the start, an optional "moves" and the moves. Each parsed move goes through the builder, which
 * checks it against the position reached so far.
 */
#include "records/usi_reader.h"

#include "records/reader_support.h"

namespace {

struct Word {
    std::string text;
    std::size_t line;
};

// Tests the shape only; ParseSfen judges whether the word is a real board.
bool LooksLikeSfenBoard(const std::string& word)
{
    if (word.find('/') == std::string::npos) return false;
    for (const char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '+') return false;
    return true;
}

}  // namespace

bool StartsUsiLine(const std::string& firstLine)
{
    const std::vector<std::string> words = SplitWords(firstLine);
    if (words.empty()) return false;
    return words[0] == "position" || words[0] == "startpos" || words[0] == "sfen" ||
           LooksLikeSfenBoard(words[0]);
}

ReadResult ReadUsi(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record)
{
    std::vector<Word> words;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::string& w : SplitWords(lines[i])) words.push_back({std::move(w), i + 1});
    if (words.empty()) return Refused(fileName, 1, "no position");
    std::size_t i = 0;
    if (words[i].text == "position") ++i;
    // When "position" is the only word, i is already past the end, so that word's line is used.
    const std::size_t startLine = words[i < words.size() ? i : i - 1].line;
    RecordBuilder builder(record);
    if (i < words.size() && words[i].text == "startpos") {
        builder.Start(nullptr);
        ++i;
    } else {
        if (i < words.size() && words[i].text == "sfen") ++i;
        // Board, side and hands; the move number is optional, as many programs leave it out.
        if (i + 3 > words.size())
            return Refused(fileName, startLine, "an SFEN needs a board, a side and the hands");
        std::string ply = "1";
        std::size_t used = 3;
        // In "sfen B b - moves 5e4d" i is 1 and word 4 is "moves", so three words are used and ply
        // stays 1.
        if (i + 3 < words.size() && words[i + 3].text != "moves") {
            ply = words[i + 3].text;
            used = 4;
        }
        SfenPosition sfen;
        std::string error;
        if (!ParseSfen(words[i].text, words[i + 1].text, words[i + 2].text, ply, sfen, error))
            return Refused(fileName, startLine, error);
        builder.Start(&sfen);
        i += used;
    }
    if (i == words.size()) return {};
    if (words[i].text != "moves")
        return Refused(fileName, words[i].line, "expected 'moves', not '" + words[i].text + "'");
    for (++i; i < words.size(); ++i) {
        const std::size_t number = builder.Moves() + 1;
        Move move;
        std::string error;
        // A word that cannot be parsed refuses the whole text, while a move against the rules only
        // cuts it and keeps the moves before.
        if (!ParseMove(words[i].text, move, error))
            return Refused(fileName, words[i].line,
                           "move " + std::to_string(number) + ": " + error);
        const std::string why = builder.Add(move);
        if (!why.empty()) return Cut(fileName, words[i].line, number, words[i].text, why);
    }
    return {};
}
