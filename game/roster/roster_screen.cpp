/*
 * Supplies the building blocks that roster screens assemble in their own `create`: title, back
 * button, scrolling lists, cards and unlock buttons. Most of them draw into the root group or a
 * group passed in and hand the object back for the screen to adjust. Lists are also remembered
 * here through weak pointers, because their scroll bars are laid out in `show`, after the screen
 * has filled them. Pictures come from the shared sheets, with a plain image as fallback.
 */
#include "game/roster/roster_screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/rounding.hpp"
#include "game/roster/roster_shared.hpp"

namespace game {

RosterScreen::RosterScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : ScreenBase(game, "roster:"), shared(std::move(shared)) {}

RosterScreen::~RosterScreen() = default;

// The view goes in as a plain pointer that owns nothing, so take a scope when it is needed and do
// not keep it past this build.
EffectScope RosterScreen::scope() const {
  EffectScope s;
  s.game = &game;
  s.view = view().get();
  s.tag = tag();
  s.owner = lifeToken();
  return s;
}

// Makes the parts first and places them last, since both the spread of the lines and the centre
// depend on the measured title and on `rightLimit`.
double RosterScreen::buildTitle(const std::string& title, double lineWidths, double rightLimit) {
  constexpr double kPlateW = 250, kLineW = 80;
  constexpr double kClear = kPlateW / 2 + kLineW / 2;  // a line this far from the centre just touches the plate
  constexpr double kAir = 10;                          // between the right line and what stands beside it
  auto& display = game.engine().display();
  const auto& pos = game.position();
  engine::Group* g = root();
  const double y = pos.T + 30;
  auto plate = display.newImageRect(g, "scene/game/img/gui/decoTitle.png", kPlateW, 42.5);
  plate->name = "titlePlate";
  auto left = display.newImageRect(g, "scene/game/img/gui/decoLineLeft.png", kLineW, 6);
  auto right = display.newImageRect(g, "scene/game/img/gui/decoLineRight.png", kLineW, 6);
  auto t = text(g, title, pos.CX, y, 30, "txt_title");
  // `kClear` is 125 + 40 = 165, so the usual distance is 175. With `lineWidths` 1.5, a title 120
  // wide gives 180, while one 100 wide would give 150 and is held at 165.
  double d = lineWidths > 0 ? std::max(kClear, lineWidths * t->contentBounds().width()) : kClear + 10;
  double cx = pos.CX;
  if (rightLimit > 0) {
    // Closer to the plate first, then the whole block leftwards.
    const double room = rightLimit - kAir - kLineW / 2 - cx;
    // With the centre at 480 and a limit of 700, room is 170 and the lines just close in to 170.
    // With a limit of 650, room is 120: the distance stops at 165 and the block moves 45 left to
    // 435, so the right line ends at 640, 10 short of the limit.
    if (d > room) d = std::max(kClear, room);
    cx -= std::max(0.0, d - room);
  }
  plate->x = t->x = cx;
  plate->y = y;
  left->name = "titleLineLeft";
  left->x = cx - d;
  left->y = y;
  right->name = "titleLineRight";
  right->x = cx + d;
  right->y = y;
  return cx;
}

std::shared_ptr<engine::Button> RosterScreen::buildBack(const std::string& to, double timeMs, double w, double h,
                                                        int clickChannel) {
  const auto& pos = game.position();
  auto back = buttonLook("btn_back", "Back", 30, w, h);
  back.x = pos.L + 50;
  back.y = pos.B - 30;
  back.onRelease = [this, to, timeMs, clickChannel](const engine::ButtonEvent&) {
    // A second tap while the screen is already leaving must neither click again nor start another
    // change of scene.
    if (isLeaving()) return;
    play(game.sfx().buttonClick, clickChannel);
    leaveTo(to, timeMs);
  };
  return game.engine().widgets().newButton(root(), back);
}

std::shared_ptr<engine::ScrollView> RosterScreen::buildList(const std::string& id, double contentWidth,
                                                            double height, double y) {
  // The sheet is made with the first list and reused by later lists of this screen.
  if (!sliderSheet) sliderSheet = sliderBarSheet();
  engine::ScrollViewOptions o;
  o.id = id;
  o.x = game.position().CX;
  // What of the window lies past the bottom edge is never seen.
  const double top = y - height / 2;
  // The top edge stays put and only the bottom is cut. With the screen's bottom at 640, a list 600
  // high at y 400 has its top at 100, so it becomes 540 high and its centre moves to 370. A top
  // below the screen's bottom gives height 0.
  o.height = std::clamp(game.position().B - top, 0.0, height);
  o.y = top + o.height / 2;
  o.horizontalScrollDisabled = true;
  o.hideBackground = true;
  o.scrollBar.sheet = sliderSheet;
  // The bar runs down the window's right edge.
  o.width = contentWidth + o.scrollBar.frameWidth;
  auto list = game.engine().widgets().newScrollView(root(), o);
  // Lists are not owned here, so entries whose list has gone are dropped whenever a new one is
  // added.
  std::erase_if(lists, [](const auto& w) { return w.expired(); });
  lists.push_back(list);
  return list;
}

// A subclass that overrides this must still call it, or the bars of its lists are not laid out.
void RosterScreen::show(engine::SceneEvent&) {
  // Cards, notes and rows are made straight into the lists' content.
  for (const auto& w : lists)
    if (auto list = w.lock()) list->layoutScrollBar();
}

// Only the fallback image takes `w` and `h`; a frame from the sheet is drawn without them. Any
// number outside 1 to `frameCount()` leads to the fallback.
engine::ObjectPtr RosterScreen::sheetFrame(engine::Group* parent, const std::string& module, int frame,
                                           const std::string& fallbackImage, double w, double h) {
  auto& display = game.engine().display();
  if (const SheetDescriptor* d = shared->sheet(module))
    if (frame >= 1 && frame <= d->frameCount()) return display.newImage(parent, d->getSheet(), frame);
  return display.newImageRect(parent, fallbackImage, w, h);
}

engine::ObjectPtr RosterScreen::sheetFrame(engine::Group* parent, const std::string& module,
                                           const std::string& frameName, const std::string& fallbackImage, double w,
                                           double h) {
  // Frames count from 1, so a name that is not found stays 0 and the overload above turns to the
  // fallback image.
  int frame = 0;
  if (const SheetDescriptor* d = shared->sheet(module))
    if (auto f = d->getFrameIndex(frameName)) frame = *f;
  return sheetFrame(parent, module, frame, fallbackImage, w, h);
}

// Adds the card's parts from back to front directly to `content`, without a group of their own, so
// each is placed by the card's x and y.
void RosterScreen::buildCard(engine::Group* content, const CardSpec& card) {
  auto& eng = game.engine();
  auto& display = eng.display();
  const std::string n = std::to_string(card.id);
  const double x = card.x, y = card.y;

  auto bg = display.newImageRect(content, card.bg, card.bgW, card.bgH);
  bg->name = "cardBG_" + n;
  bg->x = x;
  bg->y = y;
  bg->alpha = card.locked ? 0.1 : 0.7;

  auto glow = eng.emitters().newEmitter(content, card.glow);
  glow->name = "cardGlow_" + n;
  glow->x = x;
  glow->y = y;
  glow->xScale = glow->yScale = card.glowScale;

  auto picture = sheetFrame(content, card.sheet, card.frame, card.fallbackImage, card.pictureW, card.pictureH);
  picture->name = "cardPortrait_" + n;
  picture->x = x;
  picture->y = y;
  picture->xScale = picture->yScale = card.pictureScale;
  picture->filter = {engine::Filter::Kind::Contrast, 1.2};
  // The callback is copied because `card` is only a reference for this call, while the listeners
  // live on with their objects.
  auto choose = card.onChoose;
  auto onTouch = [choose](engine::Event& ev) {
    // Phases after the press are left unhandled here, and no focus is taken.
    if (ev.phase != engine::Event::Phase::Began) return false;
    if (choose) choose();
    return true;
  };
  picture->addEventListener("touch", onTouch);

  auto name = text(content, card.name, x, y + card.nameDy, card.nameSize, "cardName_" + n);
  auto rarity = text(content, card.rarity, x, y + card.nameDy + card.rarityDy, card.raritySize, "cardRarity_" + n);

  // A locked card still calls `onChoose`; the lock changes its look, not its reaction.
  if (card.locked) {
    auto lock = display.newImageRect(content, "scene/game/img/locked.png", 128, 128);
    lock->name = "cardLock_" + n;
    lock->x = x;
    lock->y = y;
    // A touch on the lock is one on the picture beneath it.
    lock->addEventListener("touch", onTouch);
    picture->alpha = 0.4;
    name->alpha = 0.4;
    rarity->alpha = 0.4;
  }
}

int RosterScreen::sceneInt(const std::string& variable, int fallback) const {
  const engine::Value v = game.engine().scenes().getVariable(variable);
  if (auto d = std::get_if<double>(&v)) {
    // Infinities, NaN and magnitudes from 1e9 up give the fallback, which also keeps the cast
    // within the range of an int.
    if (std::isfinite(*d) && std::abs(*d) < 1e9) return static_cast<int>(nearestWhole(*d));
    return fallback;
  }
  if (auto s = std::get_if<std::string>(&v)) {
    try {
      std::size_t used = 0;
      const int n = std::stoi(*s, &used);
      // The whole text must be used up: "12" gives 12, but "12a" stops after two characters and
      // gives the fallback. Text without a leading number or too large for an int throws, and ends
      // at the fallback too.
      if (used == s->size()) return n;
    } catch (...) {
    }
  }
  return fallback;
}

// The button is disabled as well as made transparent, so a hidden one does not act. The null tests
// allow this call after `remove`.
void RosterScreen::UnlockControl::setShown(bool on) {
  const double a = on ? 1 : 0;
  if (button) {
    button->alpha = a;
    button->setEnabled(on);
  }
  if (price) price->alpha = a;
  if (icon) icon->alpha = a;
}

void RosterScreen::UnlockControl::remove() {
  if (button) button->removeSelf();
  if (price) price->removeSelf();
  if (icon) icon->removeSelf();
  // Clearing the pointers makes a second `remove` do nothing.
  button = nullptr;
  price = nullptr;
  icon = nullptr;
}

// Builds the button first and then lays price and icon over it as separate objects in the root
// group, which is why `UnlockControl` has to show, hide and remove all three together. An empty
// `onRelease` is allowed.
RosterScreen::UnlockControl RosterScreen::makeUnlockControl(const std::string& id, Currency c, double price, double x,
                                                            double y, std::function<void()> onRelease) {
  auto& eng = game.engine();
  engine::Group* g = root();
  UnlockControl u;
  // 56 high with the label 11 above the middle and the price 12 below, not 50,
  // 14 and 10: at those the label's top met the button's top edge.
  auto o = buttonLook(id, "Unlock", 26, 140, 56, "scene/game/img/gui/bg_block_over.png");
  o.x = x;
  o.y = y;
  o.labelYOffset = -11;
  o.onRelease = [onRelease = std::move(onRelease)](const engine::ButtonEvent&) {
    if (onRelease) onRelease();
  };
  u.button = eng.widgets().newButton(g, o);

  // The price sits 14 right of the middle to leave room for the icon on its left.
  u.price = text(g, wholeText(price), x + 14, y + 12, 24, id + "_price");
  // 28, not 32: the larger coin's top ran into the foot of "Unlock", and
  // lower it would stand past the button's foot.
  u.icon = eng.display().newImageRect(g, currencyIcon(c), 28, 28);
  u.icon->name = id + "_icon";
  // The icon follows the measured width of the price. A price 80 wide has its left edge at x - 26,
  // which puts the icon's centre at x - 46 and leaves a gap of 6 between them.
  u.icon->x = u.price->x - u.price->contentBounds().width() / 2 - 20;
  u.icon->y = u.price->y;
  return u;
}

// The caller gets the text back, since nothing here keeps it or takes it away again.
std::shared_ptr<engine::TextObject> RosterScreen::rankGateText(const std::string& s) {
  const auto& pos = game.position();
  auto t = text(root(), s, pos.CX, pos.B - 55, 40, "txt_rankGate");
  t->fill = engine::Color::bytes(221, 87, 12);
  return t;
}

}  // namespace game
