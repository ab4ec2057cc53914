/*
 * Drives buttons, scroll views, switches, progress bars and text fields the way a player would,
 * through touches sent to a real Display and typing sent to Widgets. Touches go to what lies under
 * the point until a widget takes the focus; from then on the focused object gets them wherever the
 * finger is. Listeners write what they hear into lists, and the tests compare these as a whole, so
 * a missing, extra or misplaced event fails. Glides advance only when the rig moves its clock and
 * updates the transitions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"

using namespace engine;
using P = Event::Phase;

namespace {

// The order of the members matters: each is built from those above it, and destruction runs the
// other way, so the widgets go before the display and the transitions they were given.
struct Rig {
  ManualClock clock;
  Console console;
  Display display{clock, console};
  Transitions transitions{clock};
  Widgets widgets{display, transitions, console};
  Rig() { console.setEcho(false); }
  void touch(P phase, double x, double y, int id = 0) { display.touch(phase, x, y, id); }
  void tap(double x, double y) {
    touch(P::Began, x, y);
    touch(P::Ended, x, y);
  }
  // Moves the clock before updating, in one step of any size; a glide can be taken to its end with
  // a single call.
  void advance(double ms) {
    clock.advance(ms);
    transitions.update();
  }
};

// A 100 x 40 drawn button that writes every callback it gets into `log`.
ButtonOptions loggingButton(std::vector<std::string>& log, double x, double y, const std::string& label = "OK") {
  ButtonOptions o;
  o.label = label;
  o.shape = "rect";
  o.width = 100;
  o.height = 40;
  o.x = x;
  o.y = y;
  o.onPress = [&log](const ButtonEvent&) { log.push_back("press"); };
  o.onRelease = [&log](const ButtonEvent&) { log.push_back("release"); };
  o.onEvent = [&log](const ButtonEvent& e) { log.push_back(e.phase); };
  return o;
}

using Log = std::vector<std::string>;

}  // namespace

// The press takes the display's focus and the release gives it back. onPress and onRelease come
// before the onEvent call for the same touch.
TEST(Button, PressAndReleaseOnItCallsEachListenerOnce) {
  Rig r;
  Log log;
  auto b = r.widgets.newButton(nullptr, loggingButton(log, 200, 200, "Back"));
  EXPECT_EQ(b->name, "Back");
  r.touch(P::Began, 210, 205);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(r.display.focus(), b);
  r.touch(P::Moved, 220, 210);
  r.touch(P::Ended, 220, 210);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(r.display.focus(), nullptr);
  EXPECT_EQ(log, (Log{"press", "began", "moved", "release", "ended"}));
}

// Sliding off changes only the picture; the touch stays with the button, and sliding back shows it
// pressed again. What decides is where the finger lifts: outside there is no onRelease, just the
// phase "cancelled".
TEST(Button, ReleaseOutsideCancelsAndTheLookFollowsTheFinger) {
  Rig r;
  Log log;
  ButtonOptions o = loggingButton(log, 200, 200);
  // Without a shape the button uses its two image files, which gives separate default and pressed
  // views to check.
  o.shape.clear();
  o.defaultFile = "gui/button.png";
  o.overFile = "gui/buttonOver.png";
  auto b = r.widgets.newButton(nullptr, o);
  r.touch(P::Began, 200, 200);
  EXPECT_TRUE(b->overView()->isVisible);
  EXPECT_FALSE(b->defaultView()->isVisible);
  r.touch(P::Moved, 400, 400);  // focus keeps the touch on the button
  EXPECT_FALSE(b->overView()->isVisible);
  EXPECT_TRUE(b->defaultView()->isVisible);
  r.touch(P::Moved, 205, 200);
  EXPECT_TRUE(b->overView()->isVisible);
  r.touch(P::Moved, 400, 400);
  r.touch(P::Ended, 400, 400);
  EXPECT_EQ(log, (Log{"press", "began", "moved", "moved", "moved", "cancelled"}));
  EXPECT_FALSE(b->overView()->isVisible);
}

// A disabled button must not swallow touches: the rectangle beneath gets both the began and the
// end of the tap. Once enabled, the button keeps the whole tap and the rectangle's count stays at
// 2.
TEST(Button, DisabledButtonLetsTouchesPassToWhatLiesBehind) {
  Rig r;
  Log behind, log;
  auto back = r.display.newRect(nullptr, 200, 200, 300, 300);
  back->addEventListener("touch", [&](Event& e) {
    behind.push_back(e.phase == P::Began ? "began" : "other");
    return true;
  });
  ButtonOptions o = loggingButton(log, 200, 200);
  o.isEnabled = false;
  auto b = r.widgets.newButton(nullptr, o);
  r.tap(200, 200);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(behind, (Log{"began", "other"}));

  b->setEnabled(true);
  r.tap(200, 200);
  EXPECT_EQ(log, (Log{"press", "began", "release", "ended"}));
  EXPECT_EQ(behind.size(), 2u);
}

// The button is disabled from inside its own onPress. The "began" of that same touch is still
// delivered, but the later lift brings neither release nor cancel, and the focus is not left
// behind on a button that no longer reacts.
TEST(Button, DisabledWhilePressedEndsTheTouchQuietly) {
  Rig r;
  Log log;
  ButtonOptions o = loggingButton(log, 200, 200);
  o.onPress = [&log](const ButtonEvent& e) {
    log.push_back("press");
    e.target->setEnabled(false);
  };
  auto b = r.widgets.newButton(nullptr, o);
  r.tap(200, 200);
  EXPECT_EQ(log, (Log{"press", "began"}));
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(r.display.focus(), nullptr);
}

// A drawn button has no second picture: its one shape is recoloured on press and gets its old
// colour back on release. The label changes along with it.
TEST(Button, LabelAndShapeColoursFollowThePress) {
  Rig r;
  ButtonOptions o;
  o.shape = "roundedRect";
  o.width = 120;
  o.height = 60;
  o.label = "Battle";
  o.fillDefault = Color::rgb(0, 0, 1);
  o.fillOver = Color::rgb(1, 0, 0);
  o.labelColorDefault = Color::rgb(1, 1, 1);
  o.labelColorOver = Color::rgb(0, 0, 0);
  auto b = r.widgets.newButton(nullptr, o);
  EXPECT_EQ(b->defaultView()->type(), ObjectType::RoundedRect);
  EXPECT_EQ(b->labelText()->fill.r, 1);
  // No position was given, so the button sits at the origin.
  r.touch(P::Began, 0, 0);
  EXPECT_EQ(b->defaultView()->fill.r, 1);
  EXPECT_EQ(b->labelText()->fill.r, 0);
  r.touch(P::Ended, 0, 0);
  EXPECT_EQ(b->defaultView()->fill.b, 1);
  b->setLabel("Go");
  EXPECT_EQ(b->getLabel(), "Go");
  EXPECT_EQ(b->name, "Battle");  // the name stays what it was made with
}

namespace {

// A vertical list 300 x 200 at the centre (300, 300): its window spans x 150..450, y 200..400.
ScrollViewOptions listOptions(bool vertical = true) {
  ScrollViewOptions o;
  o.id = "list";
  o.x = 300;
  o.y = 300;
  o.width = 300;
  o.height = 200;
  o.scrollHeight = vertical ? 1000 : 0;
  o.scrollWidth = vertical ? 0 : 1000;
  o.verticalScrollDisabled = !vertical;
  o.horizontalScrollDisabled = vertical;
  o.hideBackground = true;
  return o;
}

}  // namespace

// A touch that begins on a child belongs to the child until it has moved far enough along the
// scroll axis. Then the child hears "cancelled" instead of a release, and the list takes the
// focus, so that dragging a list by one of its buttons does not click it.
TEST(ScrollView, ChildButtonHandsTheTouchOverOnceItMovesPastTheThreshold) {
  Rig r;
  Log log, scroll;
  ScrollViewOptions so = listOptions();
  so.listener = [&](const ScrollEvent& e) { scroll.push_back(e.phase); };
  auto list = r.widgets.newScrollView(nullptr, so);
  // Made in the list: it lands in the content, 50 down from its top-left corner.
  auto b = r.widgets.newButton(list.get(), loggingButton(log, 150, 50));
  ASSERT_EQ(b->parent(), list->content());

  r.touch(P::Began, 300, 250);
  r.touch(P::Moved, 300, 245);  // 5 up: still the button's
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(list->getContentPosition().second, 0);
  r.touch(P::Moved, 300, 238);  // 12 up: the list takes over
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(r.display.focus(), list);
  // The 12 units used up before the hand-over are not scrolled, so the content does not jump. Only
  // the way from 238 to 188 counts, which gives -50.
  EXPECT_EQ(list->getContentPosition().second, 0);  // the drag starts here
  r.touch(P::Moved, 300, 188);
  EXPECT_EQ(list->getContentPosition().second, -50);
  r.touch(P::Ended, 300, 188);
  EXPECT_EQ(log, (Log{"press", "began", "moved", "cancelled"}));
  // The listener hears "began" at the hand-over, not when the finger first touched the button.
  EXPECT_EQ(scroll, (Log{"began", "moved", "ended"}));
  EXPECT_EQ(r.display.focus(), nullptr);
}

// Distance alone does not hand a touch over. The strip scrolls sideways, so 30 units down leave
// the touch with the button, and coming back to it still ends in a release.
TEST(ScrollView, MovesAcrossTheScrollAxisStayWithTheButton) {
  Rig r;
  Log log;
  auto strip = r.widgets.newScrollView(nullptr, listOptions(false));
  auto b = r.widgets.newButton(strip.get(), loggingButton(log, 150, 100));
  r.touch(P::Began, 300, 300);
  r.touch(P::Moved, 300, 330);  // 30 down in a sideways strip
  r.touch(P::Moved, 300, 300);
  r.touch(P::Ended, 300, 300);
  EXPECT_EQ(log, (Log{"press", "began", "moved", "moved", "release", "ended"}));
  EXPECT_EQ(strip->getContentPosition().first, 0);
}

// A child that is no button can pass its touch on by calling takeFocus from its own listener. It
// does so here at 6 units, past its own limit of 5; it then hears a cancel and no further moves.
TEST(ScrollView, AChildsOwnListenerCanHandItsTouchOver) {
  Rig r;
  auto strip = r.widgets.newScrollView(nullptr, listOptions(false));
  auto card = r.display.newRect(strip->content(), 150, 100, 80, 80);
  std::vector<P> seen;
  card->addEventListener("touch", [&](Event& e) {
    seen.push_back(e.phase);
    if (e.phase == P::Moved && std::abs(e.x - e.xStart) > 5) strip->takeFocus(e);
    return true;
  });
  r.touch(P::Began, 300, 300);
  r.touch(P::Moved, 306, 300);
  r.touch(P::Moved, 206, 300);
  r.touch(P::Ended, 206, 300);
  EXPECT_EQ(seen, (std::vector<P>{P::Began, P::Moved, P::Cancelled}));
  // The drag starts where the hand-over happened: 206 - 306 = -100.
  EXPECT_EQ(strip->getContentPosition().first, -100);
}

// The content position runs from 0 down to the window height minus the scroll height, 200 - 1000 =
// -800. Pulling by -2000 stops at -800, and pulling down by 500 from the top stays at 0.
TEST(ScrollView, DragIsClampedToTheScrollRange) {
  Rig r;
  auto list = r.widgets.newScrollView(nullptr, listOptions());
  struct Case {
    double dy, expected;
  };
  for (Case c : {Case{-300, -300}, Case{-2000, -800}, Case{500, 0}}) {
    // Each case starts from the top again, since a drag adds to the position the last one left. A
    // time of 0 places the content at once.
    list->scrollToPosition(0, 0, 0);
    r.touch(P::Began, 300, 300);  // on the unseen background
    // A touch that begins on the list itself needs no hand-over, so the whole distance scrolls:
    // -300 gives exactly -300.
    r.touch(P::Moved, 300, 300 + c.dy);
    r.touch(P::Ended, 300, 300 + c.dy);
    EXPECT_EQ(list->getContentPosition().second, c.expected) << c.dy;
    EXPECT_EQ(list->getContentPosition().first, 0);
  }
}

// The window limits touches as well as drawing. The button at content y 250 would be at stage y
// 200 + 250 = 450, below the window's end at 400, so a tap there must not reach it.
TEST(ScrollView, ContentOutsideTheWindowTakesNoTouches) {
  Rig r;
  Log log;
  auto list = r.widgets.newScrollView(nullptr, listOptions());
  r.widgets.newButton(list.get(), loggingButton(log, 150, 250));  // content y 250: below the window
  r.tap(300, 450);  // where it sits on the stage
  EXPECT_TRUE(log.empty());
  // Scrolling by -100 brings the button up to stage y 350, inside the window.
  list->scrollToPosition(std::nullopt, -100, 0);
  r.tap(300, 350);
  EXPECT_EQ(log, (Log{"press", "began", "release", "ended"}));
}

// A bar always shown spans the whole window while there is nothing to scroll.
TEST(ScrollView, ContentGrowsTheRangeAndTheBarFollowsTheScroll) {
  for (bool always : {false, true}) {
    SCOPED_TRACE(always ? "always shown" : "shown when it scrolls");
    Rig r;
    ScrollViewOptions o = listOptions();
    // Starting from no height, the range has to come from what is inserted.
    o.scrollHeight = 0;
    o.scrollBar.topFile = "bar_top.png";
    o.scrollBar.middleFile = "bar_mid.png";
    o.scrollBar.bottomFile = "bar_bottom.png";
    o.scrollBar.alwaysShown = always;
    auto list = r.widgets.newScrollView(nullptr, o);
    EXPECT_EQ(list->scrollBarGroup()->isVisible, always);  // nothing to scroll
    if (always) {
      const Bounds whole = list->scrollBarGroup()->contentBounds();
      EXPECT_NEAR(whole.yMin, 200, 1e-9);
      EXPECT_NEAR(whole.yMax, 400, 1e-9);
    }
    // Centred on y 400 and 800 high, so its lower edge, not its height alone, sets the range.
    auto tall = r.display.newRect(nullptr, 150, 400, 100, 800);  // spans content y 0..800
    list->insert(tall);
    EXPECT_EQ(list->scrollHeight(), 800);
    ASSERT_TRUE(list->scrollBarGroup()->isVisible);
    const Bounds atTop = list->scrollBarGroup()->contentBounds();
    EXPECT_NEAR(atTop.yMin, 200, 1e-9);               // the window's top
    // The bar is to the window as the window is to the content: 200 * 200 / 800 = 50 units.
    EXPECT_NEAR(atTop.height(), 200 * 200 / 800.0, 1e-9);
    list->scrollToPosition(std::nullopt, -5000, 0);
    // The request is cut to the end of the range, 200 - 800 = -600, and there the bar's lower edge
    // meets the window's.
    EXPECT_EQ(list->getContentPosition().second, -600);
    EXPECT_NEAR(list->scrollBarGroup()->contentBounds().yMax, 400, 1e-9);  // the window's bottom
  }
}

// Halfway only a range is checked, so the test does not depend on the curve of the glide. After
// the second step the position is exact and the callback has run.
TEST(ScrollView, ScrollToPositionGlidesOverTheGivenTime) {
  Rig r;
  auto list = r.widgets.newScrollView(nullptr, listOptions());
  bool done = false;
  list->scrollToPosition(std::nullopt, -400, 300, [&] { done = true; });
  r.advance(150);
  const double midway = list->getContentPosition().second;
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -400);
  r.advance(150);
  EXPECT_EQ(list->getContentPosition().second, -400);
  EXPECT_TRUE(done);
}

// The state flips between the two callbacks: onPress still reports the old one and onRelease
// already the new one. That is why the log reads "press on", "release off" for a switch that
// starts on.
TEST(Switch, TapTogglesAndTellsTheStateBeforeAndAfter) {
  Rig r;
  std::vector<std::string> log;
  SwitchOptions o;
  o.id = "music";
  o.x = 100;
  o.y = 100;
  o.initialSwitchState = true;
  o.onPress = [&](const SwitchEvent& e) { log.push_back(std::string("press ") + (e.isOn ? "on" : "off")); };
  o.onRelease = [&](const SwitchEvent& e) { log.push_back(std::string("release ") + (e.isOn ? "on" : "off")); };
  auto sw = r.widgets.newSwitch(nullptr, o);
  EXPECT_EQ(sw->name, "music");
  r.tap(100, 100);
  EXPECT_FALSE(sw->isOn());
  r.tap(100, 100);
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"press on", "release off", "press off", "release on"}));

  // Lifted elsewhere: no toggle.
  r.touch(P::Began, 100, 100);
  r.touch(P::Ended, 400, 400);
  EXPECT_TRUE(sw->isOn());
  sw->setState(false);
  EXPECT_FALSE(sw->isOn());
  // The aborted touch added only its press, as the fifth entry, and setState added none: setting
  // the state in code calls no listener.
  EXPECT_EQ(log.size(), 5u);
}

// Values outside 0 to 1 are cut before they are stored, so getProgress returns the cut value and
// the fill is no wider than the bar: 2.5 is kept as 1 and gives 760, not 1900.
TEST(ProgressView, FillFollowsTheClampedProgress) {
  Rig r;
  ProgressViewOptions o;
  o.x = 480;
  o.y = 600;
  o.width = 760;
  auto bar = r.widgets.newProgressView(nullptr, o);
  struct Case {
    double given, kept;
  };
  for (Case c : {Case{0.25, 0.25}, Case{2.5, 1}, Case{-1, 0}, Case{1, 1}}) {
    bar->setProgress(c.given);
    EXPECT_EQ(bar->getProgress(), c.kept) << c.given;
    EXPECT_DOUBLE_EQ(bar->fill()->width, 760 * c.kept) << c.given;
  }
  // The bar is centred on 480, so its left end is at 480 - 760 / 2 = 100.
  EXPECT_NEAR(bar->fill()->contentBounds().xMin, 100, 1e-9);  // grows from the left end
}

// Only the drawing lags behind. getProgress gives the new value at once, while the fill needs
// kAnimationMs of clock time to reach 200 * 0.5 = 100.
TEST(ProgressView, AnimatedFillGlidesToItsValue) {
  Rig r;
  ProgressViewOptions o;
  o.width = 200;
  o.isAnimated = true;
  auto bar = r.widgets.newProgressView(nullptr, o);
  bar->setProgress(0.5);
  EXPECT_EQ(bar->getProgress(), 0.5);
  EXPECT_EQ(bar->fill()->width, 0);
  r.advance(ProgressView::kAnimationMs);
  EXPECT_DOUBLE_EQ(bar->fill()->width, 100);
}

namespace {

// A plain copy of one event, so that whole sequences can be compared with ==. The stream operator
// below lets a failed comparison print the events readably.
struct Typed {
  std::string phase, text, oldText, newCharacters;
  int startPosition;
  bool operator==(const Typed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Typed& t) {
  return os << t.phase << " '" << t.text << "' old '" << t.oldText << "' new '" << t.newCharacters << "' at "
            << t.startPosition;
}

}  // namespace

// A tap gives the field the keyboard, and from then on what is typed goes to it. Each typeText
// call sends one "editing" event however many letters it brings, with the text before and after.
TEST(TextField, TouchFocusesAndTypingSendsOneEditingEventACall) {
  Rig r;
  std::vector<Typed> events;
  TextFieldOptions o;
  o.id = "name";
  o.x = 300;
  o.y = 200;
  o.width = 400;
  o.height = 48;
  o.placeholder = "Enter 2-15 characters";
  auto field = r.widgets.newTextField(nullptr, o);
  field->setListener([&](const TextFieldEvent& e) {
    events.push_back({e.phase, e.text, e.oldText, e.newCharacters, e.startPosition});
  });
  EXPECT_TRUE(field->showsPlaceholder());
  EXPECT_EQ(field->shownText()->text(), "Enter 2-15 characters");
  EXPECT_FALSE(r.widgets.typeText("x"));  // no field has the keyboard yet

  r.tap(300, 200);
  EXPECT_EQ(r.widgets.focusedField(), field);
  EXPECT_TRUE(r.widgets.typeText("Lu"));
  EXPECT_TRUE(r.widgets.typeText("c\xC3\xA9"));  // c, e-acute
  // Erases a whole character: the accented letter takes two bytes, and both must go or broken text
  // would remain.
  EXPECT_TRUE(r.widgets.deleteBackward());
  EXPECT_TRUE(r.widgets.submit());
  EXPECT_EQ(field->getText(), "Luc");
  EXPECT_EQ(field->shownText()->text(), "Luc");
  // startPosition counts characters from 1, not bytes: "Lu" goes in at 1, the next two at 3, and
  // the erased fourth character reports 4. Events that change no text carry 0 and leave the old
  // and new parts empty.
  const std::vector<Typed> expected = {
      {"began", "", "", "", 0},
      {"editing", "Lu", "", "Lu", 1},
      {"editing", "Luc\xC3\xA9", "Lu", "c\xC3\xA9", 3},
      {"editing", "Luc", "Luc\xC3\xA9", "", 4},
      {"submitted", "Luc", "", "", 0},
  };
  EXPECT_EQ(events, expected);

  field->setText("");  // direct: no event
  EXPECT_EQ(events.size(), expected.size());
  EXPECT_TRUE(field->showsPlaceholder());
}

// Feeds raw byte strings to a field with default options. Unwanted characters are filtered out one
// by one and the rest still goes in; when nothing is left, typeText returns false and no event is
// sent.
TEST(TextField, DefaultInputRefusesEmojiAndBrokenInput) {
  Rig r;
  std::vector<std::string> added;
  auto field = r.widgets.newTextField(nullptr, TextFieldOptions{});
  field->setListener([&](const TextFieldEvent& e) {
    // Giving the field the keyboard sends an event too, so only editing ones are collected.
    if (e.phase == "editing") added.push_back(e.newCharacters);
  });
  r.widgets.setKeyboardFocus(field);
  struct Case {
    const char* typed;
    const char* kept;  // nullptr: nothing reaches the field
  };
  // The first string is split before "b" because a hex escape takes all hex digits that follow,
  // and b is one of them. The text builds up from case to case, so the check looks at
  // newCharacters and not at the full text.
  const Case cases[] = {
      {"a\xF0\x9F\x98\x80" "b", "ab"},                // grinning face between letters
      {"\xF0\x9F\x98\x80", nullptr},                  // an emoji alone sends no event
      {"\xE2\x98\x80", nullptr},                      // U+2600 sun
      {"\xE2\x9D\xA4\xEF\xB8\x8F", nullptr},          // heart with its emoji selector
      {"1\xEF\xB8\x8F\xE2\x83\xA3", "1"},             // keycap one: the digit stays
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", nullptr},  // thumbs up, skin tone
      {"x\xC0\xAFy\xED\xA0\x80z\xFF", "xyz"},         // overlong, surrogate, stray byte
      {"tab\there\n", "tabhere"},                     // control characters
      {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},               // other scripts are text, not emoji
  };
  for (const Case& c : cases) {
    added.clear();
    const bool reached = r.widgets.typeText(c.typed);
    EXPECT_EQ(reached, c.kept != nullptr) << c.typed;
    if (c.kept) {
      ASSERT_EQ(added.size(), 1u) << c.typed;
      EXPECT_EQ(added[0], c.kept);
    } else {
      EXPECT_TRUE(added.empty()) << c.typed;
    }
  }
}

// With the "any" type the emoji is kept. The stored text stays readable to the code while the
// shown one has a dot for each character: five bytes here, but two dots.
TEST(TextField, OtherInputTypesTakeEmojiAndSecureFieldsShowDots) {
  Rig r;
  TextFieldOptions o;
  o.inputType = "any";
  o.isSecure = true;
  auto field = r.widgets.newTextField(nullptr, o);
  r.widgets.setKeyboardFocus(field);
  EXPECT_TRUE(r.widgets.typeText("a\xF0\x9F\x98\x80"));
  EXPECT_EQ(field->getText(), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(field->shownText()->text(), "\u2022\u2022");
}

// One field at a time has the keyboard: tapping the second ends the first, and tapping the same
// one again sends nothing. Removing the focused field leaves no focus behind, so later typing is
// refused and not sent to an object that is gone.
TEST(TextField, FocusMovesBetweenFieldsAndEndsWhenTheFieldGoes) {
  Rig r;
  Log a, b;
  TextFieldOptions oa, ob;
  oa.x = 200;
  oa.y = 100;
  ob.x = 200;
  ob.y = 300;
  auto first = r.widgets.newTextField(nullptr, oa);
  auto second = r.widgets.newTextField(nullptr, ob);
  first->setListener([&](const TextFieldEvent& e) { a.push_back(e.phase); });
  second->setListener([&](const TextFieldEvent& e) { b.push_back(e.phase); });
  r.tap(200, 100);
  r.tap(200, 100);  // again: no second "began"
  r.tap(200, 300);
  EXPECT_EQ(a, (Log{"began", "ended"}));
  EXPECT_EQ(b, (Log{"began"}));
  EXPECT_TRUE(second->isFocused());
  second->removeSelf();
  EXPECT_EQ(r.widgets.focusedField(), nullptr);
  EXPECT_FALSE(r.widgets.typeText("x"));
  r.widgets.setKeyboardFocus(first);
  // Passing no field takes the keyboard away, and the field that had it hears "ended".
  r.widgets.setKeyboardFocus(nullptr);
  EXPECT_EQ(a, (Log{"began", "ended", "began", "ended"}));
}

// The caret is visible exactly while its field has the keyboard, and it follows the text whether
// this was typed or set from code. The text and caret are measured from the box's centre, so the
// right edge is at half the width.
TEST(TextField, TheCaretShowsWhereTypingGoesWhileTheFieldHasTheKeyboard) {
  Rig r;
  TextFieldOptions o;
  o.width = 400;
  o.fontSize = 24;
  o.placeholder = "Enter 2-15 characters";
  o.text = "Ann";
  auto field = r.widgets.newTextField(nullptr, o);
  auto other = r.widgets.newTextField(nullptr, TextFieldOptions{});
  const auto& caret = field->caretMark();
  const auto& text = field->shownText();
  auto textRight = [&] { return text->x + text->measuredWidth(); };
  EXPECT_FALSE(caret->isVisible);

  r.widgets.setKeyboardFocus(field);
  ASSERT_TRUE(caret->isVisible);
  EXPECT_GT(caret->x, textRight());  // just after the last letter, never on it
  EXPECT_LT(caret->x, textRight() + 6);
  r.widgets.typeText("abel");
  EXPECT_GT(caret->x, textRight());
  EXPECT_LT(caret->x, textRight() + 6);
  // Emptied, it stands before the placeholder.
  field->setText("");
  EXPECT_LT(caret->x, text->x);
  // A text longer than the box keeps it inside.
  field->setText(std::string(60, 'W'));
  EXPECT_LE(caret->x + caret->width / 2, o.width / 2);

  r.widgets.setKeyboardFocus(other);
  EXPECT_FALSE(caret->isVisible);
  EXPECT_TRUE(other->caretMark()->isVisible);
  r.widgets.setKeyboardFocus(nullptr);
  EXPECT_FALSE(other->caretMark()->isVisible);
}

// Follows a text past the width of its box and back. While it fits, its left end stays put; beyond
// that, its right end does, and the beginning slides out of the window.
TEST(TextField, ATextWiderThanTheBoxScrollsSoItsEndAndTheCaretStayInside) {
  Rig r;
  TextFieldOptions o;
  o.width = 400;
  o.height = 48;
  o.fontSize = 24;  // 13.2 units a character without fonts
  o.placeholder = "Enter 2-15 characters";
  auto field = r.widgets.newTextField(nullptr, o);
  r.widgets.setKeyboardFocus(field);
  const auto& text = field->shownText();
  const auto& caret = field->caretMark();
  // The text and the caret draw only inside the box's frame.
  ASSERT_EQ(text->parent(), field->textWindow().get());
  ASSERT_EQ(caret->parent(), field->textWindow().get());
  ASSERT_TRUE(field->textWindow()->clip);
  // The clip lies one unit inside the 400 by 48 box on each side, so the frame is not drawn over:
  // 200 - 1 = 199 and 24 - 1 = 23.
  const Bounds window = *field->textWindow()->clip;
  EXPECT_EQ(window.xMin, -199);
  EXPECT_EQ(window.xMax, 199);
  EXPECT_EQ(window.yMin, -23);
  EXPECT_EQ(window.yMax, 23);

  const double start = -200 + TextField::kPadding, end = 200 - TextField::kPadding;
  // Typed one letter at a time past the box's width and erased again: the
  // text stays where it starts until it would pass the box's end, then its
  // end stays there, with the caret right after it and whole in the window.
  auto check = [&](const std::string& when) {
    SCOPED_TRACE(when + ": " + field->getText());
    const double right = text->x + text->measuredWidth();
    if (text->measuredWidth() <= end - start) {
      EXPECT_DOUBLE_EQ(text->x, start);
    } else {
      EXPECT_LT(text->x, window.xMin);  // its start is cut at the box's edge
      EXPECT_DOUBLE_EQ(right, end);
    }
    EXPECT_GT(caret->x - caret->width / 2, right);
    EXPECT_LT(caret->x, right + 4);
    EXPECT_LE(caret->x + caret->width / 2, window.xMax);
    EXPECT_GE(caret->y - caret->height / 2, window.yMin);
    EXPECT_LE(caret->y + caret->height / 2, window.yMax);
  };
  int scrolled = 0;
  for (int i = 0; i < 40; ++i) {
    r.widgets.typeText("W");
    check("typed");
    scrolled += text->x < start;
  }
  // At 13.2 units a letter, 29 letters take 382.8 and fit into 388, while 30 take 396 and do not.
  // Letters 30 to 40 therefore scroll, eleven in all.
  EXPECT_EQ(scrolled, 40 - 29);  // 29 letters fit the 388 units between the paddings
  // The loop ends because deleteBackward returns false on an empty field. The emptied state is
  // left out of check, since the placeholder is then shown and the caret stands before it, not
  // after.
  while (r.widgets.deleteBackward()) {
    if (!field->getText().empty()) check("erased");
  }
  // Emptied, the placeholder shows from its start, the caret before it.
  EXPECT_DOUBLE_EQ(text->x, start);
  EXPECT_LT(caret->x, start);
  EXPECT_GE(caret->x - caret->width / 2, window.xMin);
  // Set at once, as the screen sets the stored name, a long text shows its end too.
  field->setText(std::string(27, 'W') + "end");
  check("set");
}
