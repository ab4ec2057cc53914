/*
 * Builds a sideways strip of reward columns and turns taps on them into collected rewards. The
 * build makes one column per milestone row and records in `columns` what reacts to touch and where
 * its state mark goes. Each touch listener holds only an index into that vector, so indices must
 * stay valid while the strip lives. A touch either goes over to the strip for scrolling or ends in
 * `collect`, which writes to the store first and then updates the bar, runs the effect and sets
 * the mark.
 */
#include "game/roster/reward_screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/flying_currency.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/rounding.hpp"
#include "game/screens/store_read.hpp"

namespace game {

namespace {

const engine::Color kPlate = engine::Color::bytes(48, 22, 74);
const engine::Color kProgress = engine::Color::bytes(83, 203, 34);

// A currency name that is not listed falls through to coins, and so would an avatar row. Callers
// therefore test `isAvatar()` before they use the result.
Currency currencyOf(const RewardRow& row) {
  if (row.currency == "gems") return Currency::gems;
  if (row.currency == "tokens") return Currency::alienTokens;
  if (row.currency == "keys") return Currency::keys;
  return Currency::coins;
}

}  // namespace

RewardScreen::RewardScreen(Game& game, std::shared_ptr<RosterShared> shared) : RosterScreen(game, std::move(shared)) {}

void RewardScreen::create(engine::SceneEvent&) {
  beginBuild();
  // Columns of an earlier build would still hold that build's objects, so the vector is emptied
  // before the first `buildColumn`.
  columns.clear();
  auto& eng = game.engine();
  auto& audio = eng.audio();
  const auto& pos = game.position();
  engine::Group* g = root();

  // The stop ends what played before; the stream started on channel 3 plays on.
  for (int ch = 1; ch <= 3; ++ch) audio.stopAfter(ch, 500);
  play(audio.loadStream("sounds/bg/rankingLeagueBG.mp3"), 3, -1);
  stopChannelsWhenGone(3, 3, 500);
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);

  // The title block keeps clear of the bar beside it.
  const double titleX = buildTitle("Reward", 0, CurrencyBar::leftEdge(pos));
  // The title needs only the static left edge, so the bar can be made after it. It must exist
  // before a tap can reach `collect`, which uses it without a null test.
  bar = std::make_unique<CurrencyBar>(game, g, true);
  text(g, "Rank score: " + wholeText(storeNumber(game.store(), "s_r_1")), titleX, pos.T + 75, 30, "txt_rankScore");

  engine::ScrollViewOptions so;
  so.id = "rewardStrip";
  so.width = pos.CW;
  so.height = pos.CH * 0.7;
  so.x = pos.CX;
  so.y = pos.CY;
  so.hideBackground = true;
  so.verticalScrollDisabled = true;
  // Columns are centred at `kColumnWidth * id`, so the extra half column lets the last one show
  // whole: id 65 is centred at 22750 and its right edge is 22925, which is 350 * 65.5.
  so.scrollWidth = kColumnWidth * (MilestoneTable::kRows + 0.5);
  stripView = eng.widgets().newScrollView(g, so);
  // The loop takes rows by reference because each column keeps the row's address. A copy here
  // would leave those pointers dangling after its turn of the loop.
  for (const RewardRow& row : game.milestones().rows) buildColumn(row, so.height);

  auto hint = eng.display().newImageRect(g, "scene/game/img/gui/scroll.png", 199, 63);
  hint->name = "rewardScrollHint";
  hint->x = pos.CX;
  hint->y = pos.B - 40;

  particles = eng.emitters().newEmitter(g, "scene/ranking/effects/effect2/effect2.json");
  particles->name = "rewardParticles";
  particles->x = pos.CX;
  particles->y = pos.CY;
  particles->alpha = 0.4;
  particles->xScale = particles->yScale = 0.8;

  buildBack("scene.home", 500);
}

// Lays out one column from the strip's bottom upwards, in the strip's own coordinates. With a
// height of 500 the plate is centred at 460, the progress bar at 430 and the box at 342, so the
// box spans 292 to 392.
void RewardScreen::buildColumn(const RewardRow& row, double stripHeight) {
  auto& eng = game.engine();
  auto& display = eng.display();
  engine::Group* strip = stripView->content();
  const std::string id = std::to_string(row.id);
  const double x = kColumnWidth * row.id;
  const double plateY = stripHeight - 40;
  const double boxY = plateY - 118;

  auto plate = display.newRect(strip, x, plateY, kColumnWidth, 40);
  plate->name = "rewardPlate_" + id;
  plate->fill = kPlate;
  plate->strokeColor = engine::Color::rgb(0, 0, 0);
  plate->strokeWidth = 2;
  text(strip, std::to_string(row.rankScore), x, plateY, 30, "rewardThreshold_" + id);

  // Progress towards the threshold: never a width of zero or less, hidden while empty.
  const double score = storeNumber(game.store(), "s_r_1");
  // The clamp keeps a score past the threshold from drawing beyond the column. A score of 150
  // against 600 gives 0.25 and a bar 87.5 wide; any score from 600 up gives the full 350.
  const double done = std::clamp(score / static_cast<double>(row.rankScore), 0.0, 1.0);
  auto progress = display.newRect(strip, x - kColumnWidth / 2, plateY - 30, kColumnWidth * std::max(done, 0.01), 10);
  // With the anchor at its left end, the bar starts at the column's left edge and grows
  // rightwards.
  progress->anchorX = 0;
  progress->name = "rewardProgress_" + id;
  progress->fill = kProgress;
  progress->isVisible = done > 0;

  auto frame = display.newImageRect(strip, "scene/game/img/rankingReward/frame.png", 125, 125);
  frame->x = x;
  frame->y = boxY;
  auto box = display.newRect(strip, x, boxY, 100, 100);
  box->name = "rewardBox_" + id;
  box->fill = engine::Color::rgb(0, 0, 0);
  box->alpha = 0.5;

  Column c;
  c.row = &row;
  c.touchables.push_back(box);
  if (row.isAvatar()) {
    auto pic = display.newImageRect(strip, row.currencyImage, row.width, row.height);
    pic->name = "rewardPicture_" + id;
    pic->x = x;
    pic->y = boxY + row.yPos;
    c.touchables.push_back(pic);
  } else {
    c.touchables.push_back(text(strip, std::to_string(row.amount), x, boxY, 28, "rewardAmount_" + id));
    auto pic = display.newImageRect(strip, row.currencyImage, row.width, row.height);
    pic->name = "rewardPicture_" + id;
    pic->x = x;
    pic->y = boxY + row.yPos;
    c.touchables.push_back(pic);
  }
  // This is the top right corner of the 100 by 100 box. It is stored so that `collect` can later
  // put its mark exactly where the build would have put it.
  c.markX = x + 50;
  c.markY = boxY - 50;

  // A row in neither of the two states below gets no mark.
  const RowState state = rowState(game.store(), row);
  if (state == RowState::collected) {
    auto mark = display.newImageRect(strip, "scene/game/img/rankingReward/collected.png", 32, 32);
    mark->name = "rewardCollected_" + id;
    mark->x = c.markX;
    mark->y = c.markY;
  } else if (state == RowState::collectable) {
    auto mark = display.newImageRect(strip, "scene/game/img/gui/collectableItems.png", 32, 32);
    mark->name = "rewardCollectable_" + id;
    mark->x = c.markX;
    mark->y = c.markY;
    auto p = tween();
    p.time = 2000;
    eng.transitions().blink(mark, p);
  }

  // Taken before the `push_back`, the size is the place this column will have. The listeners keep
  // the index, not a reference, because the vector may move its elements as more columns are
  // added.
  const std::size_t index = columns.size();
  for (const auto& o : c.touchables) {
    // A shared pointer captured here would make the object own itself through its own listener, so
    // the listener gets a plain one.
    engine::DisplayObject* raw = o.get();
    o->addEventListener("touch", [this, index, raw](engine::Event& ev) { return onRowTouch(index, *raw, ev); });
  }
  columns.push_back(std::move(c));
}

// Follows one touch from press to release. Every phase but `None` returns true and so counts as
// handled.
bool RewardScreen::onRowTouch(std::size_t column, engine::DisplayObject& obj, engine::Event& ev) {
  auto& display = game.engine().display();
  switch (ev.phase) {
    case engine::Event::Phase::Began:
      // The focus keeps the later phases of this touch coming to the same object, even when the
      // finger slides off it.
      display.setFocus(obj.self(), ev.id);
      return true;
    case engine::Event::Phase::Moved:
      // Only sideways distance counts, in both directions: from a start at 100, a finger at 105
      // stays with the row and one at 106 goes to the strip.
      if (std::abs(ev.x - ev.xStart) > kHandOver && stripView) stripView->takeFocus(ev);
      return true;
    case engine::Event::Phase::Ended: {
      // The focus is released only while this object still holds it; otherwise the strip could
      // lose a touch it has taken over.
      if (display.focus(ev.id).get() == &obj) display.setFocus(nullptr, ev.id);
      const auto& t = columns[column].touchables;
      // The release may lie on another object of the column than the press, such as box and then
      // picture. Bounds are read now, so they match where the column stands at this moment, and
      // their edges count as inside.
      const bool onRow = std::any_of(t.begin(), t.end(), [&](const engine::ObjectPtr& o) {
        const engine::Bounds b = o->contentBounds();
        return ev.x >= b.xMin && ev.x <= b.xMax && ev.y >= b.yMin && ev.y <= b.yMax;
      });
      if (onRow) collect(column);
      return true;
    }
    // A cancelled touch gives up the focus like a finished one, but collects nothing.
    case engine::Event::Phase::Cancelled:
      if (display.focus(ev.id).get() == &obj) display.setFocus(nullptr, ev.id);
      return true;
    case engine::Event::Phase::None:
      break;
  }
  return false;
}

void RewardScreen::collect(std::size_t column) {
  if (isLeaving()) return;
  const Column& c = columns[column];
  const RewardRow& row = *c.row;
  // A false result leaves the screen as it is, with no effect, no bar refresh and no new mark.
  // Everything below relies on the collection having gone through.
  if (!collectMilestone(game.store(), row)) return;
  // Avatars are not a currency, so the bar has nothing to update for them.
  if (!row.isAvatar()) bar->refresh(currencyOf(row));
  playEffect(row);

  auto mark = game.engine().display().newImageRect(stripView->content(), "scene/game/img/rankingReward/collected.png",
                                                   32, 32);
  mark->name = "rewardCollected_" + std::to_string(row.id);
  mark->x = c.markX;
  mark->y = c.markY;
}

// Sends a picture from (x, y) to a point 300 above the centre in 800 ms while it scales to `grow`.
// The picture removes itself at the end, so callers keep no handle to it.
void RewardScreen::flyPicture(const std::string& image, double size, double x, double y, double grow) {
  const auto& pos = game.position();
  auto pic = game.engine().display().newImageRect(root(), image, size, size);
  pic->name = "rewardFlying";
  pic->x = x;
  pic->y = y;
  auto p = tween();
  p.x = pos.CX;
  p.y = pos.CY - 300;
  p.xScale = p.yScale = grow;
  p.time = 800;
  p.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
  game.engine().transitions().to(pic, p);
}

// Chooses the effect by kind: avatars and keys fly as one enlarged picture and return early, and
// the other currencies fly as a swarm of sprites.
void RewardScreen::playEffect(const RewardRow& row) {
  const auto& pos = game.position();
  const Sfx& sfx = game.sfx();
  auto& rng = game.engine().random();
  play(sfx.rankingReward);
  if (row.isAvatar()) {
    const double n = row.id;
    // The start drifts further from the centre as the id grows: for id 10, a draw of 3 here and 2
    // below starts the picture 30 right of the centre and 20 above it.
    const double x = pos.CX + n * static_cast<double>(rng.next(1, 5));
    const double y = pos.CY - n * static_cast<double>(rng.next(1, 4));
    flyPicture(row.currencyImage, 30, x, y, 6);
    play(sfx.avatarCollected);
    return;
  }
  const Currency c = currencyOf(row);
  if (c == Currency::keys) {
    flyPicture(currencyIcon(c), 80, pos.CX + static_cast<double>(rng.next(1, 5)), pos.CY - 100, 2);
    play(sfx.keysCollected);
    return;
  }
  // Keys have returned above, so the last branch can only mean tokens.
  const int count = c == Currency::coins ? kCoinSprites : c == Currency::gems ? kGemSprites : kTokenSprites;
  FlightStart start{200, 800, pos.CY, 4, true};
  flyCurrency(scope(), shared->sheet("scene.game.lib.sprites.coins_sprite"), count, c, start, bar->icon(c));
  play(sfx.coinsCollected);
}

void RewardScreen::destroy(engine::SceneEvent& ev) {
  // The emitter is stopped before the base class takes the screen down. It is null if no build
  // ever reached it.
  if (particles) particles->stop();
  RosterScreen::destroy(ev);
}

}  // namespace game
