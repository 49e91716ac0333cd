/*
 * Hands the words after the program name to RunCli.
 */
#include <iostream>

#include "tools/cli/cli.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
