#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ads.hpp"
#include "engine/core/timers.hpp"

namespace engine {

// The advertising service for tests: every show() reports the next scripted
// outcome (a list of phases, such as {"displayed", "completed"}) on the next
// timer tick. Without a script a shown advert is displayed and completed; a
// placement that is not loaded fails.
class ScriptedAds final : public Ads {
 public:
  explicit ScriptedAds(Timers& timers);

  void init(const std::string& gameId, bool testMode, Listener listener) override;  // "init" on the next tick
  bool isLoaded(const std::string& placement) override;
  void show(const std::string& placement) override;

  // Outcomes for the coming show() calls, in order.
  void script(std::vector<std::string> phases) { outcomes.push_back(std::move(phases)); }
  void setLoaded(const std::string& placement, bool loaded) { loadedFor[placement] = loaded; }
  // Loaded-ness of placements not set with setLoaded (default true).
  void setLoadedByDefault(bool loaded) { defaultLoaded = loaded; }
  // Reports a phase right away, as if the service had sent it.
  void report(const std::string& phase, const std::string& placement = {});

  const std::vector<std::string>& shown() const { return shows; }
  int initCount() const { return inits; }
  const std::string& gameId() const { return id; }
  bool testMode() const { return test; }
  std::size_t scriptedLeft() const { return outcomes.size(); }

 private:
  Timers& timers;
  Listener listener;
  std::deque<std::vector<std::string>> outcomes;
  std::map<std::string, bool> loadedFor;
  bool defaultLoaded = true;
  std::vector<std::string> shows;
  int inits = 0;
  std::string id;
  bool test = false;
  std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
