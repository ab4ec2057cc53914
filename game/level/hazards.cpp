/*
 * Applies the effects of a contact on the soldier or his cover: health loss, a forced move, a
 * stopped bullet, or a pickup that pays out. The functions work through the level context, reading
 * its soldier, pieces and sounds and handing moves and delayed work to the engine. Timers and
 * transitions carry the level's tag, and the chained sound checks the life token, so a teardown
 * drops what is still pending. Pieces may be absent from their slots, so each is tested before
 * use.
 */
#include "game/level/hazards.hpp"

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/rewards.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"

namespace game {

namespace {

// The attacker's `damage` as it is now; a robot body that carries none takes its kind's.
double damageOf(LevelContext& level, const engine::ObjectPtr& attacker) {
  // A `damage` prop of 0 still counts as set, so the robot lookup runs just for bodies without the
  // prop.
  const engine::Value v = attacker->get("damage");
  if (!engine::isNil(v)) return engine::asNumber(v, 0);
  if (const Robot* r = level.findRobot(attacker.get())) return r->damage;
  return 0;
}

// Plays `first` and, once it has played to its end, `then`.
void playThen(LevelContext& level, const engine::SoundHandle& first, const engine::SoundHandle& then) {
  // A sound's completion is not among what the level cancels by tag, so the callback tests the
  // life token itself. Without that, a sound ending after teardown would start `then` in the next
  // level. A sound that was cut short starts nothing.
  engine::PlayOptions o;
  LevelContext* ctx = &level;
  std::weak_ptr<const void> life = level.lifeToken();
  engine::SoundHandle next = then;
  o.onComplete = [ctx, life, next](int, bool completed) {
    if (completed && !life.expired()) ctx->play(next);
  };
  level.engine().audio().play(first, std::move(o));
}

// A transition of the soldier to (x, y) in his parent's frame.
void moveSoldier(LevelContext& level, double x, double y, double ms) {
  engine::TweenParams p = level.tween();
  p.x = x;
  p.y = y;
  p.time = ms;
  level.engine().transitions().to(level.character->sprite, std::move(p));
}

}  // namespace

// Goes by way of content coordinates, because the two objects may sit in different groups. With
// plain offsets, x 10 in a group at 100 is 110 in content, which is 70 in a target group at 40. An
// object without a parent has its coordinates taken as content coordinates.
void pointInParentOf(const engine::DisplayObject& target, const engine::DisplayObject& from, double& x, double& y) {
  double cx = from.x, cy = from.y;
  if (const engine::Group* p = from.parent()) p->localToContent(from.x, from.y, cx, cy);
  x = cx;
  y = cy;
  if (const engine::Group* p = target.parent()) p->contentToLocal(cx, cy, x, y);
}

// The damage is read before the attacker is removed. With no soldier nothing happens at all, so
// the attacker stays whatever `after` says.
void hurtSoldier(LevelContext& level, const engine::ObjectPtr& attacker, AfterHit after) {
  if (!level.soldier) return;
  level.soldier->updateHealth(damageOf(level, attacker));
  if (after == AfterHit::removed) {
    attacker->removeSelf();
  } else if (after == AfterHit::removedLater) {
    // The weak reference lets the attacker vanish during the 600 ms without being kept alive by
    // the timer.
    engine::WeakObject w = attacker;
    level.engine().timers().performWithDelay(
        600,
        [w](const engine::TimerEvent&) {
          if (auto o = w.lock()) o->removeSelf();
        },
        level.timerOptions(1));
  }
}

// The destination is worked out once, at contact; a teleporter that moves during the transition is
// not followed.
void teleportSoldier(LevelContext& level, const engine::ObjectPtr& teleporter) {
  if (!level.character || !level.character->sprite) return;
  double x = 0, y = 0;
  pointInParentOf(*level.character->sprite, *teleporter, x, y);
  moveSoldier(level, x, y, 2000);
}

void throwSoldier(LevelContext& level, const engine::ObjectPtr& pad) {
  if (!level.character || !level.character->sprite) return;
  level.play(level.sfxGame().trapJumpad);
  double x = 0, y = 0;
  pointInParentOf(*level.character->sprite, *pad, x, y);
  // The offsets are drawn separately, and b is subtracted because y grows downwards. A pad at
  // (200, 300) with a = 50 and b = 80 sends the soldier to (250, 220).
  const auto a = level.random(30, 100), b = level.random(30, 100);
  moveSoldier(level, x + static_cast<double>(a), y - static_cast<double>(b), 300);
}

void coverStopsBullet(const engine::ObjectPtr& bullet) { bullet->removeSelf(); }

// Sound and removal come first and need no piece; payment, damage and refill each depend on the
// pieces they use.
void collectGun(LevelContext& level, const engine::ObjectPtr& item) {
  const auto& sfx = level.sfxGame();
  playThen(level, sfx.gunPickUp, sfx.coinsCollected);
  item->removeSelf();
  auto& p = level.pieces;
  if (level.back) {
    if (p.updateCoins) p.updateCoins->earnCoinsCollectedGun(*level.back);
    if (p.updateScore) p.updateScore->earnScoreCollectedGun(*level.back);
  }
  // The row is the spawner's latest, not something read from `item`. With no row yet, the bullet
  // damage keeps its previous value.
  if (p.spawningGuns && p.spawningGuns->spawn_random_guns) {
    const double g = p.spawningGuns->spawn_random_guns->gunDamage;
    level.damageRobotWithGun =
        gunDamageWithAvatars(g, flagIsOne(level.store(), "a_t_v_1_e"), flagIsOne(level.store(), "a_t_v_5_e"));
  }
  if (p.spawningGunBullets && level.back) p.spawningGunBullets->bulletsLeftFunc(*level.back);
}

// The coin goes and sounds even when there is no back group, but then nothing is paid.
void collectBigCoin(LevelContext& level, const engine::ObjectPtr& item) {
  const auto& sfx = level.sfxGame();
  playThen(level, sfx.coinsPickUp, sfx.coinsCollected);
  item->removeSelf();
  auto& p = level.pieces;
  if (!level.back) return;
  if (p.updateCoins) p.updateCoins->earnCoinsCollectedBigCoin(*level.back);
  if (p.updateScore) p.updateScore->earnScoreCollectedBigCoin(*level.back);
}

void collectBuff(LevelContext& level, const engine::ObjectPtr& item, int buff) {
  const auto& sfx = level.sfxGame();
  level.play(sfx.specialBuffPickUp);
  if (buff == 1) level.play(sfx.specialBuffRockets);
  // The middle 0 leaves the channel free to choose; the last argument is the loop count.
  if (buff == 2) level.play(sfx.specialBuffLightning, 0, -1);
  if (buff == 3) level.play(sfx.specialBuffSphere, 0, 2);
  item->removeSelf();
  LevelContext* ctx = &level;
  // The effect is made 100 ms after the contact, and the soldier's position is read then rather
  // than at pickup. Capturing the raw context works because the timer ends with the level.
  level.engine().timers().performWithDelay(
      100,
      [ctx, buff](const engine::TimerEvent&) {
        // `buff` must be 1 to 3, as it indexes three slots without a check: buff 3 reads slot 2.
        BuffSpawner* spawner = ctx->pieces.spawningBuff[static_cast<std::size_t>(buff - 1)].get();
        if (!spawner || !ctx->back) return;
        // The spheres home on where the soldier is now.
        double x = 0, y = 0;
        if (ctx->character && ctx->character->sprite) {
          x = ctx->character->x();
          y = ctx->character->y();
        }
        spawner->createEffect(*ctx->back, x, y);
      },
      level.timerOptions(1));
}

// The key is saved at once, even without a back group to show the count in. Coins and score
// differ: their pickups call just the earn functions, leaving the commit to other code.
void collectAlienKey(LevelContext& level, const engine::ObjectPtr& item) {
  level.play(level.sfxGame().keyPickUp);
  item->removeSelf();
  auto* keys = level.pieces.updateKeys.get();
  if (!keys) return;
  if (level.back) keys->earnKeysAfterCollection(*level.back);
  keys->updateCollectedKeys();
}

}  // namespace game
