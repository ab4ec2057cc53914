/*
 * Turns touches and simulator keys into a direction, walks the soldier by it frame by frame,
 * shoots the way he last faced and runs the rebirth shield. Input goes through setMovement, which
 * stores the direction and picks the animation; moveStep then applies it until a release sets (0,
 * 0). The shield blanks the soldier's ID while it lasts and gives it back at the end if he is
 * alive. create binds the soldier and the group, so it has to run before input or the shield can
 * do anything.
 */
#include "game/soldiers/game_buttons.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/system/system.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"
#include "game/soldiers/character.hpp"

namespace game {

namespace {
constexpr const char* kShieldSheet = "scene.game.lib.sprites.shield.shield_sprite";
constexpr double kBulletSpeed = 1600;
// Distance from the soldier's position to the bullet's start, along the line of fire.
constexpr double kBulletOffset = 35;
}  // namespace

GameButtons::GameButtons(LevelContext& level) : ctx(level) {}

GameButtons::~GameButtons() { release(); }

// Id 0 means nothing is registered. Each id is zeroed once given back, so calling this twice, as
// create followed by the destructor does, removes nothing a second time.
void GameButtons::release() {
  auto& eng = ctx.engine();
  if (keyListener) eng.system().removeKeyListener(keyListener);
  keyListener = 0;
  if (frameListener) eng.frames().remove(frameListener);
  frameListener = 0;
  if (shieldFollower) eng.frames().remove(shieldFollower);
  shieldFollower = 0;
  if (shieldTimer) eng.timers().cancel(shieldTimer);
  shieldTimer = 0;
}

engine::Group& GameButtons::create(engine::Group& group, Character& character, std::function<void()> idle) {
  // An earlier frame listener left in place would call moveStep twice a frame and double his
  // speed.
  release();
  parent = &group;
  soldier = &character;
  idleAction = std::move(idle);
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  auto& store = ctx.store();
  const Position& pos = ctx.position();

  // 1.
  step = store.has("a_t_v_11_e") && store.getNumber("a_t_v_11_e") == 1 ? 3.75 : 3;
  inX = inY = 0;
  isMoving = false;
  // Also the way a shot or a grenade goes before he has moved at all.
  moveDirectionState = "right";

  // 2. and 3.
  if (!ctx.levelFinished()) {
    frameListener = ctx.onEveryFrame([this](const engine::FrameEvent&) { moveStep(); });
    if (ctx.game.simulator())
      keyListener = eng.system().addKeyListener([this](const engine::KeyEvent& k) { return onKey(k.keyName, k.phase == "down"); });
  }

  // 4. The pad, its zones, the fire button.
  const double padX = pos.L + 190, padY = pos.T + pos.CHA - 150;
  auto pad = disp.newImageRect(&group, "scene/game/img/gui/pad.png", 180, 180);
  pad->x = padX;
  pad->y = padY;
  pad->alpha = 0.7;
  pad->name = "pad";
  struct Zone {
    const char* which;
    double ox, oy;
  };
  // Up and down lie clear of the side zones, which span 45 either side of the pad's centre line.
  // Left and right overlap in the middle: left reaches 22.5 past the centre and right starts 22.5
  // before it.
  for (const Zone& z : {Zone{"up", 0, -90}, Zone{"down", 0, 90}, Zone{"left", -90, 0}, Zone{"right", 90, 0}}) {
    auto zone = disp.newRoundedRect(&group, padX + z.ox, padY + z.oy, 225, 90, 20);
    // Not drawn, yet still open to touches: the pad picture is what the player sees.
    zone->isVisible = false;
    zone->isHitTestable = true;
    zone->name = std::string("pad_") + z.which;
    // A copy of its own for the handler, because z lives no longer than the loop.
    const std::string which = z.which;
    zone->addEventListener("touch", [this, which](engine::Event& ev) { return onControlTouch(ev, which); });
  }
  const double fireX = pos.R - 80, fireY = pos.T + pos.CHA - 70;
  auto fireImage = disp.newImageRect(&group, "scene/game/img/gui/fireButton.png", 100, 100);
  fireImage->x = fireX;
  fireImage->y = fireY;
  fireImage->name = "fireButton";
  // The touch target is a circle of radius 48 inside the 100 wide picture, so its corners do not
  // fire.
  auto fire = disp.newCircle(&group, fireX, fireY, 48);
  fire->isVisible = false;
  fire->isHitTestable = true;
  fire->name = "fire";
  fire->addEventListener("touch", [this](engine::Event& ev) { return onControlTouch(ev, "fire"); });

  // 5. The rebirth shield.
  reborn = nullptr;
  countdown = nullptr;
  shield = nullptr;
  if (store.has("i_s_r_n") && store.getNumber("i_s_r_n") == 1) setupRebornAbility();
  return group;
}

// Moved acts like Began, so a finger sliding into a zone steers without a fresh press, and each
// move event on the fire button calls charMoveAndShoot again.
bool GameButtons::onControlTouch(engine::Event& ev, const std::string& which) {
  using Phase = engine::Event::Phase;
  const bool down = ev.phase == Phase::Began || ev.phase == Phase::Moved;
  if (which == "fire") {
    if (down) charMoveAndShoot();
  } else if (down) {
    if (which == "up") setMovement(0, -1);
    else if (which == "down") setMovement(0, 1);
    else if (which == "left") setMovement(-1, 0);
    else setMovement(1, 0);
  }
  if (ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) {
    // setMovement starts the looping footsteps but does not stop them. A shot halts the soldier
    // too, so letting go of the fire button also has to silence them.
    ctx.engine().audio().stop(kFootstepsChannel);
    if (which != "fire") {
      setMovement(0, 0);
      // Set here as well, because setMovement returns before its idle action when a shot has
      // already zeroed the direction.
      if (soldier && soldier->sprite) {
        soldier->sprite->setSequence("soldier_1_sideIdle");
        soldier->sprite->play();
      }
    }
  }
  return true;
}

// Values equal to the stored ones return early, so a stream of move events does not restart the
// walk or the footsteps.
void GameButtons::setMovement(std::optional<int> dx, std::optional<int> dy) {
  bool changed = false;
  if (dx && *dx != inX) {
    inX = *dx;
    changed = true;
  }
  if (dy && *dy != inY) {
    inY = *dy;
    changed = true;
  }
  if (!changed || !soldier || !soldier->sprite) return;
  auto& sprite = *soldier->sprite;

  if (inX != 0 || inY != 0) {
    std::string facing;
    // Sideways wins a tie: (1, -1) faces right.
    if (std::abs(inX) >= std::abs(inY)) facing = inX > 0 ? "right" : "left";
    else facing = inY > 0 ? "down" : "up";
    if (facing == "right" || facing == "left") {
      sprite.setSequence("soldier_1_sideWalk");
      // One side view serves both ways, mirrored for left.
      sprite.xScale = facing == "right" ? 1 : -1;
    } else {
      sprite.setSequence(facing == "up" ? "soldier_1_backWalk" : "soldier_1_frontWalk");
    }
    ctx.play(ctx.sfxGame().playerFootSteps, kFootstepsChannel, -1);
    moveDirectionState = facing;
    isMoving = true;
    sprite.play();
  } else {
    // moveDirectionState is left alone, so a standing soldier still shoots and throws the way he
    // last faced.
    sprite.pause();
    isMoving = false;
    if (idleAction) idleAction();
  }
}

void GameButtons::moveStep() {
  if (soldier && soldier->sprite && !soldier->sprite->isRemoved()) {
    auto& sprite = *soldier->sprite;
    // step is a distance per frame, not per second: at 3 and 60 frames a second he covers 180 a
    // second.
    sprite.x += step * inX;
    sprite.y += step * inY;
    if ((inX != 0 || inY != 0) && !sprite.isPlaying()) sprite.play();
  }
  // Checked after the move. Zeroing the id keeps release from removing the listener again.
  if (ctx.levelFinished()) {
    ctx.engine().frames().remove(frameListener);
    frameListener = 0;
  }
}

// Returns true just for a press of one of the four keys. A release stops him whichever key it was.
bool GameButtons::onKey(const std::string& key, bool down) {
  if (ctx.levelFinished()) {
    ctx.engine().system().removeKeyListener(keyListener);
    keyListener = 0;
    return false;
  }
  if (!down) {
    ctx.engine().audio().stop(kFootstepsChannel);
    setMovement(0, 0);
    return false;
  }
  if (key == "a") setMovement(-1, 0);
  else if (key == "d") setMovement(1, 0);
  else if (key == "w") setMovement(0, -1);
  else if (key == "s") setMovement(0, 1);
  else return false;
  return true;
}

void GameButtons::charMoveAndShoot() {
  if (!soldier || !soldier->sprite) return;
  auto* mag = ctx.pieces.spawningGunBullets.get();
  if (mag) mag->fireBullet();
  // Read after fireBullet, so the count and the bullet are those the shot left behind.
  const int total = mag ? mag->totalBullets : 0;
  auto bullet = mag ? mag->bullets : nullptr;
  const double x = soldier->x(), y = soldier->y();
  auto& physics = ctx.engine().physics();

  auto aim = [&](double bx, double by, double vx, double vy, std::optional<double> rotation) {
    // With nothing to fire no bullet is sent off, but the soldier still stops and takes his pose
    // below.
    if (total <= 0 || !bullet) return;
    bullet->x = bx;
    bullet->y = by;
    if (rotation) bullet->rotation = *rotation;
    physics.setLinearVelocity(*bullet, vx, vy);
  };

  std::string sequence;
  if (moveDirectionState == "up") {
    aim(x, y - kBulletOffset, 0, -kBulletSpeed, std::nullopt);
    sequence = "soldier_1_backShoot";
  } else if (moveDirectionState == "down") {
    aim(x, y + kBulletOffset, 0, kBulletSpeed, std::nullopt);
    sequence = "soldier_1_frontShoot";
  } else if (moveDirectionState == "right") {
    aim(x + kBulletOffset, y, kBulletSpeed, 0, 90.0);
    // Sideways, a count of 1 or less shows the idle pose; up and down use the shooting pose
    // whatever the count.
    sequence = total <= 1 ? "soldier_1_sideIdle" : "soldier_1_sideShoot";
  } else {
    aim(x - kBulletOffset, y, -kBulletSpeed, 0, -90.0);
    sequence = total <= 1 ? "soldier_1_sideIdle" : "soldier_1_sideShoot";
  }
  // Has to come before the sequence is set: when he was walking, this runs the idle action, which
  // would overwrite the shooting pose.
  setMovement(0, 0);
  soldier->sprite->setSequence(sequence);
  soldier->sprite->play();
}

// ---- Rebirth shield ---------------------------------------------------------

void GameButtons::setupRebornAbility() {
  const Position& pos = ctx.position();
  sequenceRebornData.clear();
  shieldSheet = nullptr;
  if (const SheetDescriptor* d = ctx.sheet(kShieldSheet)) {
    shieldSheet = d->getSheet();
    if (auto s = makeSequence(*d, "abilityRebornShield", "shield-0", 15, 1500, 0)) sequenceRebornData.push_back(*s);
  } else {
    // The button is still built and the shield still works, just without a picture.
    ctx.engine().console().print(std::string("missing sheet ") + kShieldSheet);
  }
  // Above the ability button (centred 180 above the bottom) by a button and a
  // gap: 60 apart, as first laid out, the two overlapped.
  const double y = pos.CH - 180 - CooldownButton::kSize - CooldownButton::kGap;
  // This y is 250 above the bottom (180 + 64 + 6): the ability button's top edge is at 212 and
  // this one's bottom edge at 218.
  reborn = std::make_shared<CooldownButton>(ctx, *parent, "scene/game/img/ability/shield.png", pos.CW - 60, y, 14,
                                            "rebornAbility", [this] { tapRebornAbility(); });
}

void GameButtons::tapRebornAbility() {
  if (!reborn || !reborn->isEnabled()) return;
  ctx.play(ctx.sfxGame().abilityClick);
  reborn->button()->setEnabled(false);
  abilityRebornCooldown(*reborn);
  doRebornAbilityAction(reborn->which());
}

void GameButtons::abilityRebornCooldown(CooldownButton& button) {
  // startCooldown skips the callback once the button is gone, so the captured reference is not
  // used after that.
  button.startCooldown(button.waitTime(), [this, &button] { abilityRebornIsCool(button); });
}

void GameButtons::abilityRebornIsCool(CooldownButton& button) { button.cooled(); }

void GameButtons::doRebornAbilityAction(const std::string& tag) {
  if (tag != "rebornAbility" || !soldier || !parent) return;
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  const Position& pos = ctx.position();
  // Ends a shield that is still running, so its follower and timer do not carry on beside the new
  // ones.
  endShield();

  engine::TextOptions t;
  t.text = "5";
  t.x = pos.CW - 20;
  t.y = pos.CH - 260;
  t.font = ctx.game.globals().FONT;
  t.fontSize = 28;
  countdown = disp.newText(parent, t);
  countdown->name = "rebornCountdown";
  ctx.play(ctx.sfxGame().abilityShieldOn);
  if (shieldSheet) {
    shield = disp.newSprite(parent, shieldSheet, sequenceRebornData);
    shield->name = "rebornShield";
    shield->alpha = 0.4;
    shield->x = soldier->x();
    shield->y = soldier->y();
    shield->setSequence("abilityRebornShield");
    shield->play();
  }
  // Blanks the ID again on every frame, so an ID set by other code during the shield does not
  // last.
  shieldFollower = ctx.onEveryFrame([this](const engine::FrameEvent&) {
    if (shield && soldier && soldier->sprite) {
      shield->x = soldier->x();
      shield->y = soldier->y();
    }
    characterRebornDamageImmune();
  });
  characterRebornDamageImmune();

  shieldCount = 5;
  // Five ticks a second apart take the count from 5 to 0; the fifth ends the shield.
  shieldTimer = eng.timers().performWithDelay(
      1000,
      [this](const engine::TimerEvent&) {
        ctx.play(ctx.sfxGame().abilityShieldOn);
        --shieldCount;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%2d", shieldCount);
        if (countdown) countdown->setText(buf);
        if (shieldCount > 0) {
          characterRebornDamageImmune();
          return;
        }
        // Cleared first, so endShield does not cancel the timer from inside its own last tick.
        shieldTimer = 0;
        endShield();
        characterRebornDamageNotImmune();
      },
      ctx.timerOptions(5));
}

// Does not restore the ID; the timer's last tick does that afterwards.
void GameButtons::endShield() {
  auto& eng = ctx.engine();
  if (shieldFollower) eng.frames().remove(shieldFollower);
  shieldFollower = 0;
  if (shieldTimer) eng.timers().cancel(shieldTimer);
  shieldTimer = 0;
  if (shield) shield->removeSelf();
  shield = nullptr;
  if (countdown) countdown->removeSelf();
  countdown = nullptr;
}

// The blank ID is all there is to the immunity: updateHealth does not look at it, so his own
// grenade still costs him health.
void GameButtons::characterRebornDamageImmune() {
  if (soldier && soldier->sprite) soldier->setID("");
}

void GameButtons::characterRebornDamageNotImmune() {
  // Without the isDead test, a soldier who died under the shield would get back the ID that die
  // cleared.
  if (soldier && soldier->sprite && !soldier->isDead) soldier->setID(Character::kID);
}

}  // namespace game
