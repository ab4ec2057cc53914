#pragma once
#include "engine/audio/audio.hpp"
#include "engine/display/display_object.hpp"
#include "game/roster/effect_scope.hpp"

namespace game {

// After an unlock has been saved: at 10 ms the unlock sound and the item's own
// sound (`unlockedSound`) start, a black circle covers the screen and the
// "unlocked" particles burst from the centre, all on top of the view; at
// 2500 ms both go and the portrait pops to scale 2.5 and back. The circle
// takes no touches, so the controls under it keep working. Leaving the screen
// ends it (the scope's timers and tweens go with the screen).
void playUnlockEffect(const EffectScope& scope, const engine::ObjectPtr& portrait,
                      const engine::SoundHandle& unlockedSound);

inline constexpr const char* kUnlockEmitterFile = "scene/soldiers/effects/unlocked.json";
inline constexpr double kUnlockEffectStartMs = 10;
inline constexpr double kUnlockEffectEndMs = 2500;

}  // namespace game
