/*
 * Reads a CSA game record into a GameRecord. ReadCsa splits the lines into statements and passes
 * them in order to CsaReader::Statement, which picks the handling by the first character. Position
 * lines gather in setUp until StartGame hands it to the builder; from then on moves are checked
 * against the builder's current position. The first result other than COMPLETE ends the reading
 * and is returned to the caller.
 */
#include "records/csa_reader.h"

#include <algorithm>
#include <array>

#include "records/reader_support.h"

namespace {

// Indexed by piece type, so the order must follow the type constants. The empty first name is
// skipped by CsaPieceType.
constexpr const char* PIECE_NAMES[PIECE_TYPES] = {"",   "FU", "GI", "KA", "HI", "KI",
                                                  "OU", "TO", "NG", "UM", "RY"};
constexpr const char* TAKE_BACK = "' 待った";

// How CSA's end statements read as KIF's end words.
struct EndWord {
    const char* csa;
    const char* kif;
};
constexpr EndWord END_WORDS[] = {
    {"%TORYO", "投了"},
    {"%CHUDAN", "中断"},
    {"%SENNICHITE", "千日手"},
    {"%TSUMI", "詰み"},
    {"%JISHOGI", "持将棋"},
    {"%KACHI", "入玉勝ち"},
    {"%HIKIWAKE", "引き分け"},
    {"%TIME_UP", "切れ負け"},
    {"%ILLEGAL_MOVE", "反則負け"},
    {"%+ILLEGAL_ACTION", "反則負け"},
    {"%-ILLEGAL_ACTION", "反則負け"},
    {"%FUZUMI", "不詰"},
};

// The game's pieces of each droppable kind (FU, GI, KA, HI, KI), both sides together: what "00AL"
// gives the rest of.
constexpr int PIECES_PER_KIND = 2;

// The state carried from one statement to the next. ReadCsa fills the fields by position, so their
// order matters there, and fileName refers to the caller's string.
struct CsaReader {
    const std::string& fileName;
    RecordBuilder builder;
    bool started = false;  // the start position is fixed: a move, a side line or the end
    // Set by a "%" statement; the next statement that is not empty then stops the reading.
    bool ended = false;
    // Whether a board row has been read; the first one clears the board.
    bool rowsGiven = false;
    SfenPosition setUp;
    bool setUpGiven = false;

    ReadResult Statement(const std::string& s, std::size_t line, bool& stop);
    ReadResult PositionLine(const std::string& s, std::size_t line);
    ReadResult MoveStatement(const std::string& s, std::size_t line);
    // Fixes the start position, once: later calls do nothing. Whatever needs the builder's game
    // calls it first, and the builder gets a null pointer when the record gave no set-up.
    void StartGame()
    {
        if (started) return;
        started = true;
        builder.Start(setUpGiven ? &setUp : nullptr);
    }
};

// Turns CSA's digits, counted from 1, into board coordinates: "51" is x 4, y 0. A 0 digit gives
// -1, so callers test for the hand's "00" before coming here.
bool SquareDigits(char file, char rank, int& x, int& y)
{
    x = DigitValue(file) - 1;
    y = DigitValue(rank) - 1;
    return IsOnBoard(x, y);
}

ReadResult CsaReader::PositionLine(const std::string& s, std::size_t line)
{
    if (started) return Refused(fileName, line, "a start position line after the moves began");
    if (!setUpGiven) {
        setUpGiven = true;
        setUp = {};
    }
    if (s.size() >= 2 && s[1] == 'I') {
        // PI: the start position, less the pieces named after it ("PI55OU" leaves out the king).
        setUp.board = StartBoard();
        setUp.hands = {};
        // Each piece to leave out takes four characters, a square and a name. The length is tested
        // first, so a cut-off group is refused before its parts are read. "PI55OU" finds the king
        // at x 4, y 4 and empties that square.
        for (std::size_t i = 2; i < s.size(); i += 4) {
            int x, y;
            if (i + 4 > s.size() || !SquareDigits(s[i], s[i + 1], x, y) ||
                TypeOf(setUp.board[x][y]) != CsaPieceType(s.substr(i + 2, 2)))
                return Refused(fileName, line, "PI names no piece of the start at " + s.substr(i));
            setUp.board[x][y] = 0;
        }
        return {};
    }
    // Any other rank digit falls through to the refusal at the end.
    if (s.size() >= 2 && s[1] >= '1' && s[1] <= '5') {
        // A row: rank s[1], each square from file 5 to file 1 as " * " or a signed piece name.
        if (s.size() != 2 + 3 * BOARD_SIZE)
            return Refused(fileName, line, "a board row needs five squares of three characters");
        // The first row empties the whole board, including squares filled by earlier lines; later
        // rows overwrite just their own rank.
        if (!rowsGiven) {
            rowsGiven = true;
            setUp.board = {};
        }
        const int y = s[1] - '1';
        for (int i = 0; i < BOARD_SIZE; ++i) {
            const std::string cell = s.substr(2 + 3 * i, 3);
            // Rows are written from file 5 down, while x grows with the file: the first cell goes
            // to x 4, the last to x 0.
            const int x = BOARD_SIZE - 1 - i;
            if (cell == " * ") {
                setUp.board[x][y] = 0;
                continue;
            }
            const int type = CsaPieceType(cell.substr(1));
            if ((cell[0] != '+' && cell[0] != '-') || type == NO_PIECE)
                return Refused(fileName, line, "not a square of a board row: '" + cell + "'");
            setUp.board[x][y] = PieceCode(type, cell[0] == '+' ? SENTE : GOTE);
        }
        return {};
    }
    if (s.size() >= 2 && (s[1] == '+' || s[1] == '-')) {
        // Pieces for one side: "00KI" to its hand, "00AL" every piece left over, "33GI" on a square.
        const int side = s[1] == '+' ? SENTE : GOTE;
        for (std::size_t i = 2; i < s.size(); i += 4) {
            if (i + 4 > s.size())
                return Refused(fileName, line, "a piece needs a square and a name: " + s.substr(i));
            const std::string name = s.substr(i + 2, 2);
            // Tested before the name is looked up, because "AL" is no piece name.
            if (s.compare(i, 4, "00AL") == 0) {
                // Counts what the board and both hands hold so far, a promoted piece under its
                // unpromoted type, so "00AL" has to follow the pieces it should take into account.
                // With one FU on the board, even as a TO, and none in hand, this side receives 2 -
                // 1 = 1. The min keeps a set-up with more than two of a kind from giving a
                // negative number. Kings are outside the FU to KI range and are not handed out.
                std::array<int, PIECE_TYPES> used{};
                for (const auto& file : setUp.board)
                    for (const int code : file)
                        if (code) ++used[TypeOf(Unpromoted(code))];
                for (int code = FIRST_PIECE_CODE; code < HAND_CODES; ++code)
                    used[TypeOf(code)] += setUp.hands[code];
                for (int type = FU; type <= KI; ++type)
                    setUp.hands[PieceCode(type, side)] +=
                        PIECES_PER_KIND - std::min(used[type], PIECES_PER_KIND);
                continue;
            }
            const int type = CsaPieceType(name);
            if (type == NO_PIECE) return Refused(fileName, line, "not a piece name: " + name);
            if (s[i] == '0' && s[i + 1] == '0') {
                if (type < FU || type > KI)
                    return Refused(fileName, line, name + " cannot be held in hand");
                setUp.hands[PieceCode(type, side)] =
                    KeptHandCount(setUp.hands[PieceCode(type, side)] + 1);
                continue;
            }
            int x, y;
            if (!SquareDigits(s[i], s[i + 1], x, y))
                return Refused(fileName, line, "not a square: " + s.substr(i, 2));
            // A piece already on the square is replaced.
            setUp.board[x][y] = PieceCode(type, side);
        }
        return {};
    }
    return Refused(fileName, line, "not a start position line: " + s);
}

ReadResult CsaReader::MoveStatement(const std::string& s, std::size_t line)
{
    // Must come before builder.Now() is used, as it sets up the position that the move is checked
    // against.
    StartGame();
    const std::size_t number = builder.Moves() + 1;
    // A move is seven characters: the sign, two digits for the origin, two for the destination and
    // a two-letter piece name.
    const int type = s.size() == 7 ? CsaPieceType(s.substr(5, 2)) : NO_PIECE;
    bool digits = s.size() == 7;
    for (std::size_t i = 1; digits && i < 5; ++i) digits = DigitValue(s[i]) >= 0;
    // Text that does not have the shape of a move goes to Refused; a well-formed move that does
    // not fit the game goes to Cut below, together with its number.
    if (!digits || type == NO_PIECE) return Refused(fileName, line, "not a CSA move: " + s);
    Position& now = builder.Now();
    const int side = s[0] == '+' ? SENTE : GOTE;
    if (side != now.SideToMove())
        return Cut(
            fileName, line, number, s,
            std::string("it is ") + (now.SideToMove() == SENTE ? "sente" : "gote") + "'s turn");
    int toX, toY;
    if (!SquareDigits(s[3], s[4], toX, toY))
        return Cut(fileName, line, number, s, "no such square");
    Move move;
    if (s[1] == '0' && s[2] == '0') {
        if (type < FU || type > KI) return Cut(fileName, line, number, s, "not a piece to drop");
        move = Move::Drop(type, toX, toY);
    } else {
        int fromX, fromY;
        if (!SquareDigits(s[1], s[2], fromX, fromY))
            return Cut(fileName, line, number, s, "no such square");
        // The name is the piece after the move: the moving piece's, or its promoted one's.
        const int code = now.BoardAt(fromX, fromY);
        // With an FU on the origin square, the name FU moves it as it is and TO promotes it, while
        // GI matches neither and is cut. A piece that is already a TO keeps its name and matches
        // by its own type.
        const bool promotes = CanPromote(code) && TypeOf(Promoted(code)) == type;
        if (code == 0 || (TypeOf(code) != type && !promotes))
            return Cut(fileName, line, number, s,
                       "no " + s.substr(5, 2) + " can come from " + s.substr(1, 2));
        move = Move::BoardMove(fromX, fromY, toX, toY, promotes);
    }
    // An empty string means that the move was added; otherwise it is the reason for the cut.
    const std::string why = builder.Add(move);
    if (!why.empty()) return Cut(fileName, line, number, s, why);
    return {};
}

ReadResult CsaReader::Statement(const std::string& s, std::size_t line, bool& stop)
{
    // Empty statements come from blank lines and trailing commas, and do not stop the reading even
    // after the end.
    if (s.empty()) return {};
    if (ended) {
        stop = true;
        return {};
    }
    switch (s[0]) {
    case 'V': return {};
    case 'N':
        if (s.size() < 2 || (s[1] != '+' && s[1] != '-'))
            return Refused(fileName, line, "a name line begins N+ or N-");
        builder.Record().names[s[1] == '+' ? SENTE : GOTE] = s.substr(2);
        return {};
    case '$': return {};
    case '\'':
        // This one comment changes the game. Two moves go, one of each side, so the side to move
        // stays the same.
        if (s == TAKE_BACK) {
            StartGame();
            if (!builder.TakeBack(2))
                return Refused(fileName, line, "a take-back of two moves with fewer played");
            return {};
        }
        // Drops the quote, and the star too when one follows it: both "'text" and "'*text" give
        // "text".
        builder.Comment(s.substr(s.size() > 1 && s[1] == '*' ? 2 : 1));
        return {};
    case 'P': return PositionLine(s, line);
    case '+':
    case '-':
        // A sign alone names the side to move and closes the set-up: position lines after it are
        // refused. Without earlier position lines it applies to the usual start board.
        if (s.size() == 1) {
            if (started) return Refused(fileName, line, "a side to move after the moves began");
            if (!setUpGiven) {
                setUpGiven = true;
                setUp.board = StartBoard();
            }
            setUp.sideToMove = s[0] == '+' ? SENTE : GOTE;
            StartGame();
            return {};
        }
        return MoveStatement(s, line);
    case 'T': {
        long long seconds = 0;
        // At most eight digits after the T, so the value fits an int. "T12" gives 1 * 10 + 2 = 12
        // seconds, stored with the last move still in the record.
        bool digits = s.size() > 1 && s.size() <= 9;
        for (std::size_t i = 1; digits && i < s.size(); ++i) {
            digits = DigitValue(s[i]) >= 0;
            seconds = seconds * 10 + DigitValue(s[i]);
        }
        if (!digits) return Refused(fileName, line, "not a time: " + s);
        if (builder.Moves() == 0) return Refused(fileName, line, "a time line before any move");
        builder.Record().moves.back().seconds = int(seconds);
        return {};
    }
    case '%':
        // A record that ends without a move still gets its start position.
        StartGame();
        ended = true;
        // A "%" statement that is not in the table ends the game too, but leaves endWord as it
        // was.
        for (const EndWord& w : END_WORDS)
            if (s == w.csa) builder.Record().endWord = w.kif;
        return {};
    default: return Refused(fileName, line, "not a CSA line: " + s);
    }
}

}  // namespace

// The cast turns a negative type into a large number, so a single comparison catches both ends of
// the range.
const char* CsaPieceName(int type) { return unsigned(type) < PIECE_TYPES ? PIECE_NAMES[type] : ""; }

int CsaPieceType(const std::string& name)
{
    for (int type = FU; type < PIECE_TYPES; ++type)
        if (name == PIECE_NAMES[type]) return type;
    return NO_PIECE;
}

ReadResult ReadCsa(const std::vector<std::string>& lines, const std::string& fileName,
                   GameRecord& record)
{
    CsaReader reader{fileName, RecordBuilder(record), false, false, false, {}, false};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        // A comment runs to the end of its line, commas and all.
        std::vector<std::string> statements;
        if (!text.empty() && text[0] == '\'') {
            statements.push_back(text);
        } else {
            std::size_t start = 0;
            // The <= also yields the empty piece after a trailing comma. "+5152FU,T12" gives
            // "+5152FU" and "T12"; start then reaches 12, past the size of 11, and the loop ends.
            while (start <= text.size()) {
                std::size_t end = text.find(',', start);
                if (end == std::string::npos) end = text.size();
                std::string s = text.substr(start, end - start);
                // A board row ends in " * " for an empty square on file 1: its spaces count, and
                // an editor may have dropped them.
                if (s.size() >= 2 && s[0] == 'P' && s[1] >= '1' && s[1] <= '5')
                    s.resize(std::max(s.size(), std::size_t(2 + 3 * BOARD_SIZE)), ' ');
                else
                    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
                statements.push_back(s);
                start = end + 1;
            }
        }
        for (const std::string& s : statements) {
            bool stop = false;
            ReadResult r = reader.Statement(s, i + 1, stop);
            if (r.outcome != ReadOutcome::COMPLETE) return r;
            // The "%" statement that led here has already started the game, so the call below is
            // not needed.
            if (stop) return {};
        }
    }
    // Covers records with no move, side line or end statement, which would otherwise never pass
    // their set-up to the builder.
    reader.StartGame();
    return {};
}
