#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/audio.hpp"

namespace game {

// The two sound tables. Every sound is loaded whole into memory when its table
// is first asked for (Game::sfx(), Game::sfxGame()), so playing one never reads
// from storage. Each list names a sound once: field name and file.

// Menu and screen sounds and the soldiers' voice lines (27).
#define DRELVIK_SFX_SOUNDS(X) \
  X(buttonClick, "sounds/sfx/buttonClick2.mp3") \
  X(buttonClickSettings, "sounds/sfx/buttonClickSettings.mp3") \
  X(closeButtonClick, "sounds/sfx/closeButtonClick.mp3") \
  X(coinsCollected, "sounds/sfx/coinsCollected.mp3") \
  X(keysCollected, "sounds/sfx/keysCollected.mp3") \
  X(avatarCollected, "sounds/sfx/avatarCollected.mp3") \
  X(rankingReward, "sounds/sfx/rankingReward.mp3") \
  X(unlock, "sounds/sfx/unlock.mp3") \
  X(soldierUnlocked, "sounds/sfx/unlockSoldier.mp3") \
  X(alienPetUnlocked, "sounds/sfx/unlockAlienPet.mp3") \
  X(avatarEquipped, "sounds/sfx/avatarEquipped.mp3") \
  X(alienChestOpened, "sounds/sfx/alienChestOpened.mp3") \
  X(soldiersCave, "sounds/sfx/soldiersCave.mp3") \
  X(gunsCave, "sounds/sfx/gunsCave.mp3") \
  X(claimTickets, "sounds/sfx/claimTickets.mp3") \
  X(upgradeObjects, "sounds/sfx/upgradeObjects.mp3") \
  X(noValutaWarning, "sounds/sfx/noValutaWarning.mp3") \
  X(lucAffirmative, "sounds/voices/lucAffirmative.mp3") \
  X(madSirYesSir, "sounds/voices/madSirYesSir.mp3") \
  X(ameliaOkeyDokey, "sounds/voices/ameliaOkeyDokey.mp3") \
  X(brannocJrRoger, "sounds/voices/brannocJrRoger.mp3") \
  X(blueCopyThat, "sounds/voices/blueCopyThat.mp3") \
  X(dexYeah, "sounds/voices/dexYeah.mp3") \
  X(coraAwesome, "sounds/voices/coraAwesome.mp3") \
  X(blackTooEasy, "sounds/voices/blackTooEasy.mp3") \
  X(brannocSrAlright, "sounds/voices/brannocSrAlright.mp3") \
  X(quenmoorEasyJob, "sounds/voices/quenmoorEasyJob.mp3")

// Level sounds in "sounds/sfxGame/" (121), file = field name + ".mp3".
#define DRELVIK_SFXGAME_SOUNDS(X) \
  X(lowPlayerHealth) \
  X(levelDefeat) \
  X(levelComplete) \
  X(valutaCollected) \
  X(playerFootSteps) \
  X(playerFootStepsRunning) \
  X(grenadeExplosion) \
  X(grenadeThrow) \
  X(grenadeRolling) \
  X(malePain) \
  X(malePainBrannocSr) \
  X(malePainQuenmoor) \
  X(femalePain) \
  X(femalePainWidow) \
  X(femalePainCora) \
  X(gunPickUp) \
  X(coinsCollected) \
  X(coinsPickUp) \
  X(keyOrBigCoinSpawned) \
  X(gunSpawned) \
  X(keyPickUp) \
  X(specialBuffPickUp) \
  X(specialBuffRockets) \
  X(specialBuffSpawned) \
  X(specialBuffLightning) \
  X(specialBuffSphere) \
  X(specialBuffsSphereBolts) \
  X(specialBuffsSphereBolts2) \
  X(rebornSoundEffect) \
  X(bossRound) \
  X(mosquito) \
  X(pistolShotAllegiance) \
  X(pistolShotAmigo) \
  X(pistolShotOldBetsy) \
  X(pistolShotSalvo) \
  X(heavyShotDreamhunter) \
  X(heavyShotProtector) \
  X(heavyShotTheJudge) \
  X(lightShotPunisher) \
  X(lightShotSpectralRifle) \
  X(lightShotTwistedRifle) \
  X(lightShotDeathbringer) \
  X(lightShotDashBlaster) \
  X(lightShotTremorRifle) \
  X(lightShotCataclysmScoped) \
  X(lightShotVeteranScoped) \
  X(abilityClick) \
  X(abilityHealing) \
  X(abilityShieldOn) \
  X(abilityBombCountdown) \
  X(abilityBombExplosion) \
  X(abilityMagnet) \
  X(abilityMagnetDestruction) \
  X(abilityTeleport) \
  X(abilityTeleportClosed) \
  X(abilitySpiderWeb) \
  X(abilityHugeRocket) \
  X(abilityHugeRocketExplosion) \
  X(abilityAirStrike) \
  X(abilityAirStrikeExplosion) \
  X(trapRollingStones) \
  X(trapGasBarrels) \
  X(trapSaw) \
  X(trapFire) \
  X(trapThorns) \
  X(trapTeleporter) \
  X(trapJumpad) \
  X(trapBotMoving) \
  X(trapMovingThorns) \
  X(metalBulletImpact1) \
  X(metalBulletImpact2) \
  X(metalBulletImpact3) \
  X(metalBulletImpact4) \
  X(metalBulletImpact5) \
  X(electricityRobotImpact) \
  X(robotSelfExplosion) \
  X(enemyPillar) \
  X(robotSteps) \
  X(robotHitsPlayer) \
  X(robot1SaysExterminate) \
  X(robot4Melee) \
  X(robot2Shot) \
  X(robot2SaysFire) \
  X(robot3Shot) \
  X(robot3SaysActivate) \
  X(robot4Fly) \
  X(robot4Radio) \
  X(robot5Shot) \
  X(robot5ShotRadioactive) \
  X(robot6Shot) \
  X(robot6ShotHands) \
  X(robot7Scream) \
  X(robot7MeleeAttack) \
  X(robot7AttackScream) \
  X(robot7Shuriken) \
  X(robot8Scream) \
  X(robot8AttackScream) \
  X(robot8AttackLeg) \
  X(robot8Jumps) \
  X(robot9Scream) \
  X(robot9AttackScream) \
  X(robot9Shot) \
  X(robot9ShotMagnet) \
  X(robot10Scream) \
  X(robot10AttackScream) \
  X(robot10Rocket) \
  X(robot10RocketShot) \
  X(robot10ChargeBullet) \
  X(robot10BulletShot) \
  X(robot11Scream) \
  X(robot11ShotBullets) \
  X(robot11Telekinesis) \
  X(robot11MeleeAttack) \
  X(robot12Scream) \
  X(robot12Jumps) \
  X(robot12Bullets) \
  X(robot12Gas) \
  X(robot13Scream) \
  X(robot13Shot) \
  X(robotHeavySteps) \
  X(robotMetalSteps)

// The level ambience in "sounds/sfxGame/bg/" (9).
#define DRELVIK_SFXGAME_AMBIENCE(X) \
  X(birdFour) \
  X(birdOne) \
  X(birdThree) \
  X(birdTwo) \
  X(owlOne) \
  X(parrotOne) \
  X(gameBG2) \
  X(gameBG3) \
  X(gameBG4)

struct Sfx {
#define DRELVIK_FIELD(name, file) engine::SoundHandle name;
  DRELVIK_SFX_SOUNDS(DRELVIK_FIELD)
#undef DRELVIK_FIELD

  static constexpr std::size_t kCount = 27;
  // Loads every sound through the engine's audio service.
  static Sfx load(engine::Audio& audio);
  // The sound of a field name; nullptr for an unknown name.
  const engine::SoundHandle* byName(std::string_view name) const;
  // The voice line of soldier 1..10 (home screen choice); nullptr otherwise.
  const engine::SoundHandle* soldierVoice(int soldier) const;
};

struct SfxGame {
#define DRELVIK_FIELD(name) engine::SoundHandle name;
  DRELVIK_SFXGAME_SOUNDS(DRELVIK_FIELD)
  DRELVIK_SFXGAME_AMBIENCE(DRELVIK_FIELD)
#undef DRELVIK_FIELD

  static constexpr std::size_t kCount = 130;
  // The nine ambience fields, in table order: the level picks one at random.
  static constexpr std::array<std::string_view, 9> kAmbience = {
#define DRELVIK_NAME(name) #name,
      DRELVIK_SFXGAME_AMBIENCE(DRELVIK_NAME)
#undef DRELVIK_NAME
  };

  static SfxGame load(engine::Audio& audio);
  const engine::SoundHandle* byName(std::string_view name) const;
};

// The game's file of a field (for tests and tools); empty for an unknown name.
std::string sfxFile(std::string_view field);
std::string sfxGameFile(std::string_view field);

}  // namespace game
