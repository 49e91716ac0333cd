#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/number_text.h"

// A command line split into the position description (every plain word, re-split at spaces so
// that a quoted "startpos moves 5d5c" works as well) and its --options.
struct CliArguments {
    std::vector<std::string> position;
    std::map<std::string, std::string> options;  // "--divide" maps to ""
};

// valueOptions names the options that take a value; any other option must be one of flagOptions.
bool SplitArguments(const std::vector<std::string>& args,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, CliArguments& out,
                    std::string& error);

// The longest time a command line may give, in seconds (ParseSeconds reads them).
constexpr double MAX_SECONDS = 1e7;

// The exit status of a refused command line.
constexpr int BAD_INPUT = 2;

// Writes the one line that names what is wrong and answers BAD_INPUT.
int ReportBadInput(std::ostream& err, const std::string& message);
