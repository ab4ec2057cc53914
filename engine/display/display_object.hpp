#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_listeners.hpp"
#include "engine/core/value.hpp"
#include "engine/display/geometry.hpp"

namespace engine {

class DisplayObject;
class TextMeasurer;
struct ImageTexture;  // the renderer's decoded image
class Group;
using ObjectPtr = std::shared_ptr<DisplayObject>;
using GroupPtr = std::shared_ptr<Group>;
using WeakObject = std::weak_ptr<DisplayObject>;

enum class ObjectType { Group, Rect, RoundedRect, Circle, Image, Text, Sprite, Line };
const char* typeName(ObjectType t);

// One event type for touch, tap, sprite and custom events; listeners read the
// fields that belong to their event.
struct Event {
  enum class Phase { None, Began, Moved, Ended, Cancelled };
  std::string name;          // "touch", "tap", "sprite", ...
  Phase phase = Phase::None;
  std::string phaseName;     // sprite phases: "began", "next", "loop", "ended"
  double x = 0, y = 0;       // content coordinates
  double xStart = 0, yStart = 0;
  int id = 0;                // touch id
  int numTaps = 1;
  double time = 0;
  ObjectPtr target;          // the object whose listener is called
};
using EventListener = std::function<bool(Event&)>;  // true stops the event

// Colour effects the screens use on images and sprites.
struct Filter {
  enum class Kind { None, Contrast, HueRotate, Invert, Grayscale, Brightness } kind = Kind::None;
  double amount = 0;  // contrast factor, hue angle in degrees, brightness offset
};

// The physics layer hangs a body here; removal of the object drops it.
class Attachment {
 public:
  virtual ~Attachment() = default;
  virtual void detach() = 0;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();
  virtual ObjectType type() const = 0;

  // Placement in the parent's frame. Plain fields: assigning them is how game
  // code moves things; physics picks assignments up before it steps.
  double x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise
  double xScale = 1, yScale = 1;
  double alpha = 1;
  bool isVisible = true;
  bool isHitTestable = false;  // takes touches even while hidden or at alpha 0
  double anchorX = 0.5, anchorY = 0.5;
  // Drawn size in local units. Groups and texts compute theirs (see size()).
  double width = 0, height = 0;

  Color fill{1, 1, 1, 1};
  Color strokeColor{1, 1, 1, 1};
  double strokeWidth = 0;
  Filter filter;

  // The game's name for the object: shown in tree dumps and used by tests.
  std::string name;
  // Game fields (collision tags, damage...) kept on the object.
  std::map<std::string, Value> props;
  void set(const std::string& key, Value v) { props[key] = std::move(v); }
  Value get(const std::string& key) const;
  std::string getString(const std::string& key) const { return asString(get(key)); }
  double getNumber(const std::string& key, double fallback = 0) const { return asNumber(get(key), fallback); }

  Group* parent() const { return parentGroup; }
  bool isRemoved() const { return removed; }
  // Removes the object for good; safe to call twice. Whatever removes it (its
  // own removeSelf, its group's removal, a screen's or a level's teardown),
  // it goes in this order:
  //  1. it counts as removed: it leaves its parent and drops its body; from
  //     now on it hears no event, takes no listener (addEventListener gives 0)
  //     and no attachment, no group takes it and it takes no child;
  //  2. a group removes its children one by one, the last drawn first, each
  //     in this same order, so children hear "finalize" before their group;
  //  3. its "finalize" listeners are called once, then every listener goes.
  // A "finalize" listener may remove or move any object: a child moved out of
  // a group before its turn stays live where it went, and what the listener
  // removes goes at once. Inserting into a removed group takes nothing
  // (insert returns false); an object made in one comes out removed.
  void removeSelf();
  void toFront();
  void toBack();

  // Local size: for groups the bounds of the children, for texts the measured box.
  virtual Bounds localBounds() const;
  // This object's frame relative to the stage root.
  Affine worldTransform() const;
  Bounds contentBounds() const;  // axis-aligned bounds in content units
  void localToContent(double lx, double ly, double& cx, double& cy) const;
  bool contentToLocal(double cx, double cy, double& lx, double& ly) const;
  // Whether a content point lies on this object (not its children).
  virtual bool hitTest(double cx, double cy) const;
  // Visible and not fully transparent all the way up to the root.
  bool isEffectivelyVisible() const;

  // 0, and nothing kept, once the object's removal has begun.
  ListenerId addEventListener(const std::string& eventName, EventListener fn);
  bool removeEventListener(const std::string& eventName, ListenerId id);
  void removeEventListeners(const std::string& eventName);
  bool hasListener(const std::string& eventName) const;
  // Calls this object's listeners for the event; true when one stopped it.
  bool dispatchEvent(Event& ev);

  // On a removed object the attachment is detached at once, not kept.
  void setAttachment(std::unique_ptr<Attachment> a);
  Attachment* attachment() const { return attached.get(); }

  ObjectPtr self() { return shared_from_this(); }

  // The decoded image this object was last drawn with (the renderer sets it).
  // While an object holds it the renderer keeps the image loaded; removal lets
  // go, so what only a removed screen drew can be released.
  mutable std::shared_ptr<const ImageTexture> drawnImage;

 protected:
  virtual void onRemoved() {}

 private:
  friend class Group;
  // Moves this object to the front (last drawn) or back of its parent's children.
  void restack(bool front);
  Group* parentGroup = nullptr;
  bool removed = false;
  struct Listener {
    ListenerId id;
    std::string name;
    EventListener fn;
  };
  std::vector<Listener> listeners;
  ListenerId nextListener = 1;
  std::unique_ptr<Attachment> attached;
};

class Group : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Group; }
  // On top, or at an index; moves the child from its old group. False, and
  // nothing changed, when this group or the child is removed.
  bool insert(const ObjectPtr& child);
  bool insert(std::size_t index, const ObjectPtr& child);
  bool remove(const DisplayObject* child);          // detach without removeSelf semantics
  std::size_t numChildren() const { return children.size(); }
  const ObjectPtr& child(std::size_t i) const { return children[i]; }
  const std::vector<ObjectPtr>& getChildren() const { return children; }
  Bounds localBounds() const override;
  bool hitTest(double, double) const override { return false; }

  // When set, the children show and take touches only inside this rectangle
  // of the group's own frame (the window of a scroll view).
  std::optional<Bounds> clip;

 protected:
  void onRemoved() override;

 private:
  friend class DisplayObject;
  std::vector<ObjectPtr> children;
};

// Puts a newly made object in its group; made in a removed group it comes out
// removed, so nothing a torn-down screen was making lives on outside the tree.
template <class T>
std::shared_ptr<T> placeNew(Group& group, std::shared_ptr<T> obj) {
  if (!group.insert(obj)) obj->removeSelf();
  return obj;
}

class RectObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Rect; }
};

class RoundedRectObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::RoundedRect; }
  double cornerRadius = 0;
};

class CircleObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Circle; }
  double radius() const { return width / 2; }
  bool hitTest(double cx, double cy) const override;
};

class LineObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Line; }
  std::vector<double> points;  // x1, y1, x2, y2, ... in local units
  Bounds localBounds() const override;
};

// A frame of an image sheet. Trimmed frames keep the rectangle they were cut
// from and draw at the source size.
struct SheetFrame {
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  int drawWidth() const { return trimmed ? sourceWidth : width; }
  int drawHeight() const { return trimmed ? sourceHeight : height; }
};

struct ImageSheet {
  std::string path;  // image file of the sheet (resource-relative)
  std::vector<SheetFrame> frames;
  int sheetContentWidth = 0, sheetContentHeight = 0;
};
using SheetPtr = std::shared_ptr<const ImageSheet>;

class ImageObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Image; }
  std::string path;      // resource-relative image path
  SheetPtr sheet;        // when set, the image is one frame of it
  int frameIndex = 0;    // 1-based frame of the sheet
};

class TextObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Text; }
  const std::string& text() const { return content; }
  void setText(const std::string& t);
  std::string font;
  double fontSize = 14;
  std::string align = "left";  // left, center, right (inside the wrap box)
  double wrapWidth = 0, wrapHeight = 0;  // 0: no box
  Bounds localBounds() const override;
  // Measures the text with the measurer the factory gave it.
  void remeasure();
  // The laid-out text's own size, which a wrap box may be larger or smaller than.
  double measuredWidth() const { return measuredW; }
  double measuredHeight() const { return measuredH; }
  TextMeasurer* measurer = nullptr;

 private:
  std::string content;
  double measuredW = 0, measuredH = 0;
};

struct SpriteSequence {
  std::string name;
  int start = 1;             // first frame (1-based) when frames is empty
  int count = 1;
  std::vector<int> frames;   // explicit frame list, overrides start/count
  double time = 1000;        // ms for the whole sequence
  int loopCount = 0;         // 0: forever
  bool bounce = false;
  SheetPtr sheet;            // plays from this sheet instead of the sprite's own
  std::vector<int> resolved() const;
};

class SpriteObject : public DisplayObject {
 public:
  ObjectType type() const override { return ObjectType::Sprite; }
  SheetPtr sheet;
  std::vector<SpriteSequence> sequences;

  void setSequence(const std::string& name);  // unknown: stays, one console-free no-op
  const std::string& sequence() const { return currentSequence; }
  void play();
  void pause();
  void setFrame(int n);  // 1-based within the sequence
  int frame() const { return frameInSequence; }
  int numFrames() const;
  bool isPlaying() const { return playing; }
  // Sheet frame (1-based) shown now, and the sheet it is on.
  int sheetFrame() const;
  const SheetPtr& currentSheet() const;
  // Advances the animation to game time now; fires "sprite" events.
  void advance(double nowMs);
  Bounds localBounds() const override;

 private:
  const SpriteSequence* current() const;
  void applyFrameSize();
  std::string currentSequence;
  int frameInSequence = 1;
  bool playing = false;
  double lastTime = -1;
  double accumulated = 0;
  int loopsDone = 0;
  int direction = 1;
};

// Measures texts; the renderer installs the real one (TTF metrics).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual void measure(const TextObject& t, double& w, double& h) = 0;
};

// Without a font (pure logic tests, a font that failed to load): a fixed
// advance a character keeps layouts sane.
void estimateTextSize(const TextObject& t, double& w, double& h);

// Reports an image's own size (for images made "at their own size").
class ImageInfo {
 public:
  virtual ~ImageInfo() = default;
  virtual bool size(const std::string& path, int& w, int& h) = 0;
};

}  // namespace engine
