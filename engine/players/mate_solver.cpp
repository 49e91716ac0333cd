/*
 * Runs one mate search at a time on its own thread and turns its result into a listener report. Go
 * and Stop meet the thread only through the stop flag and the join, so the game, start time and
 * deadline need no lock.
 */
#include "engine/players/mate_solver.h"

#include "engine/strong/strong_bot.h"

MateSolver::MateSolver(CSearchListener& reportListener) : listener(reportListener) {}

MateSolver::~MateSolver() { Stop(); }

void MateSolver::Go(std::vector<Position> newGame, std::int64_t timeMs)
{
    // Joining first matters twice: the old thread may still read the fields written below, and
    // assigning to a std::thread that is still joinable terminates the program.
    Stop();
    game = std::move(newGame);
    start = Clock::now();
    deadlineNs = timeMs > 0 ? strong::MateSearcher::NowNs() + timeMs * 1000000 : 0;
    searcher.stop.store(false, std::memory_order_relaxed);
    searching = std::thread([this] { Run(); });
}

void MateSolver::Stop()
{
    // A search that finished by itself stays joinable until it is joined here.
    if (!searching.joinable()) return;
    searcher.stop.store(true, std::memory_order_relaxed);
    searching.join();
}

// On the searching thread.
void MateSolver::Run()
{
    strong::SPosition board;
    if (!strong::SetFromGame(board, game)) {
        // A position without a king: nothing to mate.
        listener.OnMateAnswer({MateAnswer::Outcome::NO_MATE, {}});
        return;
    }
    searcher.onDepth = [this](int moves, std::int64_t nodes) {
        SearchIteration iteration;
        // The mating side makes the first and last move, so a mate in 3 moves takes 2 * 3 - 1 = 5
        // plies.
        iteration.depth = iteration.selDepth = 2 * moves - 1;  // in plies
        iteration.milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        iteration.nodes = nodes;
        listener.OnIteration(iteration);
    };
    const strong::MateResult result = searcher.Search(board, strong::MAX_MATE_MOVES, 0, deadlineNs);
    MateAnswer answer;
    switch (result.outcome) {
    case strong::MateResult::Outcome::MATE:
        answer.outcome = MateAnswer::Outcome::MATE;
        for (strong::SMove m : result.line) answer.line.push_back(strong::ToRulesMove(m));
        break;
    case strong::MateResult::Outcome::NO_MATE: answer.outcome = MateAnswer::Outcome::NO_MATE; break;
    case strong::MateResult::Outcome::UNKNOWN: answer.outcome = MateAnswer::Outcome::TIMEOUT; break;
    }
    listener.OnMateAnswer(answer);
}
