/*
 * Builds the failure messages of the readers and grows a game move by move. The builder keeps two
 * things in step, the record's list of moves and a position that has played the same moves, so
 * each new move is judged against the board it meets. Start comes before the first Add, since it
 * sets that position.
 */
#include "records/reader_support.h"

ReadResult Refused(const std::string& fileName, std::size_t line, const std::string& why)
{
    return {ReadOutcome::REFUSED, fileName + ":" + std::to_string(line) + ": " + why};
}

ReadResult Cut(const std::string& fileName, std::size_t line, std::size_t moveNumber,
               const std::string& moveText, const std::string& why)
{
    return {ReadOutcome::CUT, fileName + ":" + std::to_string(line) + ": move " +
                                  std::to_string(moveNumber) + " (" + moveText + "): " + why};
}

void RecordBuilder::Start(const SfenPosition* setUp)
{
    record.standardStart = setUp == nullptr;
    if (setUp) record.setUp = *setUp;
    // A set-up equal to the game's own start is that start.
    if (setUp && setUp->board == StartBoard() && setUp->sideToMove == SENTE) {
        bool emptyHands = true;
        for (const int count : setUp->hands) emptyHands = emptyHands && count == 0;
        if (emptyHands) {
            record.standardStart = true;
            record.setUp = {};
        }
    }
    // Comes last because it builds the position from the fields settled above.
    now = StartOf(record);
}

std::string RecordBuilder::Add(Move move)
{
    const std::string why = MoveRefusal(now, move);
    if (!why.empty()) return why;
    now.MakeMove(move);
    record.moves.push_back({move, -1, {}});
    return {};
}

bool RecordBuilder::TakeBack(int plies)
{
    // All or nothing. A negative count becomes a huge unsigned one and is refused too.
    if (record.moves.size() < std::size_t(plies)) return false;
    for (int i = 0; i < plies; ++i) {
        record.moves.pop_back();
        now.UnmakeMove();
    }
    return true;
}

void RecordBuilder::Comment(const std::string& text)
{
    (record.moves.empty() ? record.comments : record.moves.back().comments).push_back(text);
}
