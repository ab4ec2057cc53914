#pragma once
// The one place that cuts, measures, checks, decodes and builds UTF-8 text.
//
// A character is either a well-formed UTF-8 sequence (the shortest form of a
// code point up to U+10FFFF that is not a surrogate) or, failing that, a
// single malformed byte: a stray continuation byte, a byte that can never
// start a sequence, or the lead of an overlong, surrogate, out-of-range or
// truncated sequence. Reading goes on at the byte after a malformed one, so
// every function below agrees on where characters start, and no character is
// longer than kMaxCharBytes, whatever the input. A NUL byte is a character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr std::size_t kMaxCharBytes = 4;
inline constexpr char32_t kReplacement = U'\uFFFD';

// The character s starts with: its code point and byte count (1 to 4). A
// malformed byte comes back as kReplacement, 1 byte, valid false; an empty s
// as 0 bytes, valid false.
struct Char {
  char32_t codePoint = 0;
  std::size_t bytes = 0;
  bool valid = false;
};
Char first(std::string_view s);

// The longest start of s that holds at most maxChars characters; it never
// splits a well-formed character, and it is at most maxChars * kMaxCharBytes
// bytes long.
std::string_view prefix(std::string_view s, std::size_t maxChars);

// The number of characters in s.
std::size_t length(std::string_view s);

// True when s is well-formed UTF-8 throughout (empty is).
bool valid(std::string_view s);

// s without its last character (empty stays empty).
std::string_view dropLast(std::string_view s);

// The code points of s's well-formed characters; malformed bytes are left out.
std::vector<char32_t> decode(std::string_view s);

// Appends the UTF-8 form of cp; a surrogate or anything above U+10FFFF is
// appended as kReplacement, so what this builds is always valid.
void append(std::string& out, char32_t cp);

}  // namespace engine::utf8
