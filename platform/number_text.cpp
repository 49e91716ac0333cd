/*
 * Reads numbers with std::from_chars, which ignores the locale, and assigns the caller's variable
 * only after every check has passed. ParseSeconds and ParseMilliseconds rest on
 * ParseDecimalNumber, ParseClockMilliseconds on ParseWholeNumber, and so share their refusals.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

bool ParseWholeNumber(std::string_view text, long long low, long long high, long long& value,
                      bool hexAllowed)
{
    int base = 10;
    // A bare "0x" is left to the decimal reading, which stops at the x and refuses it.
    if (hexAllowed && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
        if (text[0] == '-') return false;  // from_chars would take "0x-1"
    }
    if (text.empty()) return false;
    long long v = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // from_chars is content with a valid prefix: "12a" gives 12 with end at the a, so end must be
    // compared too.
    if (fault != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ParseDecimalNumber(std::string_view text, double low, double high, double& value)
{
    if (text.empty()) return false;
    double v = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "inf" and "nan", and NaN would slip through both range comparisons, which
    // are false for it.
    if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < low ||
        v > high)
        return false;
    value = v;
    return true;
}

bool ParseSeconds(std::string_view text, double high, double& seconds)
{
    return ParseDecimalNumber(text, 0, high, seconds);
}

bool ParseMilliseconds(std::string_view text, double highSeconds, long long& ms)
{
    double seconds = 0;
    if (!ParseSeconds(text, highSeconds, seconds)) return false;
    ms = std::llround(seconds * 1000);
    return true;
}

bool ParseClockMilliseconds(std::string_view text, long long most, long long& ms)
{
    constexpr long long DIGITS_18 = 999999999999999999;
    if (!text.empty() && text[0] == '+') {  // a sign either way, as some GUIs write it
        // from_chars takes no '+', so it is removed here; without the next check "+-5" would then
        // pass as -5.
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    long long value = 0;
    if (!ParseWholeNumber(text, -DIGITS_18, DIGITS_18, value)) return false;
    ms = std::clamp(value, 0LL, most);
    return true;
}
