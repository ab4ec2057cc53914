// Downloads of the leaderboard file finishing in any order: the freshest
// listing that completed is the one in place, and one always lands.
#include <gtest/gtest.h>

#include <vector>

#include "game/startup/ranking_downloads.hpp"
#include "tests/support/temp_dir.hpp"

using game::RankingDownloads;
using Landing = RankingDownloads::Landing;

// A ticket's age is set when next() hands it out, not when its download ends. In the first case
// ticket 2 lands as written, so ticket 1, ending later, is stale and "listing 2" stays.
TEST(RankingDownloads, TheFreshestCompletedDownloadWinsWhateverTheOrder) {
  struct Step {
    int download;     // 1 is the older, 2 the newer
    bool completes;   // false: it failed
    Landing landing;  // when it completes
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* inPlace;
  } cases[] = {
      {"older ends after newer", {{2, true, Landing::written}, {1, true, Landing::stale}}, "listing 2"},
      {"newer ends after older", {{1, true, Landing::written}, {2, true, Landing::written}}, "listing 2"},
      {"only the older completes", {{2, false, Landing::failed}, {1, true, Landing::written}}, "listing 1"},
      {"only the newer completes", {{1, false, Landing::failed}, {2, true, Landing::written}}, "listing 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir docs;
    docs.write("ranking.json", "listing 0");
    RankingDownloads downloads(docs.file("ranking.json"));
    // Braced initialisers run from left to right, so tickets[0] is the older one.
    const RankingDownloads::Ticket tickets[] = {downloads.next(), downloads.next()};
    // Two downloads can run at once, so each needs a part file of its own.
    EXPECT_NE(tickets[0].partPath, tickets[1].partPath);
    for (const Step& s : c.steps) {
      const RankingDownloads::Ticket& t = tickets[s.download - 1];
      if (!s.completes) {
        downloads.discard(t);
        continue;
      }
      // TempDir takes names relative to its folder: the folder's path and the slash after it (the
      // + 1) are cut from the part path.
      ASSERT_TRUE(docs.write(t.partPath.substr(docs.path().size() + 1), "listing " + std::to_string(s.download)));
      std::string error;
      EXPECT_EQ(downloads.land(t, error), s.landing) << error;
    }
    EXPECT_EQ(docs.read("ranking.json"), c.inPlace);
    EXPECT_EQ(docs.list(), std::vector<std::string>{"ranking.json"});  // no part file left
  }
}

TEST(RankingDownloads, AMissingPartFileFailsAndLeavesTheLastListing) {
  testsupport::TempDir docs;
  docs.write("ranking.json", "listing 0");
  RankingDownloads downloads(docs.file("ranking.json"));
  const RankingDownloads::Ticket gone = downloads.next();
  std::string error;
  EXPECT_EQ(downloads.land(gone, error), Landing::failed);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(docs.read("ranking.json"), "listing 0");
  // The failed landing leaves this at 0, so it does not count as a listing written.
  EXPECT_EQ(downloads.newestWritten(), 0u);
}
