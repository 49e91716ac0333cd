#include "tools/cli/cli_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty() || text.size() > 18) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);  // base 0 accepts 0x.. as well
    if (*end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

bool ParseSeconds(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0 || v > 1e7) return false;
    value = v;
    return true;
}

int ReportBadInput(std::ostream& err, const std::string& message)
{
    err << "hadrik-cli: " << message << '\n';
    return BAD_INPUT;
}
