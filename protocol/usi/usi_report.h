#pragma once

#include <string>
#include <vector>

#include "engine/players/search_report.h"
#include "protocol/protocol_output.h"

// The players' reports in USI's words.

// Moves in USI notation, separated by spaces.
std::string MoveList(const std::vector<Move>& moves);

// "cp N", "mate N" (plies to the mating move, negative when the side to move is mated), or
// "mate +" / "mate -" without a distance.
std::string UsiScoreText(const SearchScore& score);
// "info depth D seldepth S time MS nodes N nps X [multipv K] [score S [lowerbound|upperbound]]
// [currmove M] [pv M...]".
std::string UsiInfoLine(const SearchIteration& iteration);
// "info time MS nodes N nps X", the whole search's.
std::string UsiTotalsLine(const SearchTotals& totals);
// "bestmove M [ponder R]" or "bestmove resign".
std::string UsiBestMoveLine(const BestMove& answer);
// "checkmate M...", "checkmate nomate" or "checkmate timeout".
std::string UsiCheckmateLine(const MateAnswer& answer);

// Writes the players' reports to the USI stream: notes as "info string" lines, the totals (when
// the player gives them) just before the bestmove. Used from any thread.
class CUsiReport : public CSearchListener {
public:
    explicit CUsiReport(ProtocolOutput& usiOutput) : output(usiOutput) {}

    void OnIteration(const SearchIteration& iteration) override;
    void OnBestMove(const BestMove& answer) override;
    void OnMateAnswer(const MateAnswer& answer) override;
    void OnNote(std::string_view text) override;

private:
    ProtocolOutput& output;
};
