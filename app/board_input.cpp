#include "app/board_cells.h"
#include "app/board_edit.h"
#include "app/game_controller.h"

// Board input: two left-button clicks make a move (the first selects where the piece comes
// from, a square or a hand slot; the second names the destination square), with the promotion
// question when both forms are legal. While editing, a click edits the position instead.

void CGameController::OnBoardClick(int cell)
{
    if (cell < 0 || cell >= CELL_COUNT) {
        selectedCell = NO_CELL;
        Repaint();
        return;
    }
    if (mode == MODE_EDITING)
        EditClick(cell);
    else if (mode == MODE_PLAYING && !IsGameOver())  // an ended game takes no click at all
        SelectOrPlayMove(cell);
    Repaint();
}

void CGameController::SelectOrPlayMove(int cell)
{
    if (selectedCell < 0) {
        selectedCell = cell;  // any cell may be selected, even an empty one
        return;
    }
    if (IsSquareCell(cell)) {  // a second click on a hand slot never selects it
        Move move = MoveBetween(selectedCell, cell);
        if (ChoosePromotion(move) && position.IsLegal(move, 0)) {
            if (IsPaused()) gameClock.RestartTurn(clock());  // the pause is charged to nobody
            PlayMove(move);
        }
    }
    selectedCell = NO_CELL;
}

// The move from the selected cell to a square, without promotion. A hand slot gives only the
// type: a click on the opponent's slot drops one's own piece of that type.
Move CGameController::MoveBetween(int fromCell, int toCell) const
{
    if (IsHandCell(fromCell))
        return Move::Drop(HandCellType(fromCell), CellFile(toCell), CellRank(toCell));
    return Move::BoardMove(CellFile(fromCell), CellRank(fromCell), CellFile(toCell),
                           CellRank(toCell));
}

// Sets the promotion bit: asked when both forms are legal, forced when only the promotion is
// (a pawn reaching the last rank). False when the user abandons the move.
bool CGameController::ChoosePromotion(Move& move)
{
    const bool plain = position.IsLegal(move, 0);
    const bool promoted = position.IsLegal(move.WithPromotion(), 0);
    if (plain && promoted) {
        modalDialogOpen = true;
        const int answer = AskPromotion(position.BoardAt(move.fromX, move.fromY),
                                        SquareCell(move.toX, move.ToRank()));
        modalDialogOpen = false;
        if (answer == 2) move = move.WithPromotion();
        return answer == 1 || answer == 2;
    }
    if (promoted) move = move.WithPromotion();
    return true;
}

namespace {

// The same pieces, hands, side to move and ply; the hashes may come from different key sets.
bool SamePlace(const Position& a, const Position& b)
{
    BoardCodes boardA, boardB;
    HandCounts handsA, handsB;
    a.GetBoard(boardA, handsA);
    b.GetBoard(boardB, handsB);
    return boardA == boardB && handsA == handsB && a.SideToMove() == b.SideToMove() &&
           a.Ply() == b.Ply();
}

}  // namespace

void CGameController::EditClick(int cell)
{
    BoardCodes board;
    HandCounts hands;
    position.GetBoard(board, hands);
    // Every edit click leaves sente to move with ply 0 and an empty history.
    position.SetStartPosition();
    ApplyEditClick(board, hands, cell, PaletteCode());
    position.SetBoard(board, hands);
}

// A selection never lives across an edit, and the clocks stand while the board is edited: the
// turn of the edited position starts when the edit ends.
void CGameController::OnBoardEdit()
{
    selectedCell = NO_CELL;
    if (mode == MODE_EDITING) {
        ShowPalette(false);
        EndEdit();
    } else {
        ShowPalette(true);
        mode = MODE_EDITING;
        halt = HALT_NONE;  // the edited position is played on, whatever came before
        pauseRequested = false;
    }
    Repaint();
}

// The palette closed by the user ends the edit. Only an edit: a palette left on screen over a
// new game in which the computer thinks must not reopen the board to clicks.
void CGameController::OnPaletteClosed()
{
    if (mode == MODE_EDITING) {
        selectedCell = NO_CELL;
        EndEdit();
    }
    Repaint();
}

// The edited position is played on by the usual rules: a human to move clicks, and the computer
// to move starts thinking at once (a computer-against-computer game goes on as after a take-back
// from a pause). The computer's search reads the game's list of positions, so the edited position
// joins that list when the computer moves from it.
void CGameController::EndEdit()
{
    mode = MODE_PLAYING;
    gameClock.RestartTurn(clock());
    if (!IsComputerSide(position.SideToMove())) return;
    if (gameHistory.empty() || !SamePlace(gameHistory.back(), position))
        gameHistory.push_back(position);
    mode = MODE_THINKING;
    StartThinking();
}

void CGameController::OnBoardCopy()
{
    const std::string text = BoardCopyText(position);
    CopyToClipboard(text);
    ShowMessage(text);
}
