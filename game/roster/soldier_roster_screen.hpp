#pragma once
#include <array>
#include <memory>

#include "engine/widgets/widgets.hpp"
#include "game/roster/roster_screen.hpp"
#include "game/roster/soldier_table.hpp"

namespace game {

// One card of the roster table.
struct SoldierCard {
  int id = 0;
  std::string name;
  std::string rarety;  // "(Normal)", "(Rare)", "(Epic)"
  std::string effect;  // the card's glow
  std::string bg;      // the card's background
};
const std::array<SoldierCard, kSoldierCount>& soldierCards();

// "scene.soldiers.soldiers": the ten soldiers as cards with name and rarity,
// the locked ones dimmed under a lock. A touch that begins on a portrait
// leads to the soldier's detail screen, locked or not.
class SoldierRosterScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.soldiers.soldiers";

  SoldierRosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  void create(engine::SceneEvent& ev) override;

  const std::shared_ptr<engine::ScrollView>& scrollView() const { return list; }

 private:
  void buildCard(const SoldierCard& card);
  void choose(const SoldierCard& card);

  std::shared_ptr<engine::ScrollView> list;
};

}  // namespace game
