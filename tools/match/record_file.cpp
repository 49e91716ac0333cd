/*
 * Writes games as bracketed tag lines followed by wrapped move text, and reads such text back into
 * entries. The reader goes line by line: a [Game line opens a game, tags fill it until the move
 * text begins, and a blank line after the moves, another [Game line or the end of the input closes
 * it. Damage inside a game becomes that entry's problem and reading goes on, while an overlong
 * line or text outside a game fails the whole read.
 */
#include "tools/match/record_file.h"

#include "rules/notation.h"
#include "tools/common/bounded_line.h"

namespace {

// Move text is wrapped before it passes this width.
constexpr std::size_t LINE_WIDTH = 79;

std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

void WriteTag(const std::string& name, const std::string& value, std::ostream& out)
{
    out << '[' << name << " \"" << value << "\"]\n";
}

// The name of a tag line such as [Result "1-0"], and its quoted value.
std::string TagName(const std::string& line)
{
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(1, space - 1);
}

std::string TagValue(const std::string& line)
{
    // WriteTag does not escape quotes, so the first and last quote of the line are taken, which
    // brings back a value with quotes in it whole. A lone quote makes open equal close and gives
    // an empty value.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    return open == std::string::npos || close <= open ? std::string()
                                                      : line.substr(open + 1, close - open - 1);
}

// A game as the reader collects it, line by line.
struct GameText {
    ReadEntry read;
    std::string result;       // the [Result] tag's value
    bool hasResult = false;   // a [Result] tag was seen
    std::string termination;  // the [Termination] tag's value
    bool inMoves = false;     // its move text has begun
    std::string endResult;    // the result word that ends the move text, once seen
};

// Empty when the game's result can be trusted, else what is wrong with it.
std::string Problem(const GameText& game)
{
    if (!game.hasResult) return "no [Result] header";
    if (!OutcomeOfResultText(game.result)) return "unknown result '" + game.result + "'";
    if (game.endResult.empty()) return "cut off before its result";
    // Also catches words after the result, since ReadMoveText then leaves a phrase in endResult
    // that equals no known result.
    if (game.endResult != game.result)
        return "its moves end with " + game.endResult + " but its header says " + game.result;
    return std::string();
}

// Sorts words into result, move numbers and moves. The moves are kept as text and not checked for
// legality here.
void ReadMoveText(const std::string& line, GameText& game)
{
    for (const std::string& word : SplitWords(line)) {
        if (!game.endResult.empty())
            game.endResult = "'" + word + "' after the result";
        else if (OutcomeOfResultText(word))
            game.endResult = word;
        else if (word.back() != '.')  // not a move number
            game.read.entry.moves.push_back(word);
    }
}

// A tag with any other name is passed over without an error.
void ReadTag(const std::string& line, GameText& game)
{
    RecordEntry& entry = game.read.entry;
    const std::string name = TagName(line), value = TagValue(line);
    if (name == "Sente") {
        entry.sente = value;
    } else if (name == "Gote") {
        entry.gote = value;
    } else if (name == "TimeControl") {
        entry.timeControl = value;
    } else if (name == "Opening") {
        for (const std::string& m : SplitWords(value)) entry.opening.push_back(m);
    } else if (name == "Result") {
        game.result = value;
        game.hasResult = true;
    } else if (name == "Termination") {
        game.termination = value;
    } else if (name == "Fault") {
        entry.fault = value;
    }
}

}  // namespace

void WriteRecordEntry(const RecordEntry& entry, std::ostream& out)
{
    WriteTag("Game", entry.number, out);
    WriteTag("Sente", entry.sente, out);
    WriteTag("Gote", entry.gote, out);
    WriteTag("TimeControl", entry.timeControl, out);
    WriteTag("Opening", Joined(entry.opening), out);
    WriteTag("Result", ResultText(entry.outcome), out);
    if (entry.end) WriteTag("Termination", EndText(*entry.end, entry.outcome), out);
    if (!entry.fault.empty()) WriteTag("Fault", entry.fault, out);
    out << "\n";
    std::string line;
    // The opening's plies count towards the numbering: after a 3-ply opening the first move is ply
    // 3 and gets no number, and the next, ply 4, is written with "3. ". Number and move form one
    // word here, so a line break cannot part them.
    for (std::size_t i = 0; i < entry.moves.size(); ++i) {
        // Numbered by full moves, each number before a sente move.
        const std::size_t ply = entry.opening.size() + i;
        const std::string word =
            (ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " : "") + entry.moves[i];
        if (line.size() + word.size() + 1 > LINE_WIDTH) {
            out << line << "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Written even when there are no moves, because the reader takes a game without this closing
    // word as cut off. The blank line after it ends the game for the reader.
    line += (line.empty() ? "" : " ") + ResultText(entry.outcome);
    out << line << "\n\n";
}

// On false, the games finished before the bad line are already in entries, and the open one is not
// added.
bool ReadRecordFile(std::istream& in, std::vector<ReadEntry>& entries, std::string& error)
{
    GameText game;
    bool inGame = false;
    std::string line;
    int number = 0;
    // Does nothing but reset when no game is open, so a blank line followed by a [Game line does
    // not add a game twice. A game with a problem is added too, so callers have to look at
    // problem; with an unknown result its outcome and end keep their defaults.
    const auto finish = [&] {
        if (inGame) {
            game.read.problem = Problem(game);
            RecordEntry& entry = game.read.entry;
            if (const std::optional<Outcome> outcome = OutcomeOfResultText(game.result)) {
                entry.outcome = *outcome;
                entry.end = EndOfText(game.termination, *outcome);
            }
            entries.push_back(std::move(game.read));
        }
        game = GameText{};
        inGame = false;
    };
    for (;;) {
        const LineRead got = ReadBoundedLine(in, line, MAX_RECORD_LINE_BYTES);
        if (got == LineRead::END) break;
        ++number;
        if (got == LineRead::TOO_LONG)
            return error = "line " + std::to_string(number) + ": longer than " +
                           std::to_string(MAX_RECORD_LINE_BYTES) + " bytes",
                   false;
        // Tested before the other cases so that a game cut off in its tags or moves ends here and
        // the next one is still read whole.
        if (line.rfind("[Game ", 0) == 0) {
            finish();
            inGame = true;
            game.read.entry.number = TagValue(line);
            game.read.line = number;
        } else if (!inGame) {
            if (!line.empty())
                return error = "line " + std::to_string(number) + ": not a record file", false;
        } else if (game.inMoves && line.empty()) {
            finish();
        } else if (game.inMoves || line.rfind("[", 0) != 0) {
            if (line.empty()) continue;  // between the tags and the moves
            game.inMoves = true;
            ReadMoveText(line, game);
        } else {
            ReadTag(line, game);
        }
    }
    // Keeps a last game that has no blank line after it.
    finish();
    return true;
}
