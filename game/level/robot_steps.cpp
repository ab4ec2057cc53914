/*
 * Brings robots into the level and drives each by a chain of timed moves towards the soldier. A
 * pillar comes first; createRobot follows two seconds later and starts the per-frame follower and
 * the first step. A step puts one tween on the sprite, whose completion calls the next step, so
 * cancelling the sprite's tweens ends the chain. Checks on the step's length can add sounds,
 * delayed attacks or a wait that takes the move's place. Callbacks that act on a robot hold it
 * weakly and do nothing once it is gone.
 */
#include "game/level/robot_steps.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/text_fit.hpp"
#include "game/content/robots/robot_behaviour.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/rounding.hpp"
#include "game/soldiers/character.hpp"

namespace game {
namespace {

constexpr double kCreateAfterPillarMs = 2000;
constexpr double kHoldWaitMs = 1000;

}  // namespace

// Aims at the soldier, turns by turnDraw degrees and goes percentDraw percent of the distance.
// From (100, 200) to a soldier at (400, 600) the distance is 500; with turn 0 and 60 percent the
// length is 300 and the target (280, 440). At speed 50 and constant 1000 that takes 6000 ms. A
// speed of 0 or less gives time 0 and avoids the division.
StepMove planStepMove(engine::Vec2 robot, engine::Vec2 soldier, int turnDraw, int percentDraw, double speed,
                      double timeConstant) {
  StepMove m;
  const engine::Vec2 d = engine::sub(soldier, robot);
  m.angle = engine::angleDegrees(d) + turnDraw;
  m.length = engine::length(d) * percentDraw / 100.0;
  const engine::Vec2 step = engine::scale(engine::unitFromAngle(m.angle), m.length);
  m.target = {roundHalfUp(step.x) + roundHalfUp(robot.x), roundHalfUp(step.y) + roundHalfUp(robot.y)};
  m.timeMs = speed > 0 ? timeConstant * m.length / speed : 0;
  return m;
}

RobotSteps::RobotSteps(LevelContext& level) : level(level) {}

// Finds the owning pointer by address, so that callbacks can watch the robot without keeping it
// alive. A robot not in level.robots gets an empty handle, and a chain built on that stops at its
// first callback.
std::weak_ptr<Robot> RobotSteps::handle(const Robot& robot) const {
  for (const auto& r : level.robots)
    if (r.get() == &robot) return r;
  return {};
}

void RobotSteps::spawnRobotFromPillar(int kind) {
  RobotKind* module = level.pieces.robotKind(kind);
  const RobotBehaviour* b = robotBehaviour(module);
  if (!module || !b || !level.character || !level.back) return;
  const auto& pos = level.position();
  const double x = static_cast<double>(level.random(20, static_cast<long long>(std::floor(pos.CW - 50))));
  const double y = static_cast<double>(
      level.random(static_cast<long long>(std::ceil(pos.CY)), static_cast<long long>(std::floor(pos.CH - 50))));
  auto& timers = level.engine().timers();
  // With the soldier dead no further robot is planned, and the creation last scheduled is
  // cancelled.
  if (!level.character->isDead) {
    if (level.pieces.spawnRobotPillar) level.pieces.spawnRobotPillar->create(*level.back, x, y);
    if (b->scream) level.play(level.sfxGame().*(b->scream));
    LevelContext* ctx = &level;
    level.tmr_spawnRobotAfterPillar = timers.performWithDelay(
        kCreateAfterPillarMs,
        [ctx, kind, x, y](const engine::TimerEvent&) {
          if (ctx->steps) ctx->steps->createRobot(kind, x, y);
        },
        level.timerOptions());
  } else if (level.tmr_spawnRobotAfterPillar) {
    timers.cancel(level.tmr_spawnRobotAfterPillar);
  }
}

void RobotSteps::createRobot(int kind, double x, double y) {
  RobotKind* module = level.pieces.robotKind(kind);
  const RobotBehaviour* b = robotBehaviour(module);
  // The conditions are tested again because the level may have changed in the two seconds since
  // the pillar.
  if (!module || !b || !level.character || !level.back || level.back->isRemoved()) return;
  RobotPtr robot = module->create(*level.back, *level.character);
  if (!robot || !robot->sprite) return;
  robot->sprite->x = x;
  robot->sprite->y = y + b->placeDy;

  auto& store = level.store();
  if (b->dungeonHue && store.getNumber("d_g_l") == 1)
    robot->sprite->filter = {engine::Filter::Kind::HueRotate, static_cast<double>(level.random(50, 300))};
  // The reborn flag picks between two speeds; in Run, a kind that has its own speedRun overrides
  // either.
  robot->speed = store.getNumber("i_s_r_n") == 1 ? b->speedReborn : b->speed;
  if (b->speedRun && store.getNumber("r_g_l") == 1) robot->speed = *b->speedRun;

  // The robot must be in the list before its first step, because handle looks it up there for the
  // tween's callback.
  level.robots.push_back(robot);
  startFollower(robot, *b);
  robotBehaviourStep(*robot);
}

void RobotSteps::startFollower(const std::shared_ptr<Robot>& robot, const RobotBehaviour& b) {
  // The listener must know its own id to remove itself, but add returns the id only after the
  // lambda is built. The shared cell is filled in then and read on later frames.
  auto id = std::make_shared<engine::ListenerId>(0);
  std::weak_ptr<Robot> weak = robot;
  const engine::Vec2 offset = b.barOffset;
  auto& frames = level.engine().frames();
  const Position& pos = level.position();
  const engine::Bounds screen{pos.L, pos.T, pos.R, pos.B};
  *id = frames.add(
      [weak, id, offset, screen, &frames](const engine::FrameEvent&) {
        auto r = weak.lock();
        // A robot that has died (its tag is cleared) or gone is followed no more.
        if (!r || !r->sprite || r->sprite->isRemoved() || r->myName().empty()) {
          frames.remove(*id);
          return;
        }
        const double rx = r->sprite->x, ry = r->sprite->y;
        for (engine::DisplayObject* bar : {static_cast<engine::DisplayObject*>(r->healthBar.get()),
                                           static_cast<engine::DisplayObject*>(r->healthBarBG.get())})
          if (bar && !bar->isRemoved()) {
            bar->x = rx + offset.x;
            bar->y = ry + offset.y;
          }
        if (r->lightningMine && !r->lightningMine->isRemoved()) {
          r->lightningMine->x = rx;
          r->lightningMine->y = ry;
        }
        if (r->lightningMineText && !r->lightningMineText->isRemoved()) {
          r->lightningMineText->x = rx;
          r->lightningMineText->y = ry - 30;
          // Its robot may stand across the edge; the count stays whole.
          engine::keepInside(*r->lightningMineText, screen, 2);
        }
      },
      level.tag(), std::weak_ptr<const void>(level.lifeToken()));
}

// The wait is a tween that changes no position, used as a timer tied to the sprite. It therefore
// replaces a move in progress, and the cancel in robotKilled ends it like any move.
void RobotSteps::startWait(Robot& robot, double ms) {
  auto& tr = level.engine().transitions();
  tr.cancel(robot.sprite.get());
  auto t = level.tween();
  t.time = ms;
  LevelContext* ctx = &level;
  std::weak_ptr<Robot> weak = handle(robot);
  t.onComplete = [ctx, weak](const engine::ObjectPtr&) {
    if (auto r = weak.lock(); r && ctx->steps) ctx->steps->robotBehaviourStep(*r);
  };
  tr.to(robot.sprite, std::move(t));
}

void RobotSteps::robotBehaviourStep(Robot& robot) {
  const RobotBehaviour* b = robotBehaviour(level.pieces.robotKind(robot.kind));
  Character* soldier = level.character;
  if (!b || !soldier || !soldier->sprite || !robot.sprite || robot.sprite->isRemoved()) return;

  // The freeze: the robot stays on its frame where its last move left it.
  if (level.levelFinished()) {
    robot.sprite->pause();
    soldier->isDead = true;
  }
  // No new tween starts, so this robot's chain ends. The flag set above stops the other robots
  // too, each at its next step.
  if (soldier->isDead) return;

  const engine::Vec2 at{robot.sprite->x, robot.sprite->y};
  const engine::Vec2 target{soldier->x(), soldier->y()};
  // Closer than the hold distance the robot stays put and looks again after the wait; the sounds
  // and checks below are skipped.
  if (b->hold && engine::length(engine::sub(target, at)) < *b->hold) {
    startWait(robot, kHoldWaitMs);
    return;
  }

  const int turn = static_cast<int>(level.random(-b->turn, b->turn));
  const int percent = static_cast<int>(level.random(b->stepMin, b->stepMax));
  const StepMove move = planStepMove(at, target, turn, percent, robot.speed, b->timeConstant);

  auto& tr = level.engine().transitions();
  tr.cancel(robot.sprite.get());
  auto t = level.tween();
  t.x = move.target.x;
  t.y = move.target.y;
  t.time = move.timeMs;
  LevelContext* ctx = &level;
  std::weak_ptr<Robot> weak = handle(robot);
  t.onComplete = [ctx, weak](const engine::ObjectPtr&) {
    if (auto r = weak.lock(); r && ctx->steps) ctx->steps->robotBehaviourStep(*r);
  };
  tr.to(robot.sprite, std::move(t));

  // Whole pixels are compared, so a robot almost level with the soldier in x keeps its sequence
  // and facing instead of flickering between sides.
  const double sx = roundHalfUp(target.x), rx = roundHalfUp(at.x);
  if (sx != rx) {
    robot.sprite->setSequence(b->moving);
    robot.sprite->play();
    robot.sprite->xScale = sx < rx ? -1 : 1;
    if (b->stepSound) level.play(level.sfxGame().*(b->stepSound));
  }

  for (const RobotCheck& check : b->checks) {
    // Both bounds are exclusive and apply to the planned step, not to the distance from the
    // soldier: at distance 500 and 60 percent the tested length is 300, which a check with below
    // 300 does not match.
    if (!(move.length > check.above && move.length < check.below)) continue;
    int sign = 0;
    if (check.side) {
      // A sided check needs a left or right, so exactly equal x skips it. The unrounded values
      // count here: 99.8 against 100.2 gives -1, though both round to 100.
      if (target.x == at.x) continue;
      sign = target.x < at.x ? -1 : 1;
      robot.sprite->xScale = sign;
    }
    runCheck(robot, check, sign);
  }
}

void RobotSteps::runCheck(Robot& robot, const RobotCheck& check, int sign) {
  if (!check.sequence.empty()) {
    robot.sprite->setSequence(check.sequence);
    robot.sprite->play();
  }
  for (LevelSound s : check.sounds) level.play(level.sfxGame().*s);
  if (check.tauntDy && level.pieces.alienText)
    level.pieces.alienText->showAlienText(robot.sprite->x, robot.sprite->y + *check.tauntDy);

  for (const auto& d : check.delayed) {
    // A check without a side passes sign 0, so its calls bound to one facing are skipped.
    if (d.onlyFacing != 0 && d.onlyFacing != sign) continue;
    LevelContext* ctx = &level;
    std::weak_ptr<Robot> weak = handle(robot);
    auto call = d.call;
    // Positions are read when the call is made; a robot removed meanwhile makes none.
    level.engine().timers().performWithDelay(
        d.ms,
        [ctx, weak, call, sign](const engine::TimerEvent&) {
          auto r = weak.lock();
          if (!r || !r->sprite || r->sprite->isRemoved() || !ctx->character || !ctx->character->sprite) return;
          AttackArgs a{r->sprite->x, r->sprite->y, ctx->character->x(), ctx->character->y(), sign, *r,
                       *ctx->character};
          call(a);
        },
        level.timerOptions());
  }

  // This cancels the move the step has just begun: the robot stops where it is and plans afresh
  // after the wait.
  if (check.waitMs) startWait(robot, *check.waitMs);
}

void defineRobotSteps(LevelContext& level) { level.steps = std::make_unique<RobotSteps>(level); }

}  // namespace game
