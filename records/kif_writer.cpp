/*
 * Writes a GameRecord out as KIF text and puts text into files. KifText lays down the headers, the
 * diagram if the start was set up, the moves and the end word, replaying the game as it goes
 * because KifMove needs the position before each move. The layout matches what KifReader accepts.
 * WriteTextFile is independent of the format.
 */
#include "records/kif_writer.h"

#include <cstdio>
#include <fstream>

#include "records/kif_notation.h"
#include "records/record_text.h"

namespace {

// Each line of the comment needs its own '*', or the reader would take the rest for another kind
// of line: "a\r\nb" becomes "*a" and "*b". An empty comment still gives one "*" line.
void CommentLines(std::string& out, const std::string& comment)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t end = comment.find('\n', start);
        std::string line = comment.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += "*" + line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::string HandText(const SfenPosition& setUp, int side)
{
    std::u32string text;
    // The stronger pieces first, as diagrams list them.
    for (const int type : {HI, KA, KI, GI, FU}) {
        const int count = setUp.hands[PieceCode(type, side)];
        if (count <= 0) continue;
        if (!text.empty()) text += U'　';
        text += DiagramPiece(type);
        if (count > 1) text += RankNumeral(count);
    }
    return text.empty() ? "なし" : Utf8(text);
}

std::string Diagram(const SfenPosition& setUp)
{
    std::string out = "後手の持駒：" + HandText(setUp, GOTE) + "\n";
    out += "  ５ ４ ３ ２ １\n+---------------+\n";
    for (int y = 0; y < BOARD_SIZE; ++y) {
        std::u32string row = U"|";
        // File 5 is written first, the mirror of the reader's x = BOARD_SIZE - 1 - i.
        for (int x = BOARD_SIZE - 1; x >= 0; --x) {
            const int code = setUp.board[x][y];
            row += code && OwnerOf(code) == GOTE ? U'v' : U' ';
            row += DiagramPiece(IsPieceCode(code) ? TypeOf(code) : NO_PIECE);
        }
        row += U"|" + RankNumeral(y + 1);
        out += Utf8(row) + "\n";
    }
    out += "+---------------+\n先手の持駒：" + HandText(setUp, SENTE) + "\n";
    if (setUp.sideToMove == GOTE) out += "後手番\n";
    return out;
}

}  // namespace

// The position must be the one before the move, since the piece's name is read from its origin
// square. A null previous means the destination is written in full.
std::string KifMove(const Position& before, Move move, const Move* previous)
{
    std::u32string text;
    const int toY = move.ToRank();
    if (previous && previous->toX == move.toX && previous->ToRank() == toY)
        text = U"同　";
    else
        text = FileDigit(move.toX + 1) + RankNumeral(toY + 1);
    // Each drop is written with 打, so the reader need not search for what was meant.
    if (move.IsDrop()) return Utf8(text + MovePieceName(move.DropType()) + U"打");
    const int code = before.BoardAt(move.fromX, move.fromY);
    text += MovePieceName(TypeOf(code));
    // Declining to promote is spelled out only where MayPromote says there was a choice.
    if (move.Promotes())
        text += U"成";
    else if (MayPromote(code, move.fromY, toY))
        text += U"不成";
    char origin[32];
    std::snprintf(origin, sizeof origin, "(%d%d)", move.fromX + 1, move.fromY + 1);
    return Utf8(text) + origin;
}

namespace {

// KIF pads a move to a fixed width before its time; the width counts a kanji as two columns.
std::string Padded(const std::string& move, int columns)
{
    int width = 0;
    for (const char32_t c : CodePoints(move)) width += c < 0x80 ? 1 : 2;
    // "   1 ５四歩(55)" takes 5 + 6 + 4 = 15 columns, so a width of 19 adds four spaces. A longer
    // move still gets one space before its time.
    return move + std::string(std::max(1, columns - width), ' ');
}

std::string TimeText(int seconds, long long total)
{
    char text[64];
    // 75 seconds with a total of 3700 give "( 1:15/01:01:40)".
    std::snprintf(text, sizeof text, "(%2d:%02d/%02lld:%02lld:%02lld)", seconds / 60, seconds % 60,
                  total / 3600, total / 60 % 60, total % 60);
    return text;
}

}  // namespace

std::string KifText(const GameRecord& record)
{
    std::string out = "#KIF version=2.0 encoding=UTF-8\n";
    for (const auto& [key, value] : record.headers) out += key + "：" + value + "\n";
    out += "手合割：5五将棋\n";
    out += "先手：" + record.names[SENTE] + "\n";
    out += "後手：" + record.names[GOTE] + "\n";
    if (!record.standardStart) out += Diagram(record.setUp);
    out += "手数----指手---------消費時間--\n";
    for (const std::string& c : record.comments) CommentLines(out, c);
    Position position = StartOf(record);
    // One running total for each side, because the time after the slash is the mover's own.
    long long totals[2] = {0, 0};
    Move previous;
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const RecordMove& m = record.moves[i];
        const int mover = position.SideToMove();
        char number[32];
        std::snprintf(number, sizeof number, "%4zu ", i + 1);
        std::string line = number + KifMove(position, m.move, i == 0 ? nullptr : &previous);
        // A move without a time is written without brackets, so it reads back as -1, and it adds
        // nothing to the total.
        if (m.seconds >= 0) {
            totals[mover] += m.seconds;
            line = Padded(line, 19) + TimeText(m.seconds, totals[mover]);
        }
        out += line + "\n";
        for (const std::string& c : m.comments) CommentLines(out, c);
        // Played only after the line is written: the mover and the piece's name come from the
        // position before the move.
        position.MakeMove(m.move);
        previous = m.move;
    }
    if (!record.endWord.empty()) {
        char number[32];
        // The end word takes the number after the last move; the reader finds it only on a
        // numbered line.
        std::snprintf(number, sizeof number, "%4zu ", record.moves.size() + 1);
        out += number + record.endWord + "\n";
    }
    return out;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error)
{
    // The text goes to a neighbouring file first, so a failed write leaves the file at path as it
    // was.
    const std::string beside = path + ".part";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out errors of buffered writes before the stream is tested.
        out.flush();
        if (!out) {
            std::remove(beside.c_str());
            error = path + ": cannot be written";
            return false;
        }
    }
    // The block above has closed the stream, so the file is complete when it is renamed.
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        std::remove(beside.c_str());
        error = path + ": cannot be replaced";
        return false;
    }
    return true;
}
