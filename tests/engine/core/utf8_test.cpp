#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"

namespace utf8 = engine::utf8;

namespace {

struct Case {
  const char* what;
  std::string text;
  std::size_t chars;              // length()
  bool valid;                     // valid()
  std::vector<char32_t> decoded;  // decode(): well-formed code points only
  std::string firstTwo;           // prefix(text, 2)
  std::string withoutLast;        // dropLast()
};

const std::string kMillion = "a" + std::string(1000000, '\x80');

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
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
      {"a and a million continuation bytes", kMillion, 1000001, false, {'a'}, "a\x80", kMillion.substr(0, 1000000)},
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

}  // namespace

TEST(Utf8, ValidCutAndMalformedTextsAreMeasuredCheckedAndDecodedAlike) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8::length(c.text), c.chars);
    EXPECT_EQ(utf8::valid(c.text), c.valid);
    EXPECT_EQ(utf8::decode(c.text), c.decoded);
    EXPECT_EQ(utf8::prefix(c.text, 2), c.firstTwo);
    EXPECT_EQ(utf8::dropLast(c.text), c.withoutLast);
  }
}

// Whatever the text, a cut keeps whole characters, agrees with length() on
// where they are, and is bounded by four bytes a character.
TEST(Utf8, ACutHoldsAtMostItsCharactersAndFourBytesEach) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::size_t> limits = {c.chars, c.chars + 1, 24};
    for (std::size_t k = 0; k <= std::min<std::size_t>(c.chars, 9); ++k) limits.push_back(k);
    for (std::size_t k : limits) {
      const std::string_view cut = utf8::prefix(c.text, k);
      const std::string_view rest = std::string_view(c.text).substr(cut.size());
      EXPECT_EQ(cut.data(), c.text.data());
      EXPECT_EQ(utf8::length(cut), std::min(k, c.chars)) << k;
      EXPECT_EQ(utf8::length(cut) + utf8::length(rest), c.chars) << k;  // no character split
      EXPECT_LE(cut.size(), k * utf8::kMaxCharBytes) << k;
    }
  }
  // The million stray bytes come back as the 24 characters asked for.
  EXPECT_EQ(utf8::prefix(kMillion, 24), kMillion.substr(0, 24));
}

TEST(Utf8, AppendBuildsWhatDecodeReadsAndNeverAnythingMalformed) {
  const std::vector<std::pair<char32_t, std::size_t>> points = {
      {0, 1}, {0x7F, 1}, {0x80, 2}, {0x7FF, 2}, {0x800, 3}, {0xFFFD, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}};
  std::string all;
  std::vector<char32_t> expected;
  for (auto [cp, bytes] : points) {
    std::string one;
    utf8::append(one, cp);
    EXPECT_EQ(one.size(), bytes) << std::hex << static_cast<unsigned>(cp);
    const utf8::Char back = utf8::first(one);
    EXPECT_TRUE(back.valid) << std::hex << static_cast<unsigned>(cp);
    EXPECT_EQ(back.codePoint, cp);
    all += one;
    expected.push_back(cp);
  }
  EXPECT_EQ(utf8::decode(all), expected);
  for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string one;
    utf8::append(one, cp);
    EXPECT_EQ(one, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(utf8::first("").bytes, 0u);
  EXPECT_FALSE(utf8::first("").valid);
}
