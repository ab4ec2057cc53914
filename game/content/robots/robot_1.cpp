/*
 * Sets up a melee robot and, when the save value "r_g_l" is 1, gives each new one a countdown
 * mine. The constructor fills in stats and distance checks for the base module, and createExtras
 * starts the mine. A mine is a spark, a text and later a blast, tied together by one Mine record
 * that two timers share. The first timer counts down and sets off the blast; the second removes
 * the spark and what the blast left.
 */
#include "game/content/robots/robot_1.hpp"

#include <cstdio>

#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"

namespace game {
namespace {

// A sequence row holds the name, the first frame's prefix, the frame count, the time in ms and the
// loop count, where 0 repeats without end.
RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 1;
  s.health = {200, 400, 250, 300, std::nullopt};
  s.damage = 20;
  s.sequences = {
      {"robot_1_Attack", "Attack_000", 20, 1000, 0},       {"robot_1_deadSide", "Death_000", 16, 1600, 1},
      {"robot_1_sideRun", "Run_000", 14, 1000, 0},         {"robot_1_sideRunAttack", "Run_Attack_000", 14, 1000, 0},
      {"robot_1_sideWalk", "Walk_000", 12, 1200, 0},
  };
  s.dungeonHueInCreate = true;
  return s;
}

constexpr double kMineTicks = 5;
constexpr double kMineLifeMs = 5500;

}  // namespace

// One Run-mode mine: what its countdown and its removal act on.
struct Robot1::Mine {
  // The timers keep this record alive, but its handles are weak, so display objects can go earlier
  // with their group. The blast and circle handles stay empty until mineBlast fills them.
  std::weak_ptr<engine::SpriteObject> spark;
  std::weak_ptr<engine::TextObject> text;
  std::weak_ptr<engine::SpriteObject> blast;
  std::weak_ptr<engine::CircleObject> circle;
  std::weak_ptr<Robot> robot;
  std::weak_ptr<engine::Group> group;
  int count = static_cast<int>(kMineTicks);
};

Robot1::Robot1(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 60;
  behave.speedReborn = 90;
  behave.speedRun = 130;
  behave.turn = 1;
  behave.dungeonHue = true;
  behave.moving = "robot_1_sideRun";
  behave.stepSound = &SfxGame::robotSteps;
  behave.barOffset = {-10, -50};

  RobotCheck close;
  close.below = 10;
  close.sounds = {&SfxGame::robot1SaysExterminate};
  close.waitMs = 500;

  RobotCheck strike;
  strike.above = 10;
  strike.below = 15;
  strike.side = true;
  strike.sequence = "robot_1_Attack";
  // The blow falls 400 ms into the attack; the wait of 1000 ms below equals one pass of the attack
  // sequence.
  strike.delayed.push_back({400, 0, [this](const AttackArgs& a) { robot_1AttackMeleeLike(a.rx, a.ry); }});
  strike.waitMs = 1000;

  // The two ranges meet at 10: closer than that he speaks, from there to 15 he strikes.
  behave.checks = {close, strike};
}

void Robot1::robot_1AttackMeleeLike(double x, double y) {
  strike({&SfxGame::robotHitsPlayer, 0, "Robot_1_MeleeLike", 20, bothSides(60)}, x, y);
}

void Robot1::createExtras(Robot& robot) {
  if (level.store().getNumber("r_g_l") == 1) startMine(robot);
}

void Robot1::startMine(Robot& robot) {
  engine::Group* g = group();
  if (!g) return;
  // Both sheets are built for the first mine and shared by later ones. The flag is set first, so
  // the build is not repeated.
  if (!effectsLoaded) {
    effectsLoaded = true;
    blastSheet = buildSheet("scene.game.lib.sprites.bombEffect.bombEffect_sprite",
                            {{"mineBlow", "bomb_001", 7, 700, 1}});
    zapSheet = buildSheet("scene.game.lib.sprites.dmgRobotEffect.dmgRobotEffect_sprite",
                          {{"dmgRobotEffect", "zap_12_blue_01", 42, 4200, 1}});
  }
  auto& eng = level.engine();
  const auto& pos = level.position();

  auto spark = eng.display().newSprite(g, zapSheet.sheet, zapSheet.sequences);
  spark->name = "lightningMine";
  spark->xScale = spark->yScale = 1.2;
  spark->play();
  engine::BodyDef body;
  body.type = engine::BodyDef::Type::dynamicBody;
  // A sensor reports contacts without pushing anything, and zero gravity keeps the dynamic body
  // from falling.
  body.isSensor = true;
  body.gravityScale = 0;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::circle;
  f.radius = 16;
  f.isSensor = true;
  body.fixtures.push_back(f);
  (void)eng.physics().addBody(spark, body);

  engine::TextOptions t;
  t.text = "5";
  t.font = level.game.globals().FONT;
  t.fontSize = 34;
  t.x = pos.CW - 20;
  t.y = pos.CH - 200;
  auto text = eng.display().newText(g, t);
  text->name = "lightningMineText";
  text->fill = engine::Color::rgb(1, 1, 1);

  robot.lightningMine = spark;
  robot.lightningMineText = text;
  // The module's pair is overwritten by each later mine, while the robot keeps its own.
  lightningMine = spark;
  lightningMineText = text;

  auto mine = std::make_shared<Mine>();
  mine->spark = spark;
  mine->text = text;
  mine->group = std::static_pointer_cast<engine::Group>(g->self());
  // The handle comes from newestRobot, not from the argument, so this must run while the robot
  // passed in is still the newest.
  mine->robot = newestRobot();

  LevelContext* ctx = &level;
  eng.timers().performWithDelay(
      1000,
      [this, ctx, mine](const engine::TimerEvent& ev) {
        ctx->play(ctx->sfxGame().abilityBombCountdown, 28);
        // The text starts at 5 and the first tick comes after 1000 ms, so the five ticks show 4,
        // 3, 2, 1 and 0, with the blast at 5000 ms.
        --mine->count;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%2d", mine->count);
        auto text = mine->text.lock();
        if (text) text->setText(buf);
        if (mine->count == 0) {
          ctx->play(ctx->sfxGame().robotSelfExplosion);
          mineBlast(*mine);
          if (text) text->removeSelf();
          // The comparisons keep this mine from clearing the text handle of a newer one.
          if (auto r = mine->robot.lock(); r && r->lightningMineText == text) r->lightningMineText.reset();
          if (lightningMineText.lock() == text) lightningMineText.reset();
        }
        // The tick that finds the level over still beeps and counts.
        if (ctx->levelFinished()) ctx->engine().timers().cancel(ev.source);
      },
      level.timerOptions(static_cast<int>(kMineTicks)));

  // Runs 500 ms after the blast at 5000 ms, so the 700 ms blast picture is cut short. Being
  // separate from the countdown, it also removes the spark when that was cancelled early.
  eng.timers().performWithDelay(
      kMineLifeMs,
      [mine](const engine::TimerEvent&) {
        if (auto s = mine->spark.lock()) s->removeSelf();
        if (auto b = mine->blast.lock()) b->removeSelf();
        if (auto c = mine->circle.lock()) c->removeSelf();
      },
      level.timerOptions());
}

void Robot1::mineBlast(Mine& mine) {
  auto spark = mine.spark.lock();
  auto g = mine.group.lock();
  // Without a spark there is no blast, so removing the spark early disarms the mine.
  if (!spark || spark->isRemoved() || !g || g->isRemoved()) return;
  // Read at the moment of the blast, so it goes off wherever the spark has got to.
  const double mx = spark->x, my = spark->y;

  const Blast b = blast(*g, mx, my, 80, false, "robot_1_LightningMine", 80, blastSheet, "mineBlow", "mineBlow");
  // Stored for the cleanup timer, which finds both through the shared record.
  mine.blast = b.sprite;
  mine.circle = b.area;
}

}  // namespace game
