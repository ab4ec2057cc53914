#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/transition/transitions.hpp"

namespace engine {

// Ready-made controls. Each is a Group placed in the parent it is made in (a
// null parent: the scene layer), positioned by its centre, and named for tree
// dumps and tests. They hold references to the Display and Transitions that
// made them and must not outlive them.
//
// Touches: a control that takes a touch keeps the touch focus until it ends; a
// control that is disabled lets touches pass to whatever lies behind it.

class Button;
class Switch;
class ScrollView;
class TextField;
struct KeyboardFocus;

// ---- Button ---------------------------------------------------------------

struct ButtonEvent {
  std::string phase;  // "began", "moved", "ended", "cancelled"
  std::shared_ptr<Button> target;
  Event touch;        // the touch itself (position, start, id)
};
using ButtonListener = std::function<void(const ButtonEvent&)>;

struct ButtonOptions {
  std::string id;                  // the button's name; the label when empty
  double x = 0, y = 0;
  double width = 0, height = 0;    // images: 0 x 0 gives the image's own size
  // An image button: the picture and, while pressed, the other one (none: the same).
  std::string defaultFile, overFile;
  // Or a drawn one: "rect", "roundedRect" or "circle" (radius, or half the width).
  std::string shape;
  double cornerRadius = 0, radius = 0;
  Color fillDefault{1, 1, 1, 1}, fillOver{0.8f, 0.8f, 0.8f, 1};
  Color strokeDefault{0, 0, 0, 1}, strokeOver{0, 0, 0, 1};
  double strokeWidth = 0;
  std::string label, font;
  double fontSize = 14;
  Color labelColorDefault{0, 0, 0, 1}, labelColorOver{0, 0, 0, 0.5f};
  double labelXOffset = 0, labelYOffset = 0;  // from the button's centre
  bool isEnabled = true;
  ButtonListener onPress;    // the touch began on it
  ButtonListener onRelease;  // the touch ended on it
  ButtonListener onEvent;    // every phase; "cancelled" also for a release outside
};

// Pressed look while a touch that began on it is over it; a touch that ends
// outside, or that a scroll view takes over, cancels the press.
class Button : public Group {
 public:
  // A touch that moves this far along a scroll axis hands itself to the scroll view holding the button.
  static constexpr double kScrollHandOver = 10;

  Button(Display& display, Console& console, ButtonOptions opts);
  void setEnabled(bool on);
  bool isEnabled() const { return enabled; }
  void setLabel(const std::string& text);
  std::string getLabel() const;
  bool isPressed() const { return pressed; }
  const ObjectPtr& defaultView() const { return defaultPart; }
  const ObjectPtr& overView() const { return overPart; }
  const std::shared_ptr<TextObject>& labelText() const { return labelPart; }

 private:
  bool onTouch(Event& ev);
  bool inside(const Event& ev) const;
  void showPressed(bool on);
  void release(int touchId);
  void emit(const ButtonListener& fn, const char* phase, const Event& ev);
  ScrollView* enclosingScrollView() const;

  Display& display;
  ButtonOptions opts;
  ObjectPtr defaultPart, overPart;
  std::shared_ptr<TextObject> labelPart;
  bool enabled = true;
  bool pressed = false;   // a touch began on it and has not ended
  bool over = false;      // that touch is over it now
  int pressId = 0;        // the touch that pressed it
};

// ---- Switch ---------------------------------------------------------------

struct SwitchEvent {
  std::string phase;  // "began", "ended", "cancelled"
  std::shared_ptr<Switch> target;
  bool isOn = false;
  Event touch;
};
using SwitchListener = std::function<void(const SwitchEvent&)>;

struct SwitchOptions {
  std::string id;
  double x = 0, y = 0;
  bool initialSwitchState = false;
  SwitchListener onPress;    // the touch began; isOn is the state before the tap
  SwitchListener onRelease;  // the tap ended on it and toggled it; isOn is the new state
  SwitchListener onEvent;    // every phase
};

// An on/off switch: a tap (a touch that ends on it) toggles it.
class Switch : public Group {
 public:
  static constexpr double kWidth = 80, kHeight = 32;
  Switch(Display& display, SwitchOptions opts);
  bool isOn() const { return on; }
  void setState(bool isOn);  // no events

 private:
  bool onTouch(Event& ev);
  void emit(const SwitchListener& fn, const char* phase, const Event& ev);
  void applyLook();
  Display& display;
  SwitchOptions opts;
  std::shared_ptr<RoundedRectObject> track;
  std::shared_ptr<CircleObject> handle;
  bool on = false;
  bool pressed = false;
  int pressId = 0;
};

// ---- Progress bar ---------------------------------------------------------

struct ProgressViewOptions {
  std::string id;
  double x = 0, y = 0;   // centre
  double width = 200, height = 10;
  bool isAnimated = false;  // the fill glides to a new value
};

// A track with a fill from its left end.
class ProgressView : public Group {
 public:
  static constexpr double kAnimationMs = 200;
  ProgressView(Display& display, Transitions& transitions, ProgressViewOptions opts);
  void setProgress(double p);  // clamped to 0..1
  double getProgress() const { return progress; }
  const std::shared_ptr<RoundedRectObject>& fill() const { return fillPart; }
  const std::shared_ptr<RoundedRectObject>& track() const { return trackPart; }

 private:
  Transitions& transitions;
  ProgressViewOptions opts;
  std::shared_ptr<RoundedRectObject> trackPart, fillPart;
  double progress = 0;
  TransitionId glide = 0;
};

// ---- Scroll view ----------------------------------------------------------

// The scroll bar: three frames stacked (top, stretched middle, bottom), from
// one image sheet or from three image files.
struct ScrollBarOptions {
  SheetPtr sheet;
  int topFrame = 1, middleFrame = 2, bottomFrame = 3;
  std::string topFile, middleFile, bottomFile;
  double frameWidth = 20, frameHeight = 20;
  // Shown also while the content fits the window, then as long as the window.
  bool alwaysShown = false;
  bool present() const { return sheet || !topFile.empty(); }
};

struct ScrollEvent {
  std::string phase;  // "began", "moved", "ended"
  std::shared_ptr<ScrollView> target;
  Event touch;
};

struct ScrollViewOptions {
  std::string id;
  double x = 0, y = 0;           // centre
  double width = 0, height = 0;  // the window
  // The scrolled area; it grows to hold the content when the content is larger.
  double scrollWidth = 0, scrollHeight = 0;
  bool horizontalScrollDisabled = false, verticalScrollDisabled = false;
  bool hideBackground = false;   // the background still takes touches, unseen
  Color backgroundColor{1, 1, 1, 1};
  ScrollBarOptions scrollBar;    // shown while the content is taller than the window (or always)
  std::function<void(const ScrollEvent&)> listener;
};

// A window onto a larger content group that a drag moves. Objects inserted are
// placed from the content's top-left corner. A child that wants the drag (a
// button in a list) hands its touch over with takeFocus.
class ScrollView : public Group {
 public:
  ScrollView(Display& display, Transitions& transitions, ScrollViewOptions opts);

  // Into the scrolled content (not the view's own frame).
  void insert(const ObjectPtr& child);
  void insert(std::size_t index, const ObjectPtr& child);
  Group* content() const { return contentGroup.get(); }
  // Lays the scroll bar out for the content as it stands: insert() does it,
  // objects made straight into content() need this call.
  void layoutScrollBar();

  // The content's offset from the window's top-left: 0 or less on each axis.
  std::pair<double, double> getContentPosition() const;
  // Scrolls so the content offset becomes (x, y), clamped to the scroll range;
  // unset axes stay. timeMs 0 jumps at once.
  void scrollToPosition(std::optional<double> x, std::optional<double> y, double timeMs = 400,
                        std::function<void()> onComplete = {});
  // Takes over a touch that a child has had: the child gets "cancelled" and the
  // drag goes on from the touch's current point.
  void takeFocus(const Event& ev);

  bool scrollsHorizontally() const { return !opts.horizontalScrollDisabled; }
  bool scrollsVertically() const { return !opts.verticalScrollDisabled; }
  double scrollWidth() const;   // of the content, at least the window's
  double scrollHeight() const;
  bool isDragging() const { return dragging; }
  const GroupPtr& scrollBarGroup() const { return bar; }

 private:
  bool onTouch(Event& ev);
  void beginDrag(const Event& ev);
  void moveTo(double sx, double sy);
  void clampRange(double& sx, double& sy) const;
  void emit(const char* phase, const Event& ev);

  Display& display;
  Transitions& transitions;
  ScrollViewOptions opts;
  std::shared_ptr<RectObject> background;
  GroupPtr contentGroup, bar;
  std::shared_ptr<ImageObject> barTop, barMiddle, barBottom;
  TransitionId glide = 0;
  bool dragging = false;
  int dragId = 0;
  double dragX = 0, dragY = 0, dragContentX = 0, dragContentY = 0;
};

// ---- Text field -----------------------------------------------------------

struct TextFieldEvent {
  std::string phase;  // "began", "editing", "submitted", "ended"
  std::shared_ptr<TextField> target;
  std::string text;           // the text now
  // "editing" only:
  std::string oldText;
  std::string newCharacters;  // empty for a deletion
  int startPosition = 0;      // character position (from 1) where the edit begins
};

struct TextFieldOptions {
  std::string id;
  double x = 0, y = 0;  // centre
  double width = 200, height = 40;
  std::string placeholder, text, font;
  double fontSize = 18;
  std::string inputType = "default";  // "default" refuses emoji
  bool isSecure = false;              // shown as dots
};

// A single-line field. A touch on it gives it the keyboard focus; typed text
// reaches it through Widgets::typeText. Its text shows only inside the box: a
// longer one scrolls so that its end and the caret stay in view.
class TextField : public Group {
 public:
  // Room between the box's sides and the text.
  static constexpr double kPadding = 6;
  TextField(Display& display, std::weak_ptr<KeyboardFocus> keyboard, TextFieldOptions opts);
  const std::string& getText() const { return value; }
  void setText(const std::string& t);  // no event
  void setListener(std::function<void(const TextFieldEvent&)> fn) { listener = std::move(fn); }
  const std::string& placeholder() const { return opts.placeholder; }
  bool isFocused() const;
  // What the field shows: the text (dots when secure), or the placeholder while empty.
  const std::shared_ptr<TextObject>& shownText() const { return shown; }
  bool showsPlaceholder() const { return value.empty(); }
  // The caret: shown at the end of the text while the field has the keyboard.
  const std::shared_ptr<RectObject>& caretMark() const { return caret; }
  // Holds the shown text and the caret; clipped to the inside of the box.
  const GroupPtr& textWindow() const { return window; }
  const std::string& inputType() const { return opts.inputType; }

 private:
  friend class Widgets;
  friend struct KeyboardFocus;
  bool onTouch(Event& ev);
  void refresh();
  void emit(TextFieldEvent ev);

  TextFieldOptions opts;
  std::weak_ptr<KeyboardFocus> keyboard;
  std::shared_ptr<RectObject> box;
  GroupPtr window;
  std::shared_ptr<TextObject> shown;
  std::shared_ptr<RectObject> caret;
  std::string value;
  std::function<void(const TextFieldEvent&)> listener;
};

// ---- The factory and the keyboard -----------------------------------------

class Widgets {
 public:
  Widgets(Display& display, Transitions& transitions, Console& console);
  ~Widgets();
  Widgets(const Widgets&) = delete;
  Widgets& operator=(const Widgets&) = delete;

  std::shared_ptr<Button> newButton(Group* parent, ButtonOptions opts);
  std::shared_ptr<Switch> newSwitch(Group* parent, SwitchOptions opts);
  std::shared_ptr<ProgressView> newProgressView(Group* parent, ProgressViewOptions opts);
  std::shared_ptr<ScrollView> newScrollView(Group* parent, ScrollViewOptions opts);
  std::shared_ptr<TextField> newTextField(Group* parent, TextFieldOptions opts);

  // The keyboard, as the platform's would: typed text goes to the focused
  // field, one "editing" event a call. Characters a field refuses (emoji for
  // "default", control characters and broken UTF-8 for all) are dropped; false
  // when nothing reached a field.
  bool typeText(const std::string& typed);
  bool deleteBackward();  // Backspace: removes the last character
  bool submit();          // Enter: "submitted"
  // Moves the keyboard focus ("ended" to the old field, "began" to the new one); null ends editing.
  void setKeyboardFocus(const std::shared_ptr<TextField>& field);
  std::shared_ptr<TextField> focusedField() const;

  // Whether the field type refuses the code point (emoji for "default").
  static bool refuses(const std::string& inputType, char32_t cp);

 private:
  Group* place(Group* parent) const;
  Display& display;
  Transitions& transitions;
  Console& console;
  std::shared_ptr<KeyboardFocus> keyboard;
};

}  // namespace engine
