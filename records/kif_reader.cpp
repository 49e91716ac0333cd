/*
 * Turns the lines of a KIF record into a GameRecord. ReadKif feeds them in order to one KifReader,
 * whose Line sorts each by its opening characters into comment, diagram row, side to move, move or
 * header. Set-up lines gather in setUp until StartGame, called from the first numbered line or at
 * the end, hands it to the builder; after that such lines are refused. MoveLine resolves each move
 * against the builder's current position, so moves must come in playing order. The first result
 * that is not COMPLETE ends the reading.
 */
#include "records/kif_reader.h"

#include "records/kif_notation.h"
#include "records/reader_support.h"
#include "records/record_text.h"

namespace {

constexpr char32_t COLON = U'：';
// The spellings of this game's 手合割, with full-width digits read as ASCII ones; その他 for a
// set-up position, which the diagram gives.
constexpr std::u32string_view GAME_NAMES[] = {U"5五将棋",  U"55将棋",  U"五五将棋",
                                              U"ミニ将棋", U"5x5将棋", U"その他"};
// These words are stepped over and do not help to choose a piece: the origin square does that, or
// the search for a single fitting move.
constexpr std::u32string_view RELATIVE_WORDS = U"右左直上寄引行入";
constexpr std::u32string_view SIDE_MARKS = U"▲△☗☖";

bool StartsWith(std::u32string_view text, std::u32string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Lets one table entry cover both widths: ５５将棋 becomes 55将棋 before the comparison.
std::u32string AsciiDigits(std::u32string_view text)
{
    std::u32string out(text);
    for (char32_t& c : out)
        if (c >= U'０' && c <= U'９') c = U'0' + (c - U'０');
    return out;
}

struct KifReader {
    const std::string& fileName;
    RecordBuilder builder;
    bool started = false;
    bool ended = false;
    // Filled by the hands, the diagram and the side to move in whatever order they come; it
    // reaches the builder only if diagram rows were read.
    SfenPosition setUp;
    int diagramRows = 0;
    long long firstNumber = 0;  // a set-up game may count on from the moves before it

    ReadResult Line(const std::u32string& text, std::size_t line, bool& stop);
    ReadResult Header(std::u32string_view key, std::u32string_view value, std::size_t line);
    ReadResult Hands(int side, std::u32string_view value, std::size_t line);
    ReadResult DiagramRow(std::u32string_view row, std::size_t line);
    ReadResult MoveLine(std::u32string_view text, std::size_t line);
    ReadResult StartGame(std::size_t line)
    {
        // Called for each numbered line and once more at the end of the file, so repeated calls
        // must do nothing.
        if (started) return {};
        started = true;
        if (diagramRows != 0 && diagramRows != BOARD_SIZE)
            return Refused(fileName, line, "the board diagram needs five rows");
        // A null pointer stands for the game's own start position.
        builder.Start(diagramRows ? &setUp : nullptr);
        return {};
    }
};

ReadResult KifReader::Hands(int side, std::u32string_view value, std::size_t line)
{
    value = TrimSpaces(value);
    if (value == U"なし") return {};
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && IsSpace(value[i])) ++i;
        if (i == value.size()) break;
        std::size_t length;
        const int type = PieceAtStart(value.substr(i), length);
        // FU to KI are the unpromoted pieces without the king; the king and the promoted types
        // come after KI.
        if (type < FU || type > KI)
            return Refused(fileName, line, "not a piece in hand: " + Utf8(value.substr(i)));
        i += length;
        // A count in kanji numerals, 十 for ten: 二, 十, 十八.
        int count = 0;
        bool counted = false;
        while (i < value.size() && (NumeralOf(value[i]) > 0 || value[i] == U'十')) {
            // 十 multiplies what stands before it, or counts as ten alone, and other numerals add:
            // 十八 goes 10, then 18; 二十 goes 2, then 20.
            count = value[i] == U'十' ? (count ? count : 1) * 10 : count + NumeralOf(value[i]);
            counted = true;
            ++i;
        }
        int& held = setUp.hands[PieceCode(type, side)];
        // Adds to what is held, so a piece named twice in the line counts twice; without a numeral
        // it counts once.
        held = KeptHandCount(held + (counted ? count : 1));
    }
    return {};
}

ReadResult KifReader::Header(std::u32string_view key, std::u32string_view value, std::size_t line)
{
    if (started) return Refused(fileName, line, "a header line after the moves began");
    value = TrimSpaces(value);
    if (key == U"手合割") {
        const std::u32string name = AsciiDigits(value);
        for (const std::u32string_view known : GAME_NAMES)
            if (name == known) return {};
        return Refused(fileName, line, "手合割 " + Utf8(value) + " is not 5五将棋");
    }
    if (key == U"先手" || key == U"下手") {
        builder.Record().names[SENTE] = Utf8(value);
        return {};
    }
    if (key == U"後手" || key == U"上手") {
        builder.Record().names[GOTE] = Utf8(value);
        return {};
    }
    if (key == U"先手の持駒" || key == U"下手の持駒") return Hands(SENTE, value, line);
    if (key == U"後手の持駒" || key == U"上手の持駒") return Hands(GOTE, value, line);
    // Keys not known here are kept in order, so that the writer can put them out again.
    builder.Record().headers.emplace_back(Utf8(key), Utf8(value));
    return {};
}

ReadResult KifReader::DiagramRow(std::u32string_view row, std::size_t line)
{
    if (started) return Refused(fileName, line, "a board diagram after the moves began");
    if (diagramRows == BOARD_SIZE) return Refused(fileName, line, "a sixth row of the board");
    // The search starts at 1 to pass over the opening bar. What follows the closing bar, such as
    // the rank numeral, is ignored.
    const std::size_t close = row.find(U'|', 1);
    const std::u32string_view cells = row.substr(1, close == row.npos ? row.npos : close - 1);
    if (close == row.npos || cells.size() != 2 * BOARD_SIZE)
        return Refused(fileName, line, "a board row needs five squares between its bars");
    const int y = diagramRows++;
    for (int i = 0; i < BOARD_SIZE; ++i) {
        const char32_t mark = cells[2 * i];
        const char32_t piece = cells[2 * i + 1];
        // Rows run from file 5 down to file 1, so the first cell, i = 0, goes to x = 4.
        const int x = BOARD_SIZE - 1 - i;
        if (piece == U'・') {
            setUp.board[x][y] = 0;
            continue;
        }
        std::size_t length;
        // The view is one character long, so the two-character 成銀 cannot match; a promoted silver
        // has to be written 全 here.
        const int type = PieceAtStart(std::u32string_view(&piece, 1), length);
        if (type == NO_PIECE || (mark != U' ' && mark != U'v' && mark != U'^'))
            return Refused(fileName, line,
                           "not a square of a board row: " + Utf8(cells.substr(2 * i, 2)));
        // Only 'v' marks gote's piece; a space or '^' means sente's.
        setUp.board[x][y] = PieceCode(type, mark == U'v' ? GOTE : SENTE);
    }
    return {};
}

// The seconds of a time such as "( 0:01/00:00:01)": the move's own, before the slash.
bool MoveSeconds(std::u32string_view time, int& seconds)
{
    // In "(12:05/00:20:00)" the part kept is "12:05", which gives 12 * 60 + 5 = 725 seconds.
    // Without a slash everything between the brackets is read.
    const std::size_t slash = time.find(U'/');
    const std::u32string_view own =
        time.substr(1, slash == time.npos ? time.size() - 2 : slash - 1);
    long long minutes = 0, secs = 0;
    bool colon = false, digits = false;
    for (const char32_t c : own) {
        if (c == U' ') continue;
        if (c == U':' && !colon) {
            colon = true;
            continue;
        }
        if (c < U'0' || c > U'9') return false;
        digits = true;
        long long& part = colon ? secs : minutes;
        part = part * 10 + (c - U'0');
        // With both parts held to 10,000,000 the sum is at most 610,000,000, which fits the int.
        if (part > 10'000'000) return false;
    }
    if (!colon || !digits) return false;
    seconds = int(minutes * 60 + secs);
    return true;
}

// Reads "1 ５四歩(55) ( 0:01/00:00:01)" from left to right: number 1, destination x = 4, y = 3, piece
// FU, origin x = 4, y = 4, one second. Text that does not parse is refused; a move that does not
// fit the position goes to Cut with its number and text.
ReadResult KifReader::MoveLine(std::u32string_view text, std::size_t line)
{
    std::size_t p = 0;
    long long number = 0;
    // The bound stops the number at seven digits, so a long run of digits cannot overflow it.
    while (p < text.size() && text[p] >= U'0' && text[p] <= U'9' && number < 1'000'000)
        number = number * 10 + (text[p++] - U'0');
    while (p < text.size() && IsSpace(text[p])) ++p;
    if (p < text.size() && SIDE_MARKS.find(text[p]) != SIDE_MARKS.npos) ++p;
    std::u32string_view rest = text.substr(p);
    // Once an end word has been read, later numbered lines are skipped without being parsed.
    if (ended) return {};
    if (const ReadResult r = StartGame(line); r.outcome != ReadOutcome::COMPLETE) return r;
    // Tested before the number check, so the number in front of an end word is not compared with
    // the move count.
    if (const std::u32string_view word = EndWordAtStart(rest); !word.empty()) {
        ended = true;
        builder.Record().endWord = Utf8(word);
        return {};
    }
    const std::size_t expected = builder.Moves() + 1;
    // The first move sets the base: if it is numbered 25, the next must be 26.
    if (expected == 1) firstNumber = number;
    if (number != firstNumber + (long long)expected - 1)
        return Refused(fileName, line,
                       "move number " + std::to_string(number) + " where " +
                           std::to_string(firstNumber + expected - 1) + " was expected");

    // The destination, or 同 for the last move's.
    p = 0;
    int toX = -1, toY = -1;
    bool same = false;
    if (!rest.empty() && rest[0] == U'同') {
        same = true;
        ++p;
        while (p < rest.size() && IsSpace(rest[p])) ++p;
    } else if (rest.size() >= 2 && DigitOf(rest[0]) > 0 &&
               (NumeralOf(rest[1]) > 0 || DigitOf(rest[1]) > 0)) {
        toX = DigitOf(rest[0]) - 1;
        toY = (NumeralOf(rest[1]) > 0 ? NumeralOf(rest[1]) : DigitOf(rest[1])) - 1;
        p = 2;
    } else {
        return Refused(fileName, line, "not a KIF move: " + Utf8(rest));
    }
    std::size_t length;
    // This is the piece as it stands before the move. In 成銀 the 成 belongs to the name and is taken
    // here; in 銀成 it is left over and means promotion.
    const int type = PieceAtStart(rest.substr(p), length);
    if (type == NO_PIECE) return Refused(fileName, line, "not a KIF move: " + Utf8(rest));
    p += length;
    while (p < rest.size() && RELATIVE_WORDS.find(rest[p]) != RELATIVE_WORDS.npos) ++p;
    bool promote = false, drop = false;
    if (StartsWith(rest.substr(p), U"不成")) {
        p += 2;
    } else if (p < rest.size() && rest[p] == U'成') {
        promote = true;
        ++p;
    }
    if (p < rest.size() && rest[p] == U'打') {
        drop = true;
        ++p;
    }
    int fromX = -1, fromY = -1;
    if (p + 3 < rest.size() && rest[p] == U'(' && DigitOf(rest[p + 1]) >= 0 &&
        DigitOf(rest[p + 2]) >= 0 && rest[p + 3] == U')') {
        fromX = DigitOf(rest[p + 1]) - 1;
        fromY = DigitOf(rest[p + 2]) - 1;
        p += 4;
    }
    const std::string moveText = Utf8(rest.substr(0, p));
    // What may follow: the time in brackets, and a '+' where a variation branches off.
    std::u32string_view tail = TrimSpaces(rest.substr(p));
    // Stays -1 when the line has no time, which is how RecordMove says that none was given.
    int seconds = -1;
    if (!tail.empty() && tail[0] == U'(') {
        const std::size_t close = tail.find(U')');
        if (close == tail.npos || !MoveSeconds(tail.substr(0, close + 1), seconds))
            return Refused(fileName, line, "not a time: " + Utf8(tail));
        tail = TrimSpaces(tail.substr(close + 1));
    }
    if (!tail.empty() && tail != U"+")
        return Refused(fileName, line, "unexpected text after the move: " + Utf8(tail));

    const auto cut = [&](const std::string& why) {
        return Cut(fileName, line, expected, moveText, why);
    };
    Position& now = builder.Now();
    if (same) {
        if (builder.Moves() == 0) return cut("同 with no move before it");
        // 同 takes its square from the last move added, so it cannot open a record, not even one
        // that starts from a set-up position.
        const Move last = builder.Record().moves.back().move;
        toX = last.toX;
        toY = last.ToRank();
    }
    if (!IsOnBoard(toX, toY)) return cut("no such square");
    Move move;
    if (fromX != -1 || fromY != -1) {
        if (drop) return cut("a drop has no square it comes from");
        const int code = now.BoardAt(fromX, fromY);
        if (!IsOnBoard(fromX, fromY) || code == 0 || OwnerOf(code) != now.SideToMove() ||
            TypeOf(code) != type)
            return cut("the side to move has no " + Utf8(MovePieceName(type)) + " there");
        move = Move::BoardMove(fromX, fromY, toX, toY, promote);
    } else if (drop) {
        if (type < FU || type > KI || promote) return cut("not a piece to drop");
        move = Move::Drop(type, toX, toY);
    } else {
        // No origin written: the one legal move of the piece to the square, a board move before a
        // drop, as KIF writes 打 only where both could be meant.
        Move found[2], candidate;
        int boardMoves = 0, drops = 0;
        MoveCursor cursor;
        while (now.NextMove(candidate, cursor, 0)) {
            // Promotion must agree as well: without 成 in the text only a move that does not
            // promote is considered.
            if (candidate.toX != toX || candidate.ToRank() != toY ||
                candidate.Promotes() != promote)
                continue;
            if (candidate.IsDrop()) {
                if (candidate.DropType() == type) found[1] = candidate, ++drops;
            } else if (TypeOf(now.BoardAt(candidate.fromX, candidate.fromY)) == type) {
                found[0] = candidate;
                ++boardMoves;
            }
        }
        // Two board moves leave the text ambiguous, and no guess is made. One board move and a
        // drop are not ambiguous: the board move is taken.
        if (boardMoves > 1) return cut("more than one piece could make it");
        if (boardMoves + drops == 0) return cut("not a legal move here");
        move = boardMoves ? found[0] : found[1];
    }
    const std::string why = builder.Add(move);
    if (!why.empty()) return cut(why);
    // Only after Add has accepted the move is the last entry this one.
    builder.Record().moves.back().seconds = seconds;
    return {};
}

ReadResult KifReader::Line(const std::u32string& raw, std::size_t line, bool& stop)
{
    const std::u32string_view text = TrimSpaces(raw);
    if (text.empty() || text[0] == U'#' || text[0] == U'&') return {};
    // Comments come before the tests below because their text may hold a colon or begin like some
    // other line.
    if (text[0] == U'*') {
        builder.Comment(Utf8(text.substr(1)));
        return {};
    }
    // Must come before the header test, which would take 変化 as a key because of its colon.
    // Stopping here leaves only the main line.
    if (StartsWith(text, U"変化：") || StartsWith(text, U"変化:")) {
        stop = true;
        return {};
    }
    if (StartsWith(text, U"まで") || StartsWith(text, U"手数")) return {};
    if (text[0] == U'|') return DiagramRow(text, line);
    if (text[0] == U'+' && text.size() > 1 && text[1] == U'-') return {};
    if (text == U"先手番" || text == U"下手番" || text == U"後手番" || text == U"上手番") {
        if (started) return Refused(fileName, line, "a side to move after the moves began");
        setUp.sideToMove = text == U"後手番" || text == U"上手番" ? GOTE : SENTE;
        return {};
    }
    if (text[0] >= U'0' && text[0] <= U'9') return MoveLine(text, line);
    // The files over a board diagram: "５ ４ ３ ２ １".
    bool labels = true;
    // The line is not empty and is trimmed, so if nothing but digits and spaces is found it holds
    // at least one digit.
    for (const char32_t c : text) labels = labels && (DigitOf(c) > 0 || IsSpace(c));
    if (labels) return {};
    // Headers as "key：value", and from some programs with an ASCII colon.
    std::size_t colon = text.find(COLON);
    // The full-width colon is looked for first, so an ASCII colon inside the value, as in a time
    // like 10:00, does not split the line.
    if (colon == text.npos) colon = text.find(U':');
    if (colon != text.npos) return Header(text.substr(0, colon), text.substr(colon + 1), line);
    return Refused(fileName, line, "not a KIF line: " + Utf8(text));
}

}  // namespace

ReadResult ReadKif(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record)
{
    KifReader reader{fileName, RecordBuilder(record), false, false, {}, 0, 0};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool stop = false;
        // Messages count lines from 1.
        const ReadResult r = reader.Line(CodePoints(lines[i]), i + 1, stop);
        if (r.outcome != ReadOutcome::COMPLETE) return r;
        if (stop) break;
    }
    // A record without numbered lines still has to start its game, and an incomplete diagram is
    // reported here.
    return reader.StartGame(lines.size());
}
