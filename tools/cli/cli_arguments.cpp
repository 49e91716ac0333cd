/*
 * Sorts the words of a command line into options and position words in one pass, and gives refused
 * input its common message form and exit status.
 */
#include "tools/cli/cli_arguments.h"

#include <algorithm>
#include <ostream>

#include "rules/notation.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

bool SplitArguments(const std::vector<std::string>& args,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, CliArguments& out,
                    std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only a double dash marks an option. A value is taken as it stands, even if it starts
        // with "--", and a repeated option keeps its last value. On failure, out keeps what was
        // read so far.
        if (a.rfind("--", 0) == 0) {
            if (Contains(valueOptions, a)) {
                if (i + 1 >= args.size()) return error = "option " + a + " needs a value", false;
                out.options[a] = args[++i];
            } else if (Contains(flagOptions, a)) {
                out.options[a] = "";
            } else {
                return error = "unknown option " + a, false;
            }
            continue;
        }
        for (std::string& word : SplitWords(a)) out.position.push_back(std::move(word));
    }
    return true;
}

int ReportBadInput(std::ostream& err, const std::string& message)
{
    err << "hadrik-cli: " << message << '\n';
    return BAD_INPUT;
}
