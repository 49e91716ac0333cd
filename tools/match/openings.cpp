#include "tools/match/openings.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "rules/notation.h"
#include "rules/score_tables.h"
#include "tools/match/referee.h"

namespace {

constexpr int KING_TAKEN = 1 << 30;
constexpr int CAPTURE_DEPTH = 6;

// Captures only, the side to move free to stop capturing: the score from its side.
int CaptureSearch(Position& position, int depth, int alpha, int beta)
{
    const int standPat = position.SideSign() * position.Score();
    if (depth == 0 || standPat >= beta) return std::max(alpha, standPat);
    alpha = std::max(alpha, standPat);
    const int enemyKing = PieceCode(OU, position.SideToMove() ^ 1);
    Move move;
    MoveCursor cursor;
    while (position.NextMove(move, cursor, CAPTURES_ONLY)) {
        if (position.BoardAt(move.toX, move.ToRank()) == enemyKing) return KING_TAKEN;
        position.MakeMove(move);
        const int score = -CaptureSearch(position, depth - 1, -beta, -alpha);
        position.UnmakeMove();
        if (score >= beta) return score;
        alpha = std::max(alpha, score);
    }
    return alpha;
}

std::vector<std::string> LegalMoves(const Position& position)
{
    Position p = position;
    std::vector<std::string> moves;
    Move move, checked;
    MoveCursor cursor;
    while (p.NextMove(move, cursor, 0)) {
        const std::string text = FormatMove(move);
        if (CheckMove(text, position, checked).empty()) moves.push_back(text);
    }
    return moves;
}

}  // namespace

bool IsBalanced(const Position& position)
{
    Position p = position;
    if (p.IsMated()) return false;
    const int limit = scoreTables.handValue[FU];
    const int score = CaptureSearch(p, CAPTURE_DEPTH, -KING_TAKEN, KING_TAKEN);
    return score >= -limit && score <= limit;
}

std::vector<Opening> RandomOpenings(std::uint64_t seed, int plies, int count,
                                    const std::function<void(int found)>& progress)
{
    std::mt19937_64 random(seed);
    std::vector<Opening> openings;
    std::set<std::uint64_t>
        seen;  // the final positions' hashes: no two openings reach the same one
    for (int missed = 0; int(openings.size()) < count && missed < OPENING_TRIES_IN_A_ROW;) {
        Position position;
        position.SetStartPosition();
        Opening opening;
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<std::string> moves = LegalMoves(position);
            if (moves.empty()) break;
            const std::string& text = moves[random() % moves.size()];
            Move move;
            CheckMove(text, position, move);
            position.MakeMove(move);
            opening.push_back(text);
        }
        if (int(opening.size()) == plies && IsBalanced(position) &&
            seen.insert(position.Hash()).second) {
            openings.push_back(opening);
            missed = 0;
            if (progress && openings.size() % 100 == 0) progress(int(openings.size()));
        } else {
            ++missed;
        }
    }
    return openings;
}

bool ReadOpenings(std::istream& in, std::vector<Opening>& out, std::string& error)
{
    std::vector<Opening> read;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words.size() >= 2 && words[0] == "startpos" && words[1] == "moves")
            words.erase(words.begin(), words.begin() + 2);
        Position position;
        std::string why;
        if (!PlayMoves(words, position, why))
            return error = "opening line " + std::to_string(number) + ": " + why, false;
        read.push_back(words);
    }
    if (read.empty()) return error = "no opening lines", false;
    out = std::move(read);
    return true;
}
