#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/timers.hpp"
#include "game/roster/effect_scope.hpp"
#include "game/roster/upgrade_rule.hpp"

namespace game {

class SaveStore;
class SheetDescriptor;

// One of the home screen's free offers: what it pays, how often and how many times.
struct FreeOfferSpec {
  const char* id;        // object name of its image ("homeCoinBag", "homeGift")
  const char* timeKey;   // the last claim's clock reading
  const char* countKey;  // claims so far
  long long period;      // seconds between claims
  int total;             // claims in all
  Currency currency;
  long long grant;
  const char* image;
  const char* readyText;
  int pulses;   // repeats of the ready text's pulse
  int sprites;  // flown to the balance, whatever the grant
  bool click;   // buttonClick on every touch

  // The coin bag, or null once its ten claims are made.
  static const FreeOfferSpec* coinBag(const SaveStore& store);
  // The gift stage the chain stands at, or null once all three are done.
  static const FreeOfferSpec* giftStage(const SaveStore& store);
};

// An offer on the home screen: its image, and above it the countdown to the
// next claim ("checking..." until the first tick) or its ready text. It takes
// one touch per build of the home screen: a claim when the touch begins, if it
// is ready; whatever the touch does next uses up the visit's touch.
class FreeOffer {
 public:
  struct Hooks {
    std::function<void(Currency)> balanceChanged;         // rewrite that balance box
    std::function<engine::ObjectPtr(Currency)> balanceIcon;  // where the currency flies
  };

  FreeOffer(Game& game, const EffectScope& scope, const FreeOfferSpec& spec, double x, double y,
            const SheetDescriptor* coinSheet, Hooks hooks);
  ~FreeOffer();
  FreeOffer(const FreeOffer&) = delete;
  FreeOffer& operator=(const FreeOffer&) = delete;

  void startTimer();
  void stopTimer();
  void act();

  bool isReady = false;
  engine::TimerId timer = 0;

  const FreeOfferSpec& spec() const { return offer; }
  bool isUsed() const { return used; }

 private:
  bool onTouch(engine::Event& ev);
  void tick();
  long long remaining() const;

  Game& game;
  EffectScope scope;
  const FreeOfferSpec& offer;
  const SheetDescriptor* coinSheet;
  Hooks hooks;
  std::shared_ptr<engine::ImageObject> image;
  std::shared_ptr<engine::TextObject> text;
  bool used = false;  // the visit's one touch is taken
};

}  // namespace game
