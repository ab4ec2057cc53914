#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.hpp"

using engine::Console;

// Tests read the history; a long session must not grow with it.
TEST(Console, HistoryKeepsTheRecentLinesOrNone) {
  Console c;
  c.setEcho(false);
  c.setLimit(4);
  for (int i = 1; i <= 9; ++i) c.print("line " + std::to_string(i));
  // The newest lines, in order, at most four of them.
  const auto& kept = c.lines();
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 4u);
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i], "line " + std::to_string(10 - kept.size() + i));

  c.setLimit(1);
  EXPECT_EQ(c.lines(), std::vector<std::string>{"line 9"});
  c.setLimit(0);
  c.print("gone");
  EXPECT_TRUE(c.lines().empty());
}
