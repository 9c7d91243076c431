#include "platform/text.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// The index of the first character after the leading blanks, TABs and line breaks.
std::size_t SkipBlanks(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  return i;
}
}  // namespace

int ParseInt(const std::string& text) {
  std::size_t i = SkipBlanks(text);
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < n && text[i] == '%') {
    base = 2;
    ++i;
  }
  uint32_t value = 0;  // unsigned arithmetic wraps instead of overflowing
  for (; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

float ParseFloat(const std::string& text) {
  std::size_t i = SkipBlanks(text);
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Digits or the point must follow: no second sign, and no "inf" or "nan".
  if (i == n || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) return 0.0f;
  // Read as a double, then rounded once to float.
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + n, value, std::chars_format::general);
  if (error != std::errc() || end == text.data() + i || !(std::fabs(value) <= FLT_MAX)) return 0.0f;
  const float result = static_cast<float>(value);
  return negative ? -result : result;
}

std::string IntToText(long long value) { return std::to_string(value); }
