#pragma once

#include <string_view>

// The one reader of numbers written by people: command-line values and protocol option values.
// The whole text must be the number: no spaces around it, no '+', nothing after it, and it must
// lie within low..high, so that "5 ", "0x10" or a value past the range is refused, not cut short
// or wrapped. value is left as it was when the text is refused.

// A whole number in decimal, with an optional leading '-'; hex as well ("0x6F", after 0x or 0X
// only, never negative) when hexAllowed is set.
bool ParseWholeNumber(std::string_view text, long long low, long long high, long long& value,
                      bool hexAllowed = false);

// A decimal number such as "0.5", "-3" or "1e3"; never infinite or NaN.
bool ParseDecimalNumber(std::string_view text, double low, double high, double& value);

// Seconds as a decimal number within 0..high, as ParseDecimalNumber reads them ("2.5", "1e3").
bool ParseSeconds(std::string_view text, double high, double& seconds);

// Seconds as a clock's setting is written ("30", "0.5"), within 0..highSeconds, in whole
// milliseconds (rounded).
bool ParseMilliseconds(std::string_view text, double highSeconds, long long& ms);

// A clock reading in whole milliseconds as a GUI sends it: an optional sign ('+' as well), then
// up to 18 digits. A reading below zero (a clock that has run out) is 0 and one past most is most.
bool ParseClockMilliseconds(std::string_view text, long long most, long long& ms);
