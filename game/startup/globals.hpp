#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display_object.hpp"

namespace game {

// The game-wide values start-up sets; screens and levels read them through
// Game::globals(). Not saved: they live as long as the Game.
struct Globals {
  std::string GAMEID;  // advertising game identifier of this platform, or ""

  // Outcome of the last advert report: true after "completed", false after
  // "failed", "skipped" or "displayed". Absent until the first report.
  // Screens that grant a reward on it set it back to false.
  std::optional<bool> AD_WATCHED_COMPLETLY;
  bool adWatchedCompletely() const { return AD_WATCHED_COMPLETLY.value_or(false); }
  // "completed" reports of the rewarded placement so far: a screen that asked
  // for an advert knows a completion after its ask for its own.
  long long rewardedAdsCompleted = 0;

  std::string FONT = "scene/game/font/Helmet";
  std::string FONTALIEN = "scene/game/font/TheCalling";
  int GUN_UPGRADE_COST = 125;      // coins per current gun level
  int GUN_UPGRADE_DAMAGE = 12;     // percent per upgrade
  int PET_UPGRADE_COST = 250;      // alien tokens per current pet level
  int PET_UPGRADE_DAMAGE = 12;     // percent per upgrade
  int PLAYER_UPGRADE_COST = 250;   // coins per current soldier level
  int PLAYER_UPGRADE_HEALTH = 25;  // percent per upgrade

  // The loading-page backdrop behind every scene; held, never read.
  std::shared_ptr<engine::ImageObject> BACKGROUND;
};

}  // namespace game
