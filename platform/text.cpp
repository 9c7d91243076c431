#include "platform/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

int ParseInt(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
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
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  float value = 0.0f;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // Only plain decimal numbers: no "inf" or "nan" from a data file.
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' || *first == '-'))
    return 0.0f;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return 0.0f;
  if (ec != std::errc() || ptr == first || !std::isfinite(value)) return 0.0f;
  return value;
}

std::string IntToText(long long value) { return std::to_string(value); }
