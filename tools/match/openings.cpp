#include "tools/match/openings.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include "rules/notation.h"
#include "rules/score_tables.h"
#include "tools/common/bounded_line.h"
#include "tools/common/capture_search.h"
#include "tools/match/referee.h"

namespace {

constexpr int KING_TAKEN = 1 << 30;
constexpr int CAPTURE_DEPTH = 6;

// The rules core's board as the capture search sees it: the score of material and placement,
// every capture the rules generate. The score does not count the kings, so a side whose king has
// been taken stands at -KING_TAKEN, and its line ends there.
struct ClassicCaptures {
    using Move = ::Move;
    // A reference, changed in place by Make and Unmake, so IsBalanced hands over a copy of its
    // own.
    Position& position;

    int StandPat() const
    {
        return position.Winner() != 0 ? -KING_TAKEN : position.SideSign() * position.Score();
    }
    template <class Visit>
    void ForEachCapture(Visit visit)
    {
        if (position.Winner() != 0) return;
        Move move;
        MoveCursor cursor;
        // Ends when the moves run out or visit returns false, so the visitor can cut the list
        // short.
        while (position.NextMove(move, cursor, CAPTURES_ONLY) && visit(move)) {}
    }
    void Make(Move move) { position.MakeMove(move); }
    void Unmake() { position.UnmakeMove(); }
};

// Each generated move must also pass CheckMove, where an empty answer means no objection. The
// cursor runs on a copy, while the check uses the untouched position.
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

// A random line and where it ends; fit once it reaches a new position that the capture search
// finds balanced, judged once the judges find that position balanced too.
struct Candidate {
    Opening opening;
    Position position;
    bool fit = false;
    bool judged = false;
};

Candidate DrawLine(std::mt19937_64& random, int plies)
{
    Candidate line;
    line.position.SetStartPosition();
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<std::string> moves = LegalMoves(line.position);
        if (moves.empty()) break;
        const std::string& text = moves[random() % moves.size()];
        Move move;
        CheckMove(text, line.position, move);
        line.position.MakeMove(move);
        line.opening.push_back(text);
    }
    return line;
}

// Judges the fit lines of the batch, each judge on a thread of its own taking the next line not
// yet taken; one judge judges on the calling thread.
void JudgeAll(std::vector<Candidate>& batch, const std::vector<OpeningJudge>& judges)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&](const OpeningJudge& judge) {
        for (std::size_t i; (i = next.fetch_add(1)) < batch.size();)
            if (batch[i].fit) batch[i].judged = judge(batch[i].position);
    };
    if (judges.size() == 1) {
        work(judges[0]);
        return;
    }
    std::vector<std::thread> threads;
    for (const OpeningJudge& judge : judges) threads.emplace_back(work, std::cref(judge));
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

bool IsBalanced(const Position& position)
{
    Position p = position;
    if (p.IsMated()) return false;
    const int limit = scoreTables.handValue[FU];
    ClassicCaptures board{p};
    const int score = CaptureSearch(board, -KING_TAKEN, KING_TAKEN, CAPTURE_DEPTH);
    return score >= -limit && score <= limit;
}

std::vector<Opening> RandomOpenings(std::uint64_t seed, int plies, int count,
                                    const std::function<void(int found)>& progress,
                                    const OpeningJudge& judge)
{
    return RandomOpenings(seed, plies, count, progress,
                          judge ? std::vector<OpeningJudge>{judge} : std::vector<OpeningJudge>{});
}

std::vector<Opening> RandomOpenings(std::uint64_t seed, int plies, int count,
                                    const std::function<void(int found)>& progress,
                                    const std::vector<OpeningJudge>& judges)
{
    std::mt19937_64 random(seed);
    std::vector<Opening> openings;
    // The final positions' hashes, taken or not: no two openings reach the same one, and none is
    // judged twice.
    std::set<std::uint64_t> seen;
    const int workers = int(judges.size());
    // The lines are drawn a batch at a time, the batch's fit ones judged at once, and then taken
    // in the order drawn until enough are found or too many in a row were not: just as one line
    // at a time would. A batch's judgements past that point are left unused.
    const int batchFit = std::max(1, 4 * workers);
    std::vector<Candidate> batch;
    for (int missed = 0; int(openings.size()) < count && missed < OPENING_TRIES_IN_A_ROW;) {
        batch.clear();
        for (int fit = 0; fit < batchFit && int(batch.size()) < OPENING_TRIES_IN_A_ROW;) {
            batch.push_back(DrawLine(random, plies));
            Candidate& line = batch.back();
            line.fit = int(line.opening.size()) == plies &&
                       seen.insert(line.position.Hash()).second && IsBalanced(line.position);
            fit += line.fit;
        }
        JudgeAll(batch, judges);
        for (const Candidate& line : batch) {
            if (int(openings.size()) >= count || missed >= OPENING_TRIES_IN_A_ROW) break;
            if (line.fit && (workers == 0 || line.judged)) {
                openings.push_back(line.opening);
                missed = 0;
                if (progress && openings.size() % 100 == 0) progress(int(openings.size()));
            } else {
                ++missed;
            }
        }
    }
    return openings;
}

namespace {

// Why an opening line cannot start a game, or empty: a move that is not legal, a position that
// stands there for the fourth time (the repetition rule has already ended the game), a side to
// move that is mated at its end, or more moves than the move cap.
std::string OpeningFault(const Opening& moves, int maxPlies)
{
    if (maxPlies > 0 && int(moves.size()) > maxPlies)
        return std::to_string(moves.size()) + " moves, more than the move cap of " +
               std::to_string(maxPlies) + " plies";
    Position position;
    position.SetStartPosition();
    std::vector<PlyState> states = {{position.Hash(), position.SideToMove(), InCheck(position)}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        Move move;
        const std::string why = CheckMove(moves[i], position, move);
        if (!why.empty()) return "move " + std::to_string(i + 1) + " '" + moves[i] + "': " + why;
        position.MakeMove(move);
        states.push_back({position.Hash(), position.SideToMove(), InCheck(position)});
        if (FourfoldRepetition(states).loser >= 0)
            return "move " + std::to_string(i + 1) + " '" + moves[i] +
                   "' brings a position back the fourth time, which ends the game";
    }
    if (position.IsMated())
        return std::string(position.SideToMove() == SENTE ? "sente" : "gote") +
               " is mated at its end";
    return std::string();
}

}  // namespace

bool ReadOpenings(std::istream& in, int maxPlies, std::vector<Opening>& out, std::string& error)
{
    std::vector<Opening> read;
    std::string line;
    for (int number = 1;; ++number) {
        const LineRead got = ReadBoundedLine(in, line, MAX_OPENING_LINE_BYTES);
        if (got == LineRead::END) break;
        const std::string where = "opening line " + std::to_string(number) + ": ";
        if (got == LineRead::TOO_LONG)
            return error =
                       where + "longer than " + std::to_string(MAX_OPENING_LINE_BYTES) + " bytes",
                   false;
        std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (words.size() >= 2 && words[0] == "startpos" && words[1] == "moves")
            words.erase(words.begin(), words.begin() + 2);
        if (const std::string why = OpeningFault(words, maxPlies); !why.empty())
            return error = where + why, false;
        if (read.size() == MAX_OPENINGS)
            return error = where + "more than " + std::to_string(MAX_OPENINGS) + " openings", false;
        read.push_back(words);
    }
    if (read.empty()) return error = "no opening lines", false;
    out = std::move(read);
    return true;
}
