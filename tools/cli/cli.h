#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command-line tool: examines positions with the rules core and the computer player.
// Returns the process exit status: 0 on success, 2 on bad input (one line on err names it).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
