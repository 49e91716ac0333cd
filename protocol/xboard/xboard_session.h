#pragma once

#include <cstdio>
#include <string>

#include "protocol/protocol_output.h"

// Runs the XBoard side until "quit" or the end of the input: a reader thread takes the command
// lines from input while this thread hands them to the protocol reader one at a time, and also
// wakes when the engine has moved, so that it ponders at once rather than at the next command.
// firstLine is the command that chose the protocol ("xboard"). Returns the exit status.
int RunXboardSession(ProtocolOutput& output, std::FILE* input, const std::string& firstLine);
