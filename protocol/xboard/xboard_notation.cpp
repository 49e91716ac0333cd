/*
 * Translates moves, positions, scores and search iterations between the rules' own types and
 * XBoard's text. Both directions rest on one mirrored square mapping, in which FileOf and RankOf
 * must stay the exact inverse of Square. Positions travel through SFEN: ParseXboardFen rearranges
 * the fields and leaves the parsing to ParseSfen, while ToXboardFen rewrites what ToSfen gives. A
 * parser that finds malformed text returns false with the reason in error.
 */
#include "protocol/xboard/xboard_notation.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr long long XBOARD_MATE = 100000;

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The board's x runs against the file letters and its y against the rank digits: 'a' is x 4 and
// 'e' x 0, '1' is y 4 and '5' y 0. Any other character gives -1.
int FileOf(char c) { return c >= 'a' && c <= 'e' ? 4 - (c - 'a') : -1; }
int RankOf(char c) { return c >= '1' && c <= '5' ? 5 - (c - '0') : -1; }

std::string Square(int x, int y) { return {char('a' + (4 - x)), char('0' + (5 - y))}; }

bool AllDigits(std::string_view text)
{
    // At most nine digits, so that the number fits a 32-bit int.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit((unsigned char)c)) return false;
    return true;
}

}  // namespace

std::string FormatXboardMove(Move move)
{
    if (!move.NamesAMove()) return "@@@@";
    std::string s;
    if (move.IsDrop()) {
        const int type = move.DropType();
        s += (type >= FU && type <= KI) ? PieceLetter(type) : '?';
        s += '@';
    } else {
        s += Square(move.fromX, move.fromY);
    }
    s += Square(move.toX, move.ToRank());
    if (move.Promotes()) s += '+';
    return s;
}

bool ParseXboardMove(std::string_view text, Move& out, std::string& error)
{
    const auto bad = [&](const std::string& why) {
        error = "malformed move " + Quoted(text) + ": " + why;
        return false;
    };
    if (text.size() < 4 || text.size() > 5) return bad("expected a form like a2a3, a4a5+ or S@c3");
    // The destination stands at the same place in a drop and in a board move, so it is read once
    // for both: "S@c3" gives x 2, y 2.
    const int toX = FileOf(text[2]), toY = RankOf(text[3]);
    if (toX < 0 || toY < 0) return bad("destination must be a file a-e and a rank 1-5");
    if (text[1] == '@') {
        if (text.size() != 4) return bad("a drop cannot promote");
        const int type = TypeOfLetter(char(std::toupper((unsigned char)text[0])));
        if (type == NO_PIECE || type == OU) return bad("a drop names one of P S B R G");
        out = Move::Drop(type, toX, toY);
        return true;
    }
    const int fromX = FileOf(text[0]), fromY = RankOf(text[1]);
    if (fromX < 0 || fromY < 0) return bad("origin must be a file a-e and a rank 1-5");
    if (text.size() == 5 && text[4] != '+' && text[4] != '=')
        return bad("only '+' or '=' may follow the destination");
    out = Move::BoardMove(fromX, fromY, toX, toY, text.size() == 5 && text[4] == '+');
    return true;
}

bool ParseXboardFen(const std::vector<std::string>& words, std::size_t start, SfenPosition& out,
                    std::string& error)
{
    // The comma operator stores the reason in error, then returns false; the refusals below work
    // the same way.
    if (start >= words.size()) return error = "no FEN given", false;
    std::string board = words[start];
    std::string hands = "-";
    std::size_t next = start + 1;
    const std::size_t open = board.find('[');
    if (open != std::string::npos) {
        if (board.back() != ']' || board.find('[', open + 1) != std::string::npos)
            return error = "the holdings in " + Quoted(board) +
                           " must end the board field in one pair of brackets",
                   false;
        // The text between the brackets: "[PPs]" gives "PPs". An empty pair leaves hands at "-",
        // SFEN's sign for no pieces in hand.
        const std::string held = board.substr(open + 1, board.size() - open - 2);
        if (held.find(']') != std::string::npos)
            return error = "stray ']' in the holdings " + Quoted(held), false;
        if (!held.empty()) hands = held;
        board.resize(open);
    }
    if (next >= words.size()) return error = "the FEN has no side to move", false;
    const std::string& side = words[next++];
    if (side != "w" && side != "b")
        return error = "side to move must be 'w' or 'b', not " + Quoted(side), false;
    // Castling, en passant and the move counters of chess FENs mean nothing here; the last field
    // is the move number when it is one.
    std::string number = "1";
    if (words.size() - next > 4) return error = "too many fields after the side to move", false;
    // The test on next keeps the side field from being taken for the number when nothing follows
    // it. A last field that is no number leaves the move number at 1.
    if (next < words.size() && AllDigits(words.back())) number = words.back();
    // SFEN and this FEN share the board's order and letters; only the sides' letters differ.
    return ParseSfen(board, side == "w" ? "b" : "w", hands, number, out, error);
}

std::string ToXboardFen(const Position& position)
{
    const std::vector<std::string> sfen = SplitWords(ToSfen(position));  // board side hands number
    // SFEN counts repeated pieces ("2P"); the brackets list each piece ("PP").
    std::string hands;
    std::size_t count = 0;
    // "2Pb" becomes "PPb": the 2 waits in count until the P, and the reset afterwards lets b,
    // which has no count, be written once. Digits accumulate, so "10" counts as ten.
    for (char c : sfen[2]) {
        if (c == '-') break;
        if (std::isdigit((unsigned char)c)) {
            count = count * 10 + std::size_t(c - '0');
            continue;
        }
        hands.append(count > 0 ? count : 1, c);
        count = 0;
    }
    // The fixed 0 fills a field that ParseXboardFen skips; the move number stays last, where it
    // looks for it.
    return sfen[0] + "[" + (hands.empty() ? "-" : hands) + "] " + (sfen[1] == "b" ? "w" : "b") +
           " 0 " + sfen[3];
}

long long XboardScore(const SearchScore& score)
{
    if (score.kind == SearchScore::Kind::CENTIPAWNS) return score.centipawns;
    // The search counts the plies to the mating move; XBoard counts moves.
    const long long moves = (score.matePlies.value_or(0) + 1) / 2;
    return score.kind == SearchScore::Kind::MATE_WON ? XBOARD_MATE + moves : -XBOARD_MATE - moves;
}

std::string XboardThinkingLine(const SearchIteration& iteration)
{
    using std::to_string;
    std::string pv;
    for (const Move& move : iteration.pv) pv += (pv.empty() ? "" : " ") + FormatXboardMove(move);
    const char* bound = iteration.bound == ScoreBound::LOWER   ? "!"
                        : iteration.bound == ScoreBound::UPPER ? "?"
                                                               : "";
    // The 0 stands in for a missing score; CXboardRelay::OnIteration drops such iterations before
    // they get here.
    const long long score = iteration.score ? XboardScore(*iteration.score) : 0;
    return to_string(iteration.depth) + " " + to_string(score) + " " +
           to_string(iteration.milliseconds / 10) + " " + to_string(iteration.nodes) + " " +
           to_string(iteration.selDepth) + " " +
           to_string(NodesPerSecond(iteration.nodes, iteration.milliseconds)) + "\t" + pv + bound;
}
