// Number conversions used by every reader of the game's files.
#pragma once

#include <string>

// Lenient text to Int: leading blanks, one optional sign, then decimal digits, or "$" and
// hexadecimal digits, or "%" and binary digits; stops at the first other character; no digits
// gives 0. Overflow wraps around (32-bit two's complement) instead of being undefined.
int ParseInt(const std::string& text);
// Text to Float by the standard decimal conversion, independent of the locale; 0.0 when the
// text does not start with a number.
float ParseFloat(const std::string& text);
// Int to decimal text.
std::string IntToText(long long value);
