/*
 * Draws a plate, icon and figure for each level counter, animates rewards into it and adds
 * earnings to the saved balance. A payment takes two paths: the earned amount is booked in full at
 * once, while the displayed total climbs to it through timer steps as pictures fly to the icon.
 * Drawing has to come first in a level, since it zeroes the figure and supplies the group and
 * lifetime token that the animations depend on.
 */
#include "game/content/hud_counters.hpp"

#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/rounding.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {
// Together these make a count-up last 100 x 20 ms = 2 s, longer than the slowest picture's flight
// of 1600 ms.
constexpr int kSteps = 100;
constexpr double kStepMs = 20;
}  // namespace

// Adds to the stored balance rather than replacing it, so every call pays again. Only the amount
// is rounded: 12.7 earned on a balance of 40 stores 53.
void commitEarned(SaveStore& store, engine::Console& console, const char* key, double amount, const char* line) {
  const double balance = engine::asNumber(store.get(key), 0);
  store.update(key, balance + static_cast<double>(nearestWhole(amount)));
  store.save();
  console.print(line);
}

CounterRow::CounterRow(LevelContext& level, Picture picture, Place place, std::string iconPath)
    : level(level), picture(picture), place(place), iconPath(std::move(iconPath)) {}

void CounterRow::draw(engine::Group& group) {
  // A fresh generation: count-ups and flights of the previous level stop here.
  generation = std::make_shared<int>(0);
  levelGroup = std::static_pointer_cast<engine::Group>(group.self());
  const Position& pos = level.position();
  auto& d = level.engine().display();
  const engine::Bounds at = HudPlaces(pos).*place;
  const double x = at.xMax, y = HudPlaces::midY(at);

  auto box = d.newImageRect(&group, "scene/game/img/valutaBG.png", HudPlaces::kCounterPlateWidth,
                            HudPlaces::kCounterPlateHeight);
  box->name = "counterPlate";
  // Anchored at its right edge, the plate extends leftwards from x; the icon and figure are offset
  // from that same edge.
  box->anchorX = 1;
  box->x = x;
  box->y = y;
  plate = box;

  auto ic = d.newImageRect(&group, iconPath, HudPlaces::kCounterIconSize, HudPlaces::kCounterIconSize);
  ic->name = "counterIcon";
  ic->x = x - HudPlaces::kCounterIconFromRight;
  ic->y = y;
  iconImage = ic;

  engine::TextOptions o;
  o.text = " 0";
  o.font = level.game.globals().FONT;
  o.fontSize = 30;
  figureText = d.newText(&group, o);
  figureText->name = "counterFigure";
  figureText->anchorX = 1;
  figureText->x = x - 0.1 * HudPlaces::kCounterPlateWidth;
  figureText->y = y;

  // Rebuilt on every draw; if the sheet or sequence can't be had, the list stays empty and
  // makePicture falls back to the still coin image.
  if (picture == Picture::coin) {
    coinSequence.clear();
    coinSheet = nullptr;
    if (const SheetDescriptor* sheet = level.sheet("scene.game.lib.sprites.coins_sprite")) {
      coinSheet = sheet->getSheet();
      if (auto seq = makeSequence(*sheet, "coin", "Coin1", 6, 400, 0)) coinSequence.push_back(*seq);
    }
  }
}

// total is captured by reference and written for 2 s, so it must outlive the timer or the
// generation token. Overlapping calls are fine, as each timer adds its own share.
void CounterRow::earn(double& total, double amount) {
  flyIn(amount);
  std::weak_ptr<engine::TextObject> fig = figureText;
  engine::TimerOptions o = level.timerOptions(kSteps, std::weak_ptr<const void>(generation));
  level.engine().timers().performWithDelay(
      kStepMs,
      [&total, amount, fig](const engine::TimerEvent&) {
        // The fraction is kept and only the text is rounded: one key adds 0.01 a step, so the
        // figure turns from 0 to 1 about halfway, after roughly 1 s.
        total += amount / kSteps;
        // A figure that went with its level only misses the text.
        if (auto f = fig.lock(); f && !f->isRemoved()) f->setText(std::to_string(nearestWhole(total)));
      },
      o);
}

engine::ObjectPtr CounterRow::makePicture(engine::Group& g, int i) {
  auto& d = level.engine().display();
  const Position& pos = level.position();
  // Drawn afresh for x and y, so later pictures scatter more widely: the third is shifted by 3 to
  // 15 on each axis.
  auto step = [&] { return static_cast<double>(level.random(1, 5)); };
  switch (picture) {
    case Picture::coin: {
      engine::ObjectPtr obj;
      if (coinSheet && !coinSequence.empty()) {
        auto s = d.newSprite(&g, coinSheet, coinSequence);
        s->setSequence("coin");
        s->play();
        obj = s;
      } else {
        obj = d.newImageRect(&g, "scene/game/img/coin.png", 32, 32);
      }
      obj->x = static_cast<double>(level.random(-50, 200)) + i * step();
      obj->y = pos.T + 200 + i * step();
      return obj;
    }
    case Picture::score: {
      auto img = d.newImageRect(&g, "scene/game/img/score.png", 32, 32);
      img->x = static_cast<double>(level.random(250, 400)) + i * step();
      img->y = pos.T + 200 + i * step();
      return img;
    }
    case Picture::key: {
      auto img = d.newImageRect(&g, "scene/game/img/key.png", 80, 80);
      img->filter = {engine::Filter::Kind::Contrast, 1.5};
      img->x = pos.CX;
      img->y = pos.CY;
      return img;
    }
  }
  return nullptr;
}

void CounterRow::flyIn(double amount) {
  auto g = levelGroup.lock();
  // Without a live group or an icon there is no flight, yet the caller still runs the count-up.
  if (!g || g->isRemoved() || !iconImage) return;
  // One picture per whole unit: 12.7 gives 12, and anything below 1 gives none though the figure
  // still counts it.
  const int count = picture == Picture::key ? 1 : static_cast<int>(amount);
  for (int i = 1; i <= count; ++i) {
    engine::ObjectPtr obj = makePicture(*g, i);
    obj->name = "flyingReward";
    engine::TweenParams p = level.tween();
    p.x = iconImage->x;
    p.y = iconImage->y;
    p.alpha = 0.5;
    p.xScale = 0.3;
    p.yScale = 0.4;
    if (picture != Picture::coin) p.rotation = 360;
    p.time = static_cast<double>(level.random(800, 1600));
    p.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
    level.engine().transitions().to(obj, std::move(p));
  }
}

// ---- coins and score ----

PayingCounter::PayingCounter(LevelContext& level, CounterRow::Picture picture, CounterRow::Place place,
                             std::string iconPath, RewardsFor rewardsFor, double& total, double& earned)
    : level(level),
      rewardsFor(rewardsFor),
      total(total),
      earned(earned),
      hud(level, picture, place, std::move(iconPath)) {
  level.store().init();
  level.store().load();
}

// The reward table is fixed here from the saved flags, so a flag changed during the level counts
// from the next create.
void PayingCounter::create(engine::Group& group) {
  total = 0;
  earned = 0;
  table = rewardsFor(RewardFlags::read(level.store()));
  hud.draw(group);
}

// earned leads total by up to 2 s, which lets a commit during the count-up still pay the full
// amount.
void PayingCounter::earn(double amount) {
  earned += amount;
  hud.earn(total, amount);
}

// earned is not reset here but in create, so this belongs once at a level's end.
void PayingCounter::commit(const char* key, const char* line) {
  commitEarned(level.store(), level.engine().console(), key, earned, line);
}

CoinsCounter::CoinsCounter(LevelContext& level)
    : paying(level, CounterRow::Picture::coin, &HudPlaces::coins, "scene/game/img/coin.png", coinRewards,
             collectedCoins, earnedCoins) {}

ScoresCounter::ScoresCounter(LevelContext& level)
    : paying(level, CounterRow::Picture::score, &HudPlaces::score, "scene/game/img/score.png", scoreRewards,
             currentScore, earnedScore) {}

// ---- keys ----

KeysCounter::KeysCounter(LevelContext& level)
    : level(level), hud(level, CounterRow::Picture::key, &HudPlaces::keys, "scene/game/img/key.png") {
  level.store().init();
  level.store().load();
}

void KeysCounter::create(engine::Group& group) {
  collectedKeys = 0;
  earnedKeys = 0;
  hud.draw(group);
}

// The group argument is unused; the key flies in the group last given to draw.
void KeysCounter::earnKeysAfterCollection(engine::Group&) {
  earnedKeys += 1;
  hud.earn(collectedKeys, 1);
}

// Saves a single key per call, independently of earnedKeys, so it has to run once for each key
// collected.
void KeysCounter::updateCollectedKeys() {
  commitEarned(level.store(), level.engine().console(), "k_c_1", 1, "keys updated");
}

}  // namespace game
