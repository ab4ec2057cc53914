#pragma once
// A level entered the way Battle enters it: the whole game headless, the
// save keys of the case set, varSoldierID chosen, then "scene.playGUI".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/startup/background_jobs.hpp"
#include "game/soldiers/soldier.hpp"
#include "game/startup/sound_tables.hpp"
#include "tests/support/game_harness.hpp"

namespace leveltest {

using Keys = std::vector<std::pair<std::string, engine::Value>>;

// A magazine that always has a bullet to give while totalBullets is above 0.
class FakeMagazine : public game::SpawningGunBullets {
 public:
  explicit FakeMagazine(game::LevelContext& level) : ctx(level) {}
  void create(engine::Group&) override { totalBullets = 0; }
  void fireBullet() override {
    ++presses;
    if (totalBullets <= 0) return;
    --totalBullets;
    auto b = ctx.engine().display().newCircle(ctx.back.get(), 0, 0, 10);
    b->name = "Bullet";
    engine::BodyDef def;
    def.isSensor = true;
    def.gravityScale = 0;
    def.isBullet = true;
    (void)ctx.engine().physics().addBody(b, def);
    b->set("myName", std::string("Bullet"));
    bullets = b;
  }
  void bulletsLeftFunc(engine::Group&) override { totalBullets = 11; }
  void redBulletCollision(double, double) override {}
  int presses = 0;

 private:
  game::LevelContext& ctx;
};

struct LevelFixture : ::testing::Test {
  testsupport::GameHarness h;

  void SetUp() override { h.start(); }

  void enterLevel(int soldier = 1, const Keys& keys = {}) {
    for (const auto& [k, v] : keys) h.store().update(k, v);
    h.store().save();
    h.engine().scenes().setVariable("varSoldierID", static_cast<double>(soldier));
    h.engine().scenes().gotoScene("scene.playGUI");
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
  }
  void leaveLevel() {
    h.engine().scenes().gotoScene("scene.menu");
    ASSERT_TRUE(h.waitFor("scene.menu"));
  }

  game::GameManager& runtime() { return h.game().gameManager(); }
  game::LevelContext& level() { return runtime().level(); }
  game::Soldier& soldier() { return *level().soldier; }
  game::Character& character() { return *level().character; }
  game::GameButtons& controls() { return soldier().controls(); }
  const game::Position& pos() { return h.game().position(); }

  // Puts the fake magazine in the slot (whatever stood there comes back after the test).
  FakeMagazine& useFakeMagazine(int bullets) {
    auto& slot = level().pieces.spawningGunBullets;
    saved = std::move(slot);
    auto fake = std::make_unique<FakeMagazine>(level());
    fake->totalBullets = bullets;
    FakeMagazine& ref = *fake;
    slot = std::move(fake);
    return ref;
  }
  void TearDown() override {
    if (saved) level().pieces.spawningGunBullets = std::move(saved);
  }

  std::string file(const char* field) const { return game::sfxGameFile(field); }
  std::vector<engine::AudioCall> playsOn(const char* field, int channel) const {
    std::vector<engine::AudioCall> out;
    for (const auto& c : h.plays(file(field)))
      if (c.channel == channel) out.push_back(c);
    return out;
  }

  // What the app had running before a level, counted before entering it.
  struct Running {
    std::size_t timers, frames;
  };
  // The start-up's one early leaderboard listing ends by itself: the count is
  // taken once it has.
  Running running() {
    const double early = game::BackgroundJobs::kEarlyMax + 1;
    if (h.now() < early) h.advance(early - h.now());
    return {h.engine().timers().count(), h.engine().frames().count()};
  }
  // After a level tagged `tag` is left: none of its timers, transitions or
  // frame listeners is left, and the app runs what it ran before.
  void expectNothingLeftOf(const std::string& tag, Running before) {
    auto& eng = h.engine();
    EXPECT_EQ(eng.timers().cancelTag(tag), 0u);
    EXPECT_EQ(eng.transitions().cancelTag(tag), 0u);
    EXPECT_EQ(eng.frames().removeTag(tag), 0u);
    EXPECT_EQ(eng.timers().count(), before.timers);
    EXPECT_EQ(eng.frames().count(), before.frames);
    EXPECT_EQ(eng.transitions().count(), 0u);
  }

  // Centres of the controls.
  double padX() { return pos().L + 190; }
  double padY() { return pos().T + pos().CHA - 150; }
  double fireX() { return pos().R - 80; }
  double fireY() { return pos().T + pos().CHA - 70; }

 private:
  std::unique_ptr<game::SpawningGunBullets> saved;
};

}  // namespace leveltest
