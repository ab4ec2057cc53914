#pragma once
// The whole game, headless, opened on the roster screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/network_status.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/roster/gun_cards.hpp"
#include "game/roster/gun_detail_screen.hpp"
#include "game/roster/pet_detail_screen.hpp"
#include "game/roster/soldier_detail_screen.hpp"
#include "game/roster/soldier_roster_screen.hpp"
#include "game/roster/soldier_table.hpp"
#include "tests/support/game_harness.hpp"

namespace rostertest {

inline constexpr const char* kDetail = "scene.soldiers.soldiersBig";
inline constexpr const char* kRoster = "scene.soldiers.soldiers";
inline constexpr const char* kGuns = "scene.guns.guns";
inline constexpr const char* kGunDetail = "scene.guns.gunsBig";
inline constexpr const char* kPets = "scene.alienPets.alienPets";
inline constexpr const char* kPetDetail = "scene.alienPets.alienPetsBig";

class RosterGame : public testsupport::GameHarness {
 public:
  RosterGame() {
    engine().network().setOverride(true);
    start();
    // Back leads here; the hub's own home screen when it is there.
    if (!game().isSceneRegistered("scene.home"))
      game().registerScene("scene.home", [](game::Game&) { return std::make_unique<engine::Scene>(); });
  }

  void set(const std::string& key, double v) {
    store().update(key, v);
    store().save();
  }
  void set(const std::string& key, bool v) {
    store().update(key, v);
    store().save();
  }
  double num(const std::string& key) { return store().getNumber(key, -1); }

  void go(const std::string& scene) {
    engine::SceneOptions o;
    o.effect = engine::SceneEffect::crossFade;
    o.time = 300;
    engine().scenes().gotoScene(scene, o);
    ASSERT_TRUE(waitFor(scene));
  }
  // As the home screen's soldier cards do.
  void openSoldier(int n) {
    engine().scenes().setVariable("soldierID", static_cast<double>(n));
    engine().scenes().setVariable("soldierName", std::string(game::soldierInfo(n)->name));
    go(kDetail);
  }
  game::SoldierDetailScreen* detail() {
    return dynamic_cast<game::SoldierDetailScreen*>(engine().scenes().getScene(kDetail));
  }
  // As the weapon roster does.
  void openGun(int n) {
    engine().scenes().setVariable("gunID", static_cast<double>(n));
    engine().scenes().setVariable("gunName", std::string(game::gunCard(n)->label));
    go(kGunDetail);
  }
  game::GunDetailScreen* gunDetail() {
    return dynamic_cast<game::GunDetailScreen*>(engine().scenes().getScene(kGunDetail));
  }
  // As the pet roster does.
  void openPet(int n) {
    engine().scenes().setVariable("alienPetsID", static_cast<double>(n));
    engine().scenes().setVariable("alienPetsName", std::string(game::petInfo(n)->name));
    go(kPetDetail);
  }
  game::PetDetailScreen* petDetail() {
    return dynamic_cast<game::PetDetailScreen*>(engine().scenes().getScene(kPetDetail));
  }
  std::shared_ptr<engine::Button> button(const std::string& name) { return as<engine::Button>(name); }
  // The stop calls made on a sound channel, as (channel, delay) pairs.
  std::vector<std::pair<int, double>> stopsOf(int from, int to) {
    std::vector<std::pair<int, double>> out;
    for (const auto& c : soundCalls())
      if (c.op == "stopAfter" && c.channel >= from && c.channel <= to) out.emplace_back(c.channel, c.volume);
    return out;
  }

  // A finger pressed on the object and held.
  void pressDown(const engine::ObjectPtr& o) {
    double x, y;
    centre(*o, x, y);
    touch(engine::Event::Phase::Began, x, y);
  }
  void release(const engine::ObjectPtr& o) {
    double x, y;
    centre(*o, x, y);
    touch(engine::Event::Phase::Ended, x, y);
  }
  // Waits out the popup's turn and presses its close button.
  void closeRankUp() {
    advance(2300);
    auto close = byName("btn_rankUpClose");
    ASSERT_TRUE(close);
    pressDown(close);
    release(close);
  }
  // A scroll view's window in content units.
  static engine::Bounds windowOf(const engine::ScrollView& view) {
    engine::Bounds b;
    view.localToContent(view.clip->xMin, view.clip->yMin, b.xMin, b.yMin);
    view.localToContent(view.clip->xMax, view.clip->yMax, b.xMax, b.yMax);
    return b;
  }
  // Scrolled to its end, the list shows the cards named whole, between its
  // window's top and the screen's bottom edge, with its bar whole beside them.
  void expectEndsOnScreen(const std::string& list, const std::vector<std::string>& lastRow) {
    auto view = as<engine::ScrollView>(list);
    ASSERT_TRUE(view);
    view->scrollToPosition(std::nullopt, -1e6, 0);
    frame();
    const auto& pos = game().position();
    const engine::Bounds window = windowOf(*view);
    const double top = window.yMin;
    EXPECT_LE(window.yMax, pos.B + 1e-6) << "the window runs past the bottom edge";
    for (const auto& name : lastRow) {
      SCOPED_TRACE(name);
      auto card = byName(name);
      ASSERT_TRUE(card);
      const engine::Bounds b = card->contentBounds();
      EXPECT_GE(b.yMin, top - 1e-6);
      EXPECT_LE(b.yMax, pos.B + 1e-6);
    }
    ASSERT_TRUE(view->scrollBarGroup()->isEffectivelyVisible());
    const engine::Bounds bar = view->scrollBarGroup()->contentBounds();
    EXPECT_GE(bar.yMin, top - 1e-6);
    EXPECT_LE(bar.yMax, pos.B + 1e-6);
  }
  int countNamed(const std::string& name) {
    int n = 0;
    each([&](const engine::DisplayObject& o) { n += o.name == name && !o.isRemoved(); });
    return n;
  }
};

}  // namespace rostertest
