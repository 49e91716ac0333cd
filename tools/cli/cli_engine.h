#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The computer player's commands of hadrik-cli; each returns the exit status.
int ThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int BenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// How long "ponder" ponders before the reply is played, without --seconds or --until-done.
constexpr int DEFAULT_PONDER_SECONDS = 1;
int PonderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
