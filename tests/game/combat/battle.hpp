// A headless game with a level built, for the combat stories.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/scripted_ads.hpp"
#include "engine/engine.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "tests/support/find_named.hpp"
#include "tests/support/game_harness.hpp"

namespace combat {

// A robot kind that only counts its hit flashes.
class CountingKind final : public game::RobotKind {
 public:
  explicit CountingKind(int k) : k(k) {}
  int kind() const override { return k; }
  game::RobotPtr create(engine::Group&, game::Character&) override { return nullptr; }
  void showRobotHit(game::Robot&) override { ++hits; }
  int k;
  int hits = 0;
};

struct Battle {
  static constexpr std::int64_t kWallStart = 1'700'000'000;

  testsupport::GameHarness harness;
  engine::Engine* eng;
  engine::ScriptedAds* ads;
  game::Game* game;

  // Starts the app.
  explicit Battle(std::uint64_t seed = 7);

  game::LevelContext& level();
  game::SaveStore& store() { return game->store(); }
  engine::Physics& physics();
  engine::Console& console() { return eng->console(); }

  // Goes to "scene.playGUI" and lets it build; the robot schedule and every
  // spawner that is timed are stopped so a story places its own robots.
  void enterLevel(bool quiet = true);
  // Frames of 1/60 s until `ms` of game time have passed.
  void run(double ms);
  void frame() { eng->frame(); }

  // A robot of kind k with the given maximum and current health, at (x, y) of
  // the back group, with a dynamic body of two box fixtures.
  game::RobotPtr addRobot(int kind, double health, double x, double y);
  // An object with a tag and a body at (x, y) of the back group.
  engine::ObjectPtr addTagged(const std::string& field, const std::string& tag, double x, double y,
                              double damage = -1, bool sensor = true, double size = 20);
  // The same without a body: only contacts a story makes by hand reach it.
  engine::ObjectPtr addMarker(const std::string& field, const std::string& tag, double x, double y);
  CountingKind& countingKind(int kind);

  // Lines of the console equal to `line`.
  int printed(const std::string& line) const;
  double number(const std::string& key) { return store().getNumber(key); }
  // Saved at once: the level runtime reloads the store from its file.
  void set(const std::string& key, double v);
};

// A "began" contact of x and y handed straight to the level's router.
void contact(Battle& b, const engine::ObjectPtr& x, const engine::ObjectPtr& y);

using testsupport::allNamed;
using testsupport::findNamed;

}  // namespace combat
