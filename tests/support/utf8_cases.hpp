/*
 * Pairs byte strings with the results expected from length, validity, decoding, prefix and
 * drop-last operations, in one read-only table. The rows share one rule: a well-formed sequence is
 * one character, and each byte outside such a sequence is a character by itself. A new row must
 * fill every expectation by that rule, in field order.
 */
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// Valid, cut and malformed UTF-8, each with what the engine's helper makes of
// it: the helper's own test and the JSON writer's agreement with it share it.
struct Utf8Case {
  const char* what;
  // May hold NUL bytes, so such rows pass an explicit length; a bare literal would end at the
  // first NUL.
  std::string text;
  // Equals decoded.size() only for valid text: "a\xE2\x82" counts 3 but decodes to just 'a'.
  std::size_t chars;              // length()
  bool valid;                     // valid()
  std::vector<char32_t> decoded;  // decode(): well-formed code points only
  // Two characters, not two bytes: "\xC3\xA9x\xC3\xA9" keeps three bytes.
  std::string firstTwo;           // prefix(text, 2)
  // Loses a whole final sequence or a single malformed byte; empty text stays empty.
  std::string withoutLast;        // dropLast()
};

// Dropping the last character must remove one byte, leaving 1,000,000, rather than the whole run
// of continuation bytes.
inline const std::string kMillionStrayBytes = "a" + std::string(1000000, '\x80');

inline const std::vector<Utf8Case>& utf8Cases() {
  // Some literals are split, as in "\x80" "b", because a hex escape would otherwise swallow a
  // following hex digit such as a or b.
  static const std::vector<Utf8Case> table = {
      {"empty", "", 0, true, {}, "", ""},
      {"ASCII", "abc", 3, true, {'a', 'b', 'c'}, "ab", "ab"},
      {"NUL bytes are characters", std::string("a\0b\0", 4), 4, true, {'a', 0, 'b', 0}, std::string("a\0", 2),
       std::string("a\0b", 3)},
      {"2-byte", "\xC3\xA9x\xC3\xA9", 3, true, {0xE9, 'x', 0xE9}, "\xC3\xA9x", "\xC3\xA9x"},
      {"3-byte, cut after whole characters", "\xE2\x82\xAC\xE2\x82\xAC" "a", 3, true, {0x20AC, 0x20AC, 'a'},
       "\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
      {"4-byte", "\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80", 3, true, {0x1F600, 'b', 0x1F600},
       "\xF0\x9F\x98\x80" "b", "\xF0\x9F\x98\x80" "b"},
      {"edges of the ranges", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       8, true, {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0x10000, 0x10FFFF}, "\x7F\xC2\x80",
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80"},
      {"truncated at the end", "a\xE2\x82", 3, false, {'a'}, "a\xE2", "a\xE2"},
      {"truncated 4-byte at the end", "\xF0\x9F\x98", 3, false, {}, "\xF0\x9F", "\xF0\x9F"},
      {"truncated before ASCII", "\xE2\x82" "a", 3, false, {'a'}, "\xE2\x82", "\xE2\x82"},
      {"stray continuation bytes", "a\x80\xBF" "b", 4, false, {'a', 'b'}, "a\x80", "a\x80\xBF"},
      {"a and a million continuation bytes", kMillionStrayBytes, 1000001, false, {'a'}, "a\x80", kMillionStrayBytes.substr(0, 1000000)},
      {"overlong 2-byte", "\xC0\xAF\xC1\xBF", 4, false, {}, "\xC0\xAF", "\xC0\xAF\xC1"},
      {"overlong 3-byte", "\xE0\x80\xAF", 3, false, {}, "\xE0\x80", "\xE0\x80"},
      {"overlong 4-byte", "\xF0\x8F\xBF\xBF", 4, false, {}, "\xF0\x8F", "\xF0\x8F\xBF"},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF", 6, false, {}, "\xED\xA0", "\xED\xA0\x80\xED\xBF"},
      {"above U+10FFFF", "\xF4\x90\x80\x80" "c", 5, false, {'c'}, "\xF4\x90", "\xF4\x90\x80\x80"},
      {"bytes that never start a character", "\xF5\xFE\xFF", 3, false, {}, "\xF5\xFE", "\xF5\xFE"},
      {"malformed then whole characters", "\xFF\xE2\x82\xAC\x80\xF0\x9F\x98\x80", 4, false, {0x20AC, 0x1F600},
       "\xFF\xE2\x82\xAC", "\xFF\xE2\x82\xAC\x80"},
  };
  return table;
}

}  // namespace testsupport
