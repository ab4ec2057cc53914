#include "game/content/level_hint.hpp"

#include "engine/display/text_fit.hpp"
#include "game/game.hpp"
#include "game/level/hud_places.hpp"

namespace game {

namespace {

constexpr double kHintMargin = 6;

// The plates of the hints still up in the group, on the screen.
std::vector<engine::Bounds> platesIn(const engine::Group& group) {
  std::vector<engine::Bounds> out;
  for (const auto& o : group.getChildren())
    if (o->name == "hintBox" && !o->isRemoved()) out.push_back(o->contentBounds());
  return out;
}

void removeAll(const std::vector<engine::WeakObject>& objects) {
  for (const auto& w : objects)
    if (auto obj = w.lock()) obj->removeSelf();
}

}  // namespace

// Starts two tweens at once on the same pair of scales. Their periods differ, 400 to 600 ms
// against 800 to 1000 ms, so the motion looks uneven; with ten rounds each, the slower one ends
// after 8 to 10 s.
void wobble(Game& game, const engine::ObjectPtr& obj, const std::string& tag, WobbleScales s) {
  auto& rnd = game.engine().random();
  auto& tr = game.engine().transitions();
  engine::TweenParams a;
  a.xScale = s.x1;
  a.yScale = s.y1;
  a.time = static_cast<double>(rnd.next(400, 600));
  a.iterations = 10;
  a.easing = engine::Easing::outElastic;
  a.tag = tag;
  tr.to(obj, a);
  engine::TweenParams b = a;
  b.xScale = s.x2;
  b.yScale = s.y2;
  b.time = static_cast<double>(rnd.next(800, 1000));
  tr.to(obj, b);
}

engine::ObjectPtr addHintArrow(Game& game, engine::Group& group, double x, double y, double rotation,
                               const std::string& tag, HintObjects& out) {
  auto arrow = game.engine().display().newImageRect(&group, "scene/game/img/gui/arrow.png", 60, 170);
  arrow->name = "hintArrow";
  arrow->x = x;
  arrow->y = y;
  arrow->rotation = rotation;
  // An arrow that crosses a hint still up goes under it, so its words stay
  // readable while the arrow points where it must.
  const engine::Bounds reach = arrow->contentBounds();
  const auto& kids = group.getChildren();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // The margin widens the plate on each side: one starting at x = 100 already counts as crossed
    // by an arrow that ends at 96, since 100 - 6 is below 96.
    const engine::Bounds b = kids[i]->contentBounds();
    if (kids[i]->name == "hintBox" && reach.xMin < b.xMax + kHintMargin && b.xMin - kHintMargin < reach.xMax &&
        reach.yMin < b.yMax + kHintMargin && b.yMin - kHintMargin < reach.yMax) {
      // Taking the index of the first plate crossed puts the arrow below that one and those after
      // it. The loop must stop here, because the insert changes the list it walks.
      group.insert(i, arrow);
      break;
    }
  }
  wobble(game, arrow, tag);
  out.push_back(arrow);
  return arrow;
}

void addHintLabel(Game& game, engine::Group& group, double x, double y, double w, const std::string& text,
                  const std::string& tag, HintObjects& out) {
  auto& d = game.engine().display();
  const Position& pos = game.position();
  // What the plate keeps off: the hints still up, and the head-up display in
  // all its places, shown yet or not (the ammo panel comes with a gun,
  // perhaps while this hint is up).
  std::vector<engine::Bounds> keepOff = platesIn(group);
  for (const engine::Bounds& b : HudPlaces(pos).all()) keepOff.push_back(b);
  auto box = d.newRoundedRect(&group, x, y, w, 50, 10);
  box->name = "hintBox";
  box->fill = engine::Color::rgb(0, 0, 0, 0.5f);
  out.push_back(box);
  engine::TextOptions o;
  o.text = text;
  o.x = x;
  o.y = y;
  o.font = game.globals().FONT;
  o.fontSize = 40;
  auto label = d.newText(&group, o);
  label->name = "hintText";
  // A hint by an edge moves inward, whole, rather than be cut by the screen;
  // one that would lie on a hint still up or on the head-up display steps
  // the least way off them (its arrow stays on what it marks).
  const engine::Bounds screen{pos.L, pos.T, pos.R, pos.B};
  engine::keepInside(*box, screen, kHintMargin);
  const engine::Bounds room{pos.L + kHintMargin, pos.T + kHintMargin, pos.R - kHintMargin, pos.B - kHintMargin};
  engine::keepClear(*box, keepOff, room, kHintMargin);
  label->x = box->x;
  label->y = box->y;
  engine::keepInside(*label, screen, kHintMargin);
  wobble(game, label, tag);
  out.push_back(label);
}

void removeAfter(Game& game, HintObjects objects, double ms, const std::string& tag) {
  // Weak references keep the waiting timer from holding the objects alive.
  std::vector<engine::WeakObject> weak(objects.begin(), objects.end());
  engine::TimerOptions o;
  o.tag = tag;
  game.engine().timers().performWithDelay(
      ms, [weak = std::move(weak)](const engine::TimerEvent&) { removeAll(weak); }, o);
}

void removeWith(const engine::ObjectPtr& owner, const HintObjects& objects) {
  std::vector<engine::WeakObject> weak(objects.begin(), objects.end());
  owner->addEventListener("finalize", [weak = std::move(weak)](engine::Event&) {
    removeAll(weak);
    return false;
  });
}

HintObjects showPickupHint(Game& game, engine::Group& group, const engine::ObjectPtr& pickup, double arrowDx,
                           double labelAbove, const std::string& text, double ms, const std::string& tag) {
  HintObjects out;
  // For a pickup at (500, 400) with offsets 0 and 120, the arrow is centred at (500, 260) and the
  // label is asked for at (500, 140), before any shift away from edges or other hints.
  auto arrow = addHintArrow(game, group, pickup->x + arrowDx, pickup->y - 140, 0, tag, out);
  addHintLabel(game, group, arrow->x, arrow->y - labelAbove, 300, text, tag, out);
  // Passed as a copy, since the list is still needed for removeWith and for the caller.
  removeAfter(game, out, ms, tag);
  removeWith(pickup, out);
  return out;
}

}  // namespace game
