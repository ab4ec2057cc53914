#include "game/level/robot_death.hpp"

#include <memory>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/content/hud_counters.hpp"
#include "game/content/rewards.hpp"
#include "game/game.hpp"
#include "game/level/game_modes.hpp"
#include "game/level/level_context.hpp"
#include "game/rounding.hpp"
#include "game/soldiers/character.hpp"

namespace game {

namespace {
constexpr double kFadeMs = 1500;
constexpr double kCommitDelayMs = 2000;

// Story, Dungeon and Run show how many robots are left.
bool showsRobotsLeft(const SaveStore& store) {
  return flagIsOne(store, "n_g_l") || flagIsOne(store, "d_g_l") || flagIsOne(store, "r_g_l");
}
}  // namespace

int robotKindOfTag(const std::string& tag) {
  if (tag.rfind("Robot_", 0) != 0 || tag.size() < 7 || tag.size() > 8) return 0;
  int k = 0;
  for (std::size_t i = 6; i < tag.size(); ++i) {
    if (tag[i] < '0' || tag[i] > '9') return 0;
    k = k * 10 + (tag[i] - '0');
  }
  if (tag[6] == '0') return 0;
  return k >= 1 && k <= 13 ? k : 0;
}

RobotDeath::RobotDeath(LevelContext& level) : level(level) {}

void RobotDeath::robotKilled(Robot& robot) {
  const int kind = robotKindOfTag(robot.myName());
  if (!kind || !robot.sprite) return;
  auto& eng = level.engine();
  auto sprite = robot.sprite;

  sprite->setSequence("robot_1_deadSide");
  sprite->play();
  if (level.back) {
    if (auto* coins = level.pieces.updateCoins.get()) coins->earnCoinsKilledRobot(kind, *level.back);
    if (auto* score = level.pieces.updateScore.get()) score->earnScoreKilledRobot(kind, *level.back);
  }
  // Ends the chase chain and any wait.
  eng.transitions().cancel(sprite.get());
  if (robot.healthBar) robot.healthBar->removeSelf();
  if (robot.healthBarBG) robot.healthBarBG->removeSelf();
  robot.setMyName("");
  eng.physics().setSensor(*sprite, true);

  engine::TweenParams fade = level.tween();
  fade.alpha = 0;
  fade.time = kFadeMs;
  LevelContext* ctx = &level;
  // A level torn down first cancels the fade.
  fade.onComplete = [ctx](const engine::ObjectPtr& obj) {
    obj->removeSelf();
    robotFaded(*ctx);
  };
  eng.transitions().to(sprite, std::move(fade));
}

void robotFaded(LevelContext& level) {
  if (!level.robotsLeft.empty()) level.robotsLeft.pop_back();
  if (level.modes && showsRobotsLeft(level.store()))
    level.modes->showRobotsLeft(static_cast<int>(level.robotsLeft.size()));
  // A defeat meanwhile (g_i_f is 1) keeps the level lost.
  if (level.robotsLeft.empty() && level.store().getNumber("g_i_f") == 0 && !level.levelWon)
    levelCompleteByLastRobot(level);
}

void levelCompleteByLastRobot(LevelContext& level) {
  auto& eng = level.engine();
  // The totals are taken now: a battle started before the commit keeps its own.
  const double coins = level.pieces.updateCoins ? level.pieces.updateCoins->earnedCoins : 0;
  const double score = level.pieces.updateScore ? level.pieces.updateScore->earnedScore : 0;
  engine::TimerOptions o;
  o.owner = std::weak_ptr<const void>(level.runToken);
  LevelContext* ctx = &level;
  eng.timers().performWithDelay(
      kCommitDelayMs,
      [ctx, coins, score](const engine::TimerEvent&) {
        commitEarned(ctx->store(), ctx->engine().console(), "c_s_2", coins, "coins updated");
        commitEarned(ctx->store(), ctx->engine().console(), "s_r_1", score, "score updated");
      },
      o);
  level.levelWon = true;
  if (level.character && level.character->sprite) {
    eng.physics().removeBody(*level.character->sprite);
    level.character->sprite->isVisible = false;
  }
  eng.scenes().showOverlay("scene.game.lib.gameCompleteOverlay");
}

void RobotDeath::colourHealthBar(Robot& robot) {
  if (!robot.healthBar) return;
  const double h = level.robotHealth, m = robot.health;
  if (h > 0.7 * m)
    robot.healthBar->fill = engine::Color::rgb(0, 1, 0, robot.healthBar->fill.a);
  else if (h > 0.5 * m)
    robot.healthBar->fill = engine::Color::rgb(1, 1, 0, robot.healthBar->fill.a);
  else if (h < 0.3 * m)
    robot.healthBar->fill = engine::Color::rgb(1, 0, 0, robot.healthBar->fill.a);
  // From 30 % to 50 % the bar keeps its colour.
}

void RobotDeath::showDamageNumber(double amount, double x, double y) {
  if (!level.back) return;
  auto& eng = level.engine();
  engine::TextOptions o;
  o.text = std::to_string(nearestWhole(amount));
  o.font = level.game.globals().FONT;
  o.fontSize = 20;
  auto text = eng.display().newText(level.back.get(), o);
  text->name = "damageNumber";
  text->x = x - static_cast<double>(level.random(-30, 30));
  text->y = y - 40 - static_cast<double>(level.random(-30, 30));
  engine::TweenParams p = level.tween();
  p.x = x - static_cast<double>(level.random(-30, 30));
  p.y = y - 120;
  p.time = 700;
  p.onComplete = [](const engine::ObjectPtr& obj) { obj->removeSelf(); };
  eng.transitions().to(text, std::move(p));
}

namespace {

void makeFenceWall(LevelContext& level) {
  if (!level.back) return;
  auto& eng = level.engine();
  const Position& pos = level.position();
  const double fenceHeight = level.fence ? level.fence->height : 100;
  auto wall = eng.display().newRect(level.back.get(), pos.CX, 0, pos.CWA, 20);
  wall->name = "fenceWall";
  wall->y = pos.CY + 100 - fenceHeight + 10;  // top edge at CY + 100 - the fence's height
  wall->isVisible = false;
  engine::BodyDef body;
  body.type = engine::BodyDef::Type::staticBody;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::box;
  f.halfWidth = pos.CWA / 2;
  f.halfHeight = 10;
  f.bounce = 0.4;
  f.friction = 0.6;
  body.fixtures.push_back(f);
  if (!eng.physics().addBody(wall, body)) eng.console().print("fence wall without a body");
}

// Holds obj 0.3 of its size inside the sides and the bottom of the play area
// and, with holdTop, below the fence line.
void keepInPlayArea(engine::DisplayObject& s, const Position& pos, bool holdTop) {
  const double w = s.width, h = s.height;
  if (s.x > pos.R - 0.3 * w)
    s.x = pos.R - 0.3 * w;
  else if (s.x < pos.L + 0.3 * w)
    s.x = pos.L + 0.3 * w;
  if (s.y > pos.B - 0.3 * h)
    s.y = pos.B - 0.3 * h;
  else if (holdTop && s.y < pos.CY + 0.3 * h)
    s.y = pos.CY + 0.3 * h;
}

void clampCharacter(LevelContext& level) {
  Character* c = level.character;
  if (!c || !c->sprite) return;
  keepInPlayArea(*c->sprite, level.position(), true);
  if (c->isDead || level.levelWon) {
    level.engine().afterPhysics().remove(level.clampListener);
    level.clampListener = 0;
  }
}

// Traps and blasts push robots as they push him; they stay on the screen too.
// Their top is left free: the fence wall's body holds them, and they stand and
// leap above it by their own steps.
void clampRobots(const LevelContext& level) {
  const Position& pos = level.position();
  for (const RobotPtr& r : level.robots)
    if (r && r->sprite && !r->sprite->isRemoved()) keepInPlayArea(*r->sprite, pos, false);
}

}  // namespace

void defineRobotDeath(LevelContext& level) {
  level.death = std::make_unique<RobotDeath>(level);
  makeFenceWall(level);
  LevelContext* ctx = &level;
  // After the physics step: a grenade's blast pushes him within the step, and
  // the frame must not show him past the fence.
  level.clampListener = level.afterEveryStep([ctx](const engine::FrameEvent&) { clampCharacter(*ctx); });
  level.afterEveryStep([ctx](const engine::FrameEvent&) { clampRobots(*ctx); });
}

}  // namespace game
