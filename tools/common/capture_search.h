#pragma once

#include <algorithm>
#include <vector>

// The capture search the tools share, to judge a position once its captures have settled: only
// captures are searched, to at most depth plies, and the side to move may always stop capturing
// (stand pat) and take the static value instead. The value is from the side to move, exact
// within (alpha, beta). A board offers:
//   using Move = ...;                        its move
//   int StandPat()                           the static value, from the side to move
//   void ForEachCapture(visit)               visit(move) for each capture to try, in order, until
//                                            visit returns false
//   void Make(Move), void Unmake()
// When line is given it receives the captures the search expects, best first; empty when
// standing pat is best.
template <class Board>
int CaptureSearch(Board& board, int alpha, int beta, int depth,
                  std::vector<typename Board::Move>* line = nullptr)
{
    using BoardMove = typename Board::Move;
    if (line) line->clear();
    const int standPat = board.StandPat();
    if (depth == 0 || standPat >= beta) return standPat;
    alpha = std::max(alpha, standPat);
    std::vector<BoardMove> rest;
    board.ForEachCapture([&](const BoardMove& move) {
        board.Make(move);
        const int value = -CaptureSearch(board, -beta, -alpha, depth - 1, line ? &rest : nullptr);
        board.Unmake();
        if (value <= alpha) return true;
        alpha = value;
        if (line) {
            line->assign(1, move);
            line->insert(line->end(), rest.begin(), rest.end());
        }
        return value < beta;
    });
    return alpha;
}
