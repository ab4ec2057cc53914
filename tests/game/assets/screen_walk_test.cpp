// The real game, headless over the generated asset folder, walked through its
// screens and levels: no picture, sheet frame, sound or emitter it asks for
// may be missing on the way, and every text on the way shows whole (the
// layout check). Pictures, sounds and emitters report themselves on the
// console; the sheets behind sprites and sheet frames, which only the
// renderer loads, and the layout are looked at every half second.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/layout_check.hpp"
#include "tests/support/picture_ink.hpp"

namespace {

using testsupport::GameHarness;

// Console lines of the engine and the game that mean a file or a sheet the
// game asked for is not there.
const char* const kMissing[] = {
    // the engine: display, renderer, audio, emitters
    "image not found", "sheet frame not found", "sound not found", "sound could not be loaded",
    "WARNING: emitter file", "particle image not found",
    // the game's own lines for a sheet or sequence it could not find
    "sheet not found", "missing sheet ", ": no sheet ", ": no frames for ", " has no frames in ",
};

class Walk {
 public:
  explicit Walk(std::uint64_t seed = testsupport::GameHarness::Options{}.seed) : h(options(seed)) { h.start(); }

  GameHarness h;
  testsupport::PictureInk pictures{[this](const std::string& p) { return h.engine().files().resourcePath(p); },
                                   &h.engine().transitions(), &h.engine().physics()};

  // Runs `ms` of game time, looking at the console and the sheets on stage
  // every half second.
  void run(double ms) {
    const double end = h.now() + ms;
    while (end - h.now() > 1e-6) {
      h.advance(std::min(500.0, end - h.now()));
      look();
    }
  }
  // Goes to a scene and stays `ms` there; false when it never shows.
  bool visit(const std::string& scene, double ms = 3000) {
    h.engine().scenes().gotoScene(scene);
    const bool shown = h.waitFor(scene, 3000);
    run(ms);
    shoot(scene);
    return shown;
  }
  void set(const std::vector<std::pair<std::string, engine::Value>>& keys) {
    for (const auto& [k, v] : keys) h.store().update(k, v);
    h.store().save();
  }

  // No file or sheet was missing on the way; each fault with its scene.
  void expectNothingMissing() {
    look();
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "missing on the way:" << all;
  }
  // Every text seen on the way was whole; each fault with its scene.
  void expectTextsWhole() {
    look();
    std::string all;
    for (const auto& f : layoutFaults) all += "\n  " + f;
    EXPECT_TRUE(layoutFaults.empty()) << "layout faults on the way:" << all;
  }

  // With DRELVIK_WALK_SHOTS set to a folder, a picture of the screen at each
  // new layout fault and at the end of each visit, to look at.
  void shoot(const std::string& scene) {
    const char* dir = std::getenv("DRELVIK_WALK_SHOTS");
    if (!dir || !*dir) return;
    const std::string file = std::string(dir) + "/" + std::to_string(++shots) + "-" + scene + ".png";
    (void)h.engine().screenshot(file);
  }

 private:
  void look() {
    const std::string where = " (in " + h.scene() + ")";
    // A fault counts once it stays a while: what only passes (a robot's
    // taunt, an effect that ends) is play, not layout.
    ++looks;
    testsupport::LayoutCheck::Options o;
    o.playField = h.scene() == "scene.playGUI";
    for (const auto& f : testsupport::LayoutCheck(h.engine().display().content(), &pictures, o).run(*h.engine().display().stage())) {
      char key[64];
      std::snprintf(key, sizeof key, "|%p|%p|", static_cast<const void*>(f.subject), static_cast<const void*>(f.other));
      Streak& s = streaks[h.scene() + key + f.verb];
      s.count = s.last + 1 == looks ? s.count + 1 : 1;
      s.last = looks;
      if (s.count >= kSteadyLooks && layoutFaults.insert(h.scene() + ": " + f.describe()).second) shoot(h.scene());
    }
    const auto& lines = h.engine().console().lines();
    for (; seen < lines.size(); ++seen)
      for (const char* m : kMissing)
        if (lines[seen].find(m) != std::string::npos) {
          faults.insert(lines[seen] + where);
          break;
        }
    h.each([&](const engine::DisplayObject& o) {
      if (!o.isEffectivelyVisible()) return;
      const engine::ImageSheet* sheet = nullptr;
      int frame = 0;
      if (o.type() == engine::ObjectType::Sprite) {
        const auto& s = static_cast<const engine::SpriteObject&>(o);
        sheet = s.currentSheet().get();
        frame = s.sheetFrame();
      } else if (o.type() == engine::ObjectType::Image) {
        const auto& i = static_cast<const engine::ImageObject&>(o);
        sheet = i.sheet.get();
        frame = i.frameIndex;
      }
      if (!sheet) return;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(h.engine().files().resourcePath(sheet->path), ec))
        faults.insert("sheet image not found: " + sheet->path + where);
      else if (frame < 1 || frame > static_cast<int>(sheet->frames.size()))
        faults.insert("sheet frame not found: " + sheet->path + " frame " + std::to_string(frame) + where);
    });
  }

  static testsupport::GameHarness::Options options(std::uint64_t seed) {
    testsupport::GameHarness::Options o;
    o.seed = seed;
    return o;
  }

  // Looks in a row a layout fault must last: a second and a half.
  static constexpr int kSteadyLooks = 4;
  struct Streak {
    int count = 0, last = -1;
  };
  std::map<std::string, Streak> streaks;
  int looks = 0;
  int shots = 0;
  std::size_t seen = 0;
  std::set<std::string> faults;
  std::set<std::string> layoutFaults;
};

TEST(ScreenWalk, FirstRunFromTheTitleThroughTheStoryAndTheTutorialToHome) {
  Walk w;
  auto& h = w.h;
  w.run(4000);
  ASSERT_TRUE(h.tapName("titleBackground"));
  ASSERT_TRUE(h.waitFor("scene.intro.intro", 2000));
  w.run(2000);
  ASSERT_TRUE(h.waitFor("scene.intro.introFirstTime", 5000));
  w.run(1000);
  ASSERT_TRUE(h.tapText("Unknown message"));
  // Skip shows 5 s after the opening: a while with it on screen.
  w.run(7000);
  ASSERT_TRUE(h.tapText("Skip"));
  ASSERT_TRUE(h.waitFor("scene.home", 3000));
  // The nine hint pictures of the tutorial, one after the other.
  for (int i = 0; i < 9 && h.tapText("Next"); ++i) w.run(2000);
  w.run(2000);
  // The name screen with a name wider than its field.
  ASSERT_TRUE(h.tapName("playerNameField"));
  h.erase();
  ASSERT_TRUE(h.type(std::string(27, 'W')));
  w.run(2000);
  w.expectNothingMissing();
  w.expectTextsWhole();
}

// A level as Battle starts it: soldier, mode and level in the store.
struct LevelCase {
  int soldier;
  const char* mode;  // n_g_l, d_g_l, r_g_l, s_g_l or l_g_l
  int level;         // m_p_l (Story) or d_m_p_l (Dungeon)
  int soldierLevel;  // s_N_l: 7, 9 and 11 bring the attack buffs
  double ms;
  double health = 0;  // s_N_h when set: a frail soldier falls and sees the defeat popup
};

TEST(ScreenWalk, LevelsOfEveryModeWithEverySoldier) {
  const LevelCase cases[] = {
      {1, "n_g_l", 1, 1, 15000},       // the first robot comes at 13 s
      {2, "r_g_l", 1, 3, 12000},       // kinds 1 and 4
      {3, "n_g_l", 5, 7, 15000},       // big coins and alien keys; the rocket buff
      {4, "d_g_l", 10, 9, 15000},      // tinted robots; two buffs
      {5, "l_g_l", 1, 5, 20000},       // traps and obstacles
      {6, "n_g_l", 45, 11, 15000},     // kinds 7, 1 and 3, insects, all three buffs
      {7, "s_g_l", 1, 2, 32000},       // two of kinds 7 to 13, won by the clock at 30 s
      {8, "n_g_l", 120, 11, 12000},    // the boss banner
      {9, "d_g_l", 20, 4, 12000},
      {10, "r_g_l", 1, 6, 15000, 1},   // falls to the first blow
  };
  const char* const modes[] = {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l"};
  for (const auto& c : cases) {
    const std::string n = std::to_string(c.soldier);
    SCOPED_TRACE("soldier " + n + " in " + c.mode + " level " + std::to_string(c.level));
    Walk w;
    auto& h = w.h;
    std::vector<std::pair<std::string, engine::Value>> keys;
    for (const char* m : modes) keys.push_back({m, std::string(m) == c.mode ? 1.0 : 0.0});
    for (int k = 1; k <= 10; ++k) keys.push_back({"h_s_c_" + std::to_string(k), k == c.soldier ? 1.0 : 0.0});
    keys.push_back({"m_p_l", static_cast<double>(c.level)});
    keys.push_back({"d_m_p_l", static_cast<double>(c.level)});
    keys.push_back({"s_" + n + "_l", static_cast<double>(c.soldierLevel)});
    if (c.health > 0) keys.push_back({"s_" + n + "_h", c.health});
    w.set(keys);
    h.engine().scenes().setVariable("varSoldierID", static_cast<double>(c.soldier));
    h.engine().scenes().gotoScene("scene.playGUI");
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    w.run(1000);
    // Grenade and ability, then the fire button held for a while.
    h.tapName("bomb");
    h.tapName("ability");
    if (auto fire = h.byName("fire")) {
      double x, y;
      GameHarness::centre(*fire, x, y);
      h.touch(engine::Event::Phase::Began, x, y, 3);
      w.run(1500);
      h.touch(engine::Event::Phase::Ended, x, y, 3);
    }
    w.run(c.ms);
    w.shoot("level-" + n);
    w.expectNothingMissing();
    w.expectTextsWhole();
  }
}

// The first battles' hints: the gun's, the magazine's once it is picked up
// (Story levels 1 and 2) or the grenades' (level 3); then a second gun while
// the magazine's hints are up, picked up at once, so two sets meet. Story
// levels 4 and 5 place their first big coin or alien key at once with its
// hint, and the gun picked up while it is up brings the ammo panel. On
// seeds other than 7 the hint stands high enough to meet the head-up
// display: the robots-left plate, the counters, the ammo panel.
TEST(ScreenWalk, TheFirstPickupsHintsOfStoryLevelsOneToFive) {
  struct Case {
    int level;
    std::uint64_t seed;
    const char* hint;
  } const cases[] = {{1, 7, "Pick Up Gun"},       {1, 75, "Pick Up Gun"},      {2, 7, "Pick Up Gun"},
                     {3, 7, "Use grenades"},      {4, 13, "Collect Big Coin"}, {4, 17, "Collect Big Coin"},
                     {5, 13, "Collect Alien Key"}, {5, 16, "Collect Alien Key"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Story level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
    Walk w(c.seed);
    auto& h = w.h;
    w.set({{"f_t_g_l", 1.0}, {"f_t_e_t_l", 1.0}, {"m_p_l", static_cast<double>(c.level)}});
    h.engine().scenes().setVariable("varSoldierID", 1.0);
    h.engine().scenes().gotoScene("scene.playGUI");
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    auto gunUnderFoot = [&] {
      auto gun = h.byName("gunPickup");
      auto soldier = h.byName("character");
      ASSERT_TRUE(gun && soldier);
      gun->x = soldier->x;
      gun->y = soldier->y;
    };
    w.run(1000);
    ASSERT_TRUE(h.shows(c.hint));
    if (c.level > 3) {
      gunUnderFoot();
      w.run(3000);
      w.shoot("first-pickup-" + std::to_string(c.level));
      w.expectNothingMissing();
      w.expectTextsWhole();
      continue;
    }
    w.run(1500);
    gunUnderFoot();
    w.run(500);
    auto& guns = static_cast<game::GunPickups&>(*h.game().gameManager().level().pieces.spawningGuns);
    guns.spawnOne();
    w.run(2000);
    gunUnderFoot();
    w.run(6000);
    w.shoot("first-gun-" + std::to_string(c.level));
    w.expectNothingMissing();
    w.expectTextsWhole();
  }
}

// A player who has been reborn, back at Story level 4, rich in rank score and
// coins and with the last soldier chosen: the home with its rebirth badge,
// every offer and the strip at its end, the detail screens with their unlock
// offers, and a battle with the rebirth shield beside the grenade and the
// ability.
TEST(ScreenWalk, AfterARebirthWithEveryOffer) {
  Walk w;
  auto& h = w.h;
  w.set({{"f_t_g_l", 1.0}, {"f_t_e_t_l", 1.0}, {"i_s_r_n", 1.0}, {"m_p_l", 4.0}, {"s_r_1", 50000.0},
         {"c_s_2", 100000.0}, {"g_s_3", 5000.0}, {"a_t_4", 5000.0}, {"k_c_1", 12.0}, {"s_l_10", true},
         {"h_s_c_1", 0.0}, {"h_s_c_10", 1.0}});
  ASSERT_TRUE(w.visit("scene.home"));
  // The strip at its end, the last soldier chosen again: his bubble.
  auto last = h.byName("soldierTouch_10");
  ASSERT_TRUE(last);
  for (engine::Group* p = last->parent(); p; p = p->parent())
    if (auto* strip = dynamic_cast<engine::ScrollView*>(p)) strip->scrollToPosition(-1e9, std::nullopt, 0);
  ASSERT_TRUE(h.tapName("soldierSprite_10"));
  w.run(3000);
  ASSERT_TRUE(w.visit("scene.reborn.reborn"));
  h.engine().scenes().setVariable("soldierID", 2.0);
  h.engine().scenes().setVariable("soldierName", std::string("Mad Colt"));
  ASSERT_TRUE(w.visit("scene.soldiers.soldiersBig"));
  h.engine().scenes().setVariable("alienPetsID", 1.0);
  h.engine().scenes().setVariable("alienPetsName", std::string("Jo"));
  ASSERT_TRUE(w.visit("scene.alienPets.alienPetsBig"));
  ASSERT_TRUE(w.visit("scene.home"));
  h.engine().scenes().setVariable("varSoldierID", 1.0);
  h.engine().scenes().gotoScene("scene.playGUI");
  ASSERT_TRUE(h.waitFor("scene.playGUI"));
  w.run(2000);
  h.tapName("rebornAbility");
  w.run(3000);
  h.tapName("ability");
  w.run(5000);
  w.expectNothingMissing();
  w.expectTextsWhole();
}

// Every other screen the game registers: screens added later join the walk
// without a line here.
TEST(ScreenWalk, EveryRegisteredScreenByName) {
  Walk w;
  auto& h = w.h;
  w.set({{"f_t_g_l", 1.0}, {"f_t_e_t_l", 1.0}});
  // The level and its overlays have their own walk above.
  const std::set<std::string> elsewhere = {"scene.playGUI", "scene.game.lib.gameCompleteOverlay",
                                           "scene.game.lib.gameOverOverlay"};
  std::set<std::string> scenes;
  for (const auto& s : h.engine().scenes().registeredNames())
    if (!elsewhere.count(s)) scenes.insert(s);
  ASSERT_TRUE(scenes.count("scene.home"));
  ASSERT_TRUE(scenes.count("scene.menu"));
  std::vector<std::string> notShown;
  for (const auto& s : scenes) {
    if (!w.visit(s)) notShown.push_back(s);
    // Back home between screens, as the player would go.
    if (s != "scene.home") w.visit("scene.home", 500);
  }
  EXPECT_EQ(notShown, std::vector<std::string>{});
  w.expectNothingMissing();
  w.expectTextsWhole();
}

}  // namespace
