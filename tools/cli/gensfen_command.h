#pragma once

#include <ostream>
#include <string>
#include <vector>

// hadrik-cli gensfen: reads the command line, plays the games, writes the records to the file
// and a summary line to out.
int GensfenCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
