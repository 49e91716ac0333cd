#pragma once

#include <string>
#include <vector>

#include "engine/players/go_command.h"

// words[0] is "go". Fails with a one-line error naming the word at fault; out is then unchanged.
bool ParseGo(const std::vector<std::string>& words, GoCommand& out, std::string& error);
