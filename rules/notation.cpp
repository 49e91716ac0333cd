/*
 * Turns text into positions and moves and back, with squares counted from 0 inside and written as
 * file 1-5 and rank a-e. ParseGame drives the reading: it takes a list of words, has ParseSfen
 * check the fields of an sfen position, then parses, checks and plays the moves one by one. The
 * parsers stop at the first fault with a message in error and return false. ToSfen and FormatMove
 * write the same notation, and one letter table serves both directions.
 */
#include "rules/notation.h"

#include <cctype>

#include "rules/zobrist.h"

namespace {

// The leading blank fills index 0, so that a type is its own index: GI = 2 gives 'S'.
constexpr char SENTE_LETTERS[] = " PSBRGK";  // by type 1..6

}  // namespace

char PieceLetter(int type) { return (type >= FU && type <= OU) ? SENTE_LETTERS[type] : '?'; }

// Matches capitals only. The SFEN readers therefore fold the case first, while ParseMove does not
// and so refuses a drop written s*3c.
int TypeOfLetter(char upper)
{
    for (int t = FU; t <= OU; ++t)
        if (SENTE_LETTERS[t] == upper) return t;
    return NO_PIECE;
}

namespace {

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Reads the ranks from y = 0 on and each rank from file 5 down to file 1. With 2k2 as the first
// rank, file goes from 5 to 3, then to 2, where gote's king is stored as code 13 at [2][0], then
// to 0, which marks the rank as full.
bool ParseSfenBoard(std::string_view text, BoardCodes& board, std::string& error)
{
    board = {};
    int y = 0, file = BOARD_SIZE;  // file counts down from 5 within a rank
    bool promoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string where =
            " at character " + std::to_string(i + 1) + " of the board " + Quoted(text);
        if (c == '/') {
            // The comma stores the message first and then makes the returned value false; the
            // other error returns work the same way.
            if (promoted) return error = "'+' not followed by a piece" + where, false;
            if (file != 0)
                return error = "rank " + std::to_string(y + 1) + " does not have 5 squares" + where,
                       false;
            if (++y >= BOARD_SIZE) return error = "more than 5 ranks" + where, false;
            file = BOARD_SIZE;
            continue;
        }
        if (c == '+') {
            if (promoted) return error = "'+' twice" + where, false;
            promoted = true;
            continue;
        }
        if (c >= '1' && c <= '9') {
            if (promoted) return error = "'+' not followed by a piece" + where, false;
            const int run = c - '0';
            if (run > file)
                return error = "rank " + std::to_string(y + 1) + " has more than 5 squares" + where,
                       false;
            file -= run;
            continue;
        }
        const int type = TypeOfLetter(char(std::toupper((unsigned char)c)));
        if (type == NO_PIECE || !std::isalpha((unsigned char)c))
            return error = "unknown piece letter " + Quoted(std::string(1, c)) + where, false;
        if (file == 0)
            return error = "rank " + std::to_string(y + 1) + " has more than 5 squares" + where,
                   false;
        // KI and OU have no promoted type: PromotedType(KI) would be 11, past the last type, RY =
        // 10.
        if (promoted && (type == KI || type == OU))
            return error = "piece " + Quoted(std::string(1, c)) + " cannot be promoted" + where,
                   false;
        const int side = std::isupper((unsigned char)c) ? SENTE : GOTE;
        // file held the number of squares left, so after the decrement it is the x of this square.
        // The text +p then stores type 7 for gote, code 15.
        --file;
        board[file][y] = PieceCode(promoted ? PromotedType(type) : type, side);
        promoted = false;
    }
    if (promoted)
        return error = "'+' not followed by a piece at the end of the board " + Quoted(text), false;
    // More than five ranks were refused in the loop, so this catches too few. The last rank has no
    // '/' after it, hence the separate check of its length below.
    if (y != BOARD_SIZE - 1)
        return error =
                   "the board " + Quoted(text) + " has " + std::to_string(y + 1) + " ranks, not 5",
               false;
    if (file != 0)
        return error = "rank 5 does not have 5 squares in the board " + Quoted(text), false;
    return true;
}

// Each item is an optional count and a letter, and repeated letters add up: 2Pb gives hands[2] = 2
// and hands[7] = 1, and PP equals 2P.
bool ParseSfenHands(std::string_view text, HandCounts& hands, std::string& error)
{
    hands = {};
    if (text == "-") return true;
    if (text.empty()) return error = "empty hands field (use '-' for none)", false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t begin = i;
        int count = 0;
        bool hasCount = false;
        while (i < text.size() && std::isdigit((unsigned char)text[i])) {
            count = count * 10 + (text[i] - '0');
            if (count > 1000) count = 1000;  // anything this large is refused below anyway
            hasCount = true;
            ++i;
        }
        const std::string where =
            " at character " + std::to_string(begin + 1) + " of the hands " + Quoted(text);
        if (i == text.size()) return error = "count without a piece letter" + where, false;
        const char c = text[i++];
        const int type = TypeOfLetter(char(std::toupper((unsigned char)c)));
        if (type == NO_PIECE || type == OU || !std::isalpha((unsigned char)c))
            return error = "unknown piece letter " + Quoted(std::string(1, c)) + " in hand" + where,
                   false;
        // hasCount tells a written 0, which is refused, from a missing count, which means 1.
        if (hasCount && count == 0) return error = "a count of 0" + where, false;
        const int code = PieceCode(type, std::isupper((unsigned char)c) ? SENTE : GOTE);
        hands[code] += hasCount ? count : 1;
        // Tested after each addition, so that 4P4P is refused although neither count is over the
        // limit.
        if (hands[code] > MAX_HAND_COUNT)
            return error = "more than " + std::to_string(MAX_HAND_COUNT) + " of piece " +
                           Quoted(std::string(1, c)) + " in hand" + where,
                   false;
    }
    return true;
}

}  // namespace

// A failure can leave out partly filled, so its contents count only when the result is true. The
// move number must be one to nine digits, and its value is not stored.
bool ParseSfen(std::string_view board, std::string_view side, std::string_view hands,
               std::string_view ply, SfenPosition& out, std::string& error)
{
    if (!ParseSfenBoard(board, out.board, error)) return false;
    if (side == "b")
        out.sideToMove = SENTE;
    else if (side == "w")
        out.sideToMove = GOTE;
    else
        return error = "side to move must be 'b' or 'w', not " + Quoted(side), false;
    if (!ParseSfenHands(hands, out.hands, error)) return false;
    if (ply.empty() || ply.size() > 9)
        return error = "move number must be a number, not " + Quoted(ply), false;
    for (char c : ply)
        if (!std::isdigit((unsigned char)c))
            return error = "move number must be a number, not " + Quoted(ply), false;
    return true;
}

std::string ToSfen(const Position& position)
{
    std::string s;
    for (int y = 0; y < BOARD_SIZE; ++y) {
        if (y > 0) s += '/';
        int empty = 0;
        for (int x = BOARD_SIZE - 1; x >= 0; --x) {
            const int code = position.BoardAt(x, y);
            if (code < 2) {
                ++empty;
                continue;
            }
            if (empty > 0) s += char('0' + empty);
            empty = 0;
            if (IsPromoted(code)) s += '+';
            // Only types up to OU have letters, so code 15 is written as '+' and then the letter
            // of code 3, in lower case for gote.
            const char letter = PieceLetter(TypeOf(Unpromoted(code)));
            s += OwnerOf(code) == SENTE ? letter : char(std::tolower((unsigned char)letter));
        }
        if (empty > 0) s += char('0' + empty);
    }
    s += position.SideToMove() == SENTE ? " b " : " w ";
    std::string hands;
    // Sente's pieces first, then gote's, each from the rook down as USI orders them.
    for (int side = SENTE; side <= GOTE; ++side)
        for (int type : {HI, KA, KI, GI, FU}) {
            const int n = position.HandCount(PieceCode(type, side));
            if (n <= 0) continue;
            if (n > 1) hands += std::to_string(n);
            const char letter = PieceLetter(type);
            hands += side == SENTE ? letter : char(std::tolower((unsigned char)letter));
        }
    s += hands.empty() ? "-" : hands;
    // SFEN numbers the move to come, so ply 0 is written as 1.
    s += ' ' + std::to_string(position.Ply() + 1);
    return s;
}

std::string FormatMove(Move move)
{
    // A pass, "no move" and unset all print alike, and ParseMove reads this text back as Unset.
    if (!move.NamesAMove()) return "0000";
    std::string s;
    if (move.IsDrop()) {
        const int type = move.DropType();
        s += PieceLetter(type);
        s += '*';
    } else {
        s += char('1' + move.fromX);
        s += char('a' + move.fromY);
    }
    s += char('1' + move.toX);
    s += char('a' + move.ToRank());
    if (move.Promotes()) s += '+';
    return s;
}

// Checks the form alone and leaves legality to IsLegal; out keeps its old value on failure. The
// text 5d5c gives BoardMove(4, 3, 4, 2), and S*3c gives a drop of type 2 at (2, 2).
bool ParseMove(std::string_view text, Move& out, std::string& error)
{
    const auto bad = [&](const std::string& why) {
        error = "malformed move " + Quoted(text) + ": " + why;
        return false;
    };
    const auto file = [](char c) { return c >= '1' && c <= '5' ? c - '1' : -1; };
    const auto rank = [](char c) { return c >= 'a' && c <= 'e' ? c - 'a' : -1; };
    if (text == "0000") {
        out = Move::Unset();
        return true;
    }
    // The length is tested before the characters are read by index.
    if (text.size() < 4 || text.size() > 5) return bad("expected a form like 5d5c, 5d5c+ or S*3c");
    const int toX = file(text[2]), toY = rank(text[3]);
    if (toX < 0 || toY < 0) return bad("destination must be a file 1-5 and a rank a-e");
    if (text[1] == '*') {
        if (text.size() != 4) return bad("a drop cannot promote");
        const int type = TypeOfLetter(text[0]);
        if (type == NO_PIECE || type == OU) return bad("a drop names one of P S B R G");
        out = Move::Drop(type, toX, toY);
        return true;
    }
    const int fromX = file(text[0]), fromY = rank(text[1]);
    if (fromX < 0 || fromY < 0) return bad("origin must be a file 1-5 and a rank a-e");
    if (text.size() == 5 && text[4] != '+') return bad("only '+' may follow the destination");
    out = Move::BoardMove(fromX, fromY, toX, toY, text.size() == 5);
    return true;
}

// game receives the starting position and then one position after each move, so three moves give
// four entries. It is assigned only at the end and stays as it was when anything fails.
bool ParseGame(const std::vector<std::string>& tokens, std::size_t start, bool drawKeys,
               std::vector<Position>& game, std::string& error)
{
    std::size_t i = start;
    Position position;
    if (i < tokens.size() && tokens[i] == "startpos") {
        position.SetStartPosition();
        if (drawKeys) DrawZobristKeys();
        ++i;
    } else if (i < tokens.size() && tokens[i] == "sfen") {
        if (i + 4 >= tokens.size())
            return error = "sfen needs four fields: board, side, hands and move number", false;
        SfenPosition sfen;
        if (!ParseSfen(tokens[i + 1], tokens[i + 2], tokens[i + 3], tokens[i + 4], sfen, error))
            return false;
        if (drawKeys) DrawZobristKeys();
        position.SetStartPosition();
        position.SetBoard(sfen.board, sfen.hands);
        position.SetSideToMove(sfen.sideToMove);
        i += 5;
    } else {
        return error = "position must start with 'startpos' or 'sfen'" +
                       (i < tokens.size() ? ", not " + Quoted(tokens[i]) : std::string()),
               false;
    }

    std::vector<Position> result{position};
    if (i < tokens.size()) {
        if (tokens[i] != "moves")
            return error = "expected 'moves' after the position, not " + Quoted(tokens[i]), false;
        // The condition steps over 'moves' itself before the first read, so the word with nothing
        // after it is accepted as an empty list.
        for (std::size_t n = 1; ++i < tokens.size(); ++n) {
            const std::string where = " (move " + std::to_string(n) + " of the list)";
            Move move;
            std::string why;
            if (!ParseMove(tokens[i], move, why)) return error = why + where, false;
            // MakeMove tests nothing itself, so legality has to be settled first. This also
            // refuses 0000, which parses as Unset.
            if (!position.IsLegal(move, 0))
                return error = "illegal move " + Quoted(tokens[i]) + where, false;
            position.MakeMove(move);
            result.push_back(position);
        }
    }
    game = std::move(result);
    return true;
}

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace((unsigned char)text[i])) ++i;
        const std::size_t begin = i;
        while (i < text.size() && !std::isspace((unsigned char)text[i])) ++i;
        // After trailing spaces begin equals the text's size, and the test keeps an empty word out
        // of the list. The words are copies and do not depend on text afterwards.
        if (i > begin) words.emplace_back(text.substr(begin, i - begin));
    }
    return words;
}
