#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The computer player's commands of hadrik-cli; each returns the exit status.
int ThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int BenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PonderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
