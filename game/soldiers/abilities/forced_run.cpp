/*
 * Makes the soldier run by himself for up to five seconds in the direction his controls face. A
 * frame listener and a one-second timer share one Use: the listener moves the sprite, the timer
 * counts down and restarts the walk sequence. Both callbacks own the Use while `current` only
 * watches it, so end has to detach both. Time running out, a new run, death and a finished level
 * all lead to end.
 */
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/position.hpp"
#include "game/startup/save_store.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {
constexpr int kRunningChannel = 16;
}

// One run: the seconds left, the countdown and the per-frame run step.
struct ForcedRun::Use : std::enable_shared_from_this<ForcedRun::Use> {
  Soldier& soldier;
  LevelContext& ctx;
  // In px; run lowers it to 2.25 when the store holds 1 under a_t_v_11_e.
  double stride = 3;
  int secondsLeft = 5;
  std::shared_ptr<engine::TextObject> text;
  engine::ListenerId runStep = 0;
  engine::TimerId ticker = 0;
  bool over = false;

  explicit Use(Soldier& s) : soldier(s), ctx(s.level()) {}

  // Must hold before stepOnce, which uses the character and his sprite without a test.
  bool canRun() {
    Character* c = soldier.character();
    return c && c->sprite && !c->sprite->isRemoved() && !soldier.chracterIsDead && !ctx.levelFinished();
  }

  // One step of `stride` px in the facing direction.
  void stepOnce() {
    auto& sprite = *soldier.character()->sprite;
    const std::string& facing = soldier.controls().moveDirectionState;
    if (facing == "left") sprite.x -= stride;
    else if (facing == "right") sprite.x += stride;
    else if (facing == "up") sprite.y -= stride;
    else if (facing == "down") sprite.y += stride;
  }

  // `moveCharacter`.
  void moveCharacter() {
    if (!canRun()) return end();
    stepOnce();
    auto& audio = ctx.engine().audio();
    // Tested on each frame, so footsteps that start during the run don't sound over the running
    // loop.
    if (audio.isChannelPlaying(GameButtons::kFootstepsChannel)) audio.stop(GameButtons::kFootstepsChannel);
  }

  void tick() {
    --secondsLeft;
    if (text) text->setText(abilitykit::secondsText(secondsLeft));
    // A tick adds one stride to those of the frames; the fifth tick brings the count to 0 and goes
    // straight to end.
    if (secondsLeft > 0 && canRun()) {
      stepOnce();
      soldier.character()->sprite->setSequence("soldier_1_sideWalk");
      soldier.character()->sprite->play();
    }
    if (secondsLeft <= 0) end();
  }

  void end() {
    // Several paths can reach end for the same run; the flag makes the later calls do nothing, so
    // they can't stop the channel of a newer run.
    if (over) return;
    over = true;
    auto& eng = ctx.engine();
    eng.audio().stop(kRunningChannel);
    if (runStep) eng.frames().remove(runStep);
    if (ticker) eng.timers().cancel(ticker);
    runStep = ticker = 0;
    abilitykit::removeAll({text});
    text = nullptr;
  }
};

void ForcedRun::run(Soldier& soldier) {
  // The old run ends first: two listeners would double the speed, and ending it after the new
  // sound starts would silence that sound, as both use one channel.
  if (auto old = current.lock()) old->end();
  auto use = std::make_shared<Use>(soldier);
  current = use;
  LevelContext& ctx = soldier.level();
  const Position& pos = ctx.position();
  auto& store = ctx.store();
  if (store.has("a_t_v_11_e") && store.getNumber("a_t_v_11_e") == 1) use->stride = 2.25;

  // 1.
  use->text = abilitykit::countdown(ctx, *soldier.group(), "5", pos.CW - 20, pos.CH - 200);
  // 2.
  use->runStep = ctx.onEveryFrame([use](const engine::FrameEvent&) { use->moveCharacter(); });
  ctx.engine().audio().stop(GameButtons::kFootstepsChannel);
  ctx.play(ctx.sfxGame().playerFootStepsRunning, kRunningChannel, -1);
  // 3.
  use->ticker = ctx.engine().timers().performWithDelay(
      1000, [use](const engine::TimerEvent&) { use->tick(); }, ctx.timerOptions(5));
}

void ForcedRun::onDeath(Soldier&) {
  if (auto use = current.lock()) use->end();
}

}  // namespace game
