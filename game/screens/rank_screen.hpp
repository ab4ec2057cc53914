#pragma once
#include <memory>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "game/screens/ranking_file.hpp"
#include "game/screens/screen.hpp"

namespace game {

// "scene.rank.rank": the leaderboard as last downloaded into "ranking.json",
// one row per entry in the file's order, under a header row. It never talks to
// the service. Every visit makes a new screen object, which rereads the save
// store first.
class RankScreen : public Screen {
 public:
  static constexpr double kRowSpacing = 60;
  // Rows past this many are left off the screen: a board of the reader's
  // 10000 entries takes a second to build, 500 rows a few frames.
  static constexpr std::size_t kMaxRows = 500;

  RankScreen(Game& game, std::shared_ptr<ScreenShared> shared);
  void create(engine::SceneEvent& ev) override;

  // The band and badge of a row (1-based); "" for no badge. Rows past 10
  // take a band drawn at random at each build.
  static std::string bandFor(std::size_t row, long long randomBand);
  static std::string badgeFor(std::size_t row);

 private:
  void makeHeader();
  void makeRow(std::size_t row, const RankingEntry& e);

  std::shared_ptr<engine::ScrollView> list;
};

}  // namespace game
