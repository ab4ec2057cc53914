#pragma once
#include <memory>
#include <vector>

#include "engine/fx/emitter.hpp"
#include "game/roster/currency_bar.hpp"
#include "game/roster/milestones.hpp"
#include "game/roster/roster_screen.hpp"

namespace engine {
class ScrollView;
}

namespace game {

// "scene.ranking.ranking": the 65 rank-score milestones side by side on a
// sideways strip, each collected once with a tap. A touch stays with its row
// until it has moved more than 5 units sideways; then the strip takes it and
// scrolls, and nothing is collected. A collection is saved before its effect
// starts. Back leads to "scene.home".
class RewardScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.ranking.ranking";
  static constexpr double kColumnWidth = 350;
  static constexpr double kHandOver = 5;
  // Sprites flown by kind, whatever the amount.
  static constexpr int kCoinSprites = 100, kGemSprites = 50, kTokenSprites = 80;

  RewardScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  const engine::ScrollView* strip() const { return stripView.get(); }

 private:
  struct Column {
    const RewardRow* row = nullptr;
    std::vector<engine::ObjectPtr> touchables;  // the box, the amount text, the picture
    double markX = 0, markY = 0;                // the state mark's place, in the strip
  };

  void buildColumn(const RewardRow& row, double stripHeight);
  bool onRowTouch(std::size_t column, engine::DisplayObject& obj, engine::Event& ev);
  void collect(std::size_t column);
  void playEffect(const RewardRow& row);
  void flyPicture(const std::string& image, double size, double x, double y, double grow);

  std::unique_ptr<CurrencyBar> bar;
  std::shared_ptr<engine::ScrollView> stripView;
  std::vector<Column> columns;
  engine::EmitterPtr particles;
};

}  // namespace game
