/*
 * Gives a level's modules their shared services and ends what they started. The helpers stamp
 * timers, transitions and frame listeners with one tag, and most also attach the life token as
 * owner. Teardown cancels by that tag and then replaces the token, so work started without these
 * helpers must guard itself.
 */
#include "game/level/level_context.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_modes.hpp"
#include "game/level/robot_death.hpp"
#include "game/level/robot_steps.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

// The tag is the same text for every level; the token is what tells one level from the next. It
// exists from construction, so a weak copy taken before the first create is valid.
LevelContext::LevelContext(Game& game)
    : game(game), levelTag("scene.playGUI.level"), life(std::make_shared<int>(0)) {}

// Defined here because the header just forward-declares the modules held by unique_ptr, and
// deleting them needs their full types.
LevelContext::~LevelContext() = default;

engine::Engine& LevelContext::engine() const { return game.engine(); }
SaveStore& LevelContext::store() const { return game.store(); }
const Position& LevelContext::position() const { return game.position(); }
const SfxGame& LevelContext::sfxGame() const { return game.sfxGame(); }

const SheetDescriptor* LevelContext::sheet(const std::string& moduleName) const {
  return sheets ? sheets->find(moduleName) : nullptr;
}

engine::TimerOptions LevelContext::timerOptions(int iterations) const {
  return timerOptions(iterations, std::weak_ptr<const void>(life));
}

// The given owner takes the place of the life token, so the tag alone ties such a timer to the
// level.
engine::TimerOptions LevelContext::timerOptions(int iterations, std::weak_ptr<const void> owner) const {
  engine::TimerOptions o;
  o.iterations = iterations;
  o.tag = levelTag;
  o.owner = std::move(owner);
  return o;
}

// No owner is set here, so a transition ends with the level through its tag.
engine::TweenParams LevelContext::tween() const {
  engine::TweenParams p;
  p.tag = levelTag;
  return p;
}

engine::ListenerId LevelContext::onEveryFrame(engine::FrameListeners::Callback fn) const {
  return engine().frames().add(std::move(fn), levelTag, std::weak_ptr<const void>(life));
}

engine::ListenerId LevelContext::afterEveryStep(engine::FrameListeners::Callback fn) const {
  return engine().afterPhysics().add(std::move(fn), levelTag, std::weak_ptr<const void>(life));
}

// The flag lives in the save store, so cancelEverything does not reset it.
bool LevelContext::levelFinished() const { return store().getNumber("g_i_f") == 1; }

long long LevelContext::random(long long m, long long n) const { return engine().random().next(m, n); }

int LevelContext::play(const engine::SoundHandle& sound, int channel, int loops) const {
  engine::PlayOptions o;
  o.channel = channel;
  o.loops = loops;
  return engine().audio().play(sound, std::move(o));
}

// Compares sprite addresses. The early return matters: a null obj would otherwise match a robot
// that has no sprite. The result is still owned by `robots`, so don't keep it beyond that entry.
Robot* LevelContext::findRobot(const engine::DisplayObject* obj) const {
  if (!obj) return nullptr;
  auto it = std::find_if(robots.begin(), robots.end(), [obj](const RobotPtr& r) { return r && r->sprite.get() == obj; });
  return it == robots.end() ? nullptr : it->get();
}

void LevelContext::robotSteps() const { play(sfxGame().robotSteps); }
void LevelContext::robot4Fly() const { play(sfxGame().robot4Fly); }
void LevelContext::robotHeavySteps() const { play(sfxGame().robotHeavySteps); }
void LevelContext::robotMetalSteps() const { play(sfxGame().robotMetalSteps); }

void LevelContext::cancelEverything() {
  auto& eng = engine();
  eng.timers().cancelTag(levelTag);
  eng.transitions().cancelTag(levelTag);
  eng.frames().removeTag(levelTag);
  eng.afterPhysics().removeTag(levelTag);
  // The collision listener is removed by its id, with 0 meaning none. The remaining ids are just
  // forgotten, since tagged work has already been cancelled above.
  if (collisionListener) eng.physics().removeCollisionListener(collisionListener);
  collisionListener = 0;
  clampListener = 0;
  ambienceTimer = 0;
  tmr_spawnRobotAfterPillar = 0;
  spawnSlots = {};
  setupTimers.clear();
  // Entries are weak, so objects already gone are skipped.
  for (const auto& w : outsideView)
    if (auto o = w.lock()) o->removeSelf();
  outsideView.clear();
  // Dropping the old token expires the weak copies at once, which stops callbacks the tag cannot
  // reach, such as a sound's completion. `runToken` is left alone.
  life = std::make_shared<int>(0);
}

}  // namespace game
