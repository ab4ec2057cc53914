/*
 * Runs the engine's UTF-8 helpers over a shared table of sound, cut and malformed texts, and over
 * code points at the edges of each encoded length. The first test holds every helper to the
 * table's own answers. The second checks prefix() and length() against each other at many limits,
 * and the third goes from code point to bytes and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "tests/support/utf8_cases.hpp"

namespace utf8 = engine::utf8;
using testsupport::kMillionStrayBytes;
using testsupport::utf8Cases;

TEST(Utf8, ValidCutAndMalformedTextsAreMeasuredCheckedAndDecodedAlike) {
  for (const testsupport::Utf8Case& c : utf8Cases()) {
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
  for (const testsupport::Utf8Case& c : utf8Cases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::size_t> limits = {c.chars, c.chars + 1, 24};
    for (std::size_t k = 0; k <= std::min<std::size_t>(c.chars, 9); ++k) limits.push_back(k);
    for (std::size_t k : limits) {
      const std::string_view cut = utf8::prefix(c.text, k);
      const std::string_view rest = std::string_view(c.text).substr(cut.size());
      // The cut is a view into the text itself, so even the empty one at limit 0 must start where
      // the text does.
      EXPECT_EQ(cut.data(), c.text.data());
      EXPECT_EQ(utf8::length(cut), std::min(k, c.chars)) << k;
      EXPECT_EQ(utf8::length(cut) + utf8::length(rest), c.chars) << k;  // no character split
      EXPECT_LE(cut.size(), k * utf8::kMaxCharBytes) << k;
    }
  }
  // The million stray bytes come back as the 24 characters asked for.
  EXPECT_EQ(utf8::prefix(kMillionStrayBytes, 24), kMillionStrayBytes.substr(0, 24));
}

TEST(Utf8, AppendBuildsWhatDecodeReadsAndNeverAnythingMalformed) {
  // Both ends of each encoded length: 0x7F is the last point to fit one byte, 0x80 the first to
  // need two.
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
  // Surrogates and values above 0x10FFFF have no UTF-8 form; append() writes U+FFFD, three bytes,
  // in their place.
  for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string one;
    utf8::append(one, cp);
    EXPECT_EQ(one, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(cp);
  }
  EXPECT_EQ(utf8::first("").bytes, 0u);
  EXPECT_FALSE(utf8::first("").valid);
}
