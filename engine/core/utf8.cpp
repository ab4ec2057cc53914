#include "engine/core/utf8.hpp"

#include <algorithm>

namespace engine::utf8 {

namespace {

// Bytes of the character at s[i]; ASCII, by far the most common, is settled
// without a call.
inline std::size_t stepAt(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) < 0x80 ? 1 : first(s.substr(i)).bytes;
}

}  // namespace

Char first(std::string_view s) {
  if (s.empty()) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char b = p[0];
  if (b < 0x80) return {b, 1, true};
  const Char malformed{kReplacement, 1, false};
  // The lead gives the length and the range of the second byte; the narrower
  // ranges after E0, ED, F0 and F4 are what rule out overlong forms,
  // surrogates and code points above U+10FFFF.
  std::size_t len = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return malformed;  // continuation byte, C0, C1 or F5..FF
  }
  if (s.size() < len || p[1] < lo || p[1] > hi) return malformed;
  cp = (cp << 6) | (p[1] & 0x3F);
  for (std::size_t k = 2; k < len; ++k) {
    if ((p[k] & 0xC0) != 0x80) return malformed;
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  return {cp, len, true};
}

std::string_view prefix(std::string_view s, std::size_t maxChars) {
  std::size_t i = 0;
  for (; maxChars > 0 && i < s.size(); --maxChars) i += stepAt(s, i);
  return s.substr(0, i);
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) i += stepAt(s, i);
  return n;
}

bool valid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const Char c = first(s.substr(i));
    if (!c.valid) return false;
    i += c.bytes;
  }
  return true;
}

std::string_view dropLast(std::string_view s) {
  // Only one well-formed character can end where s ends (its lead is no
  // continuation byte); when none does, the last byte is a character alone.
  const std::size_t n = s.size();
  for (std::size_t back = 2; back <= std::min(kMaxCharBytes, n); ++back) {
    const Char c = first(s.substr(n - back));
    if (c.valid && c.bytes == back) return s.substr(0, n - back);
  }
  return s.substr(0, n == 0 ? 0 : n - 1);
}

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const Char c = first(s.substr(i));
    if (c.valid) out.push_back(c.codePoint);
    i += c.bytes;
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::utf8
