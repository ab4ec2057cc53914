#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"

namespace engine {

// The content area: game units that letterbox scaling maps onto the window.
struct ContentArea {
  double width = 960, height = 640;          // content units
  double pixelsPerUnit = 1;                  // device pixels per content unit
  std::string imageSuffix;                   // "@2x" from 1.1 pixels per unit, else ""
  double centerX() const { return width / 2; }
  double centerY() const { return height / 2; }
  // From the window's pixel size: the content keeps the window's aspect and is at
  // least 640 by 960 in portrait terms (so exactly one side is 640 or 960).
  static ContentArea fromPixels(int pixelWidth, int pixelHeight);
};

struct TextOptions {
  std::string text;
  double x = 0, y = 0;
  double width = 0, height = 0;  // wrap box; 0 for none
  std::string font;
  double fontSize = 14;
  std::string align = "left";
};

// The stage and the factories of display objects. The stage root holds four
// layers: behind every scene, the scenes, the overlays, above everything.
class Display {
 public:
  Display(const Clock& clock, Console& console);

  const ContentArea& content() const { return area; }
  void setContent(const ContentArea& a) { area = a; }

  const GroupPtr& stage() const { return root; }
  const GroupPtr& backLayer() const { return back; }
  const GroupPtr& sceneLayer() const { return scenes; }
  const GroupPtr& overlayLayer() const { return overlays; }
  const GroupPtr& topLayer() const { return top; }

  // Factories; a null parent puts the object on the top of the scene layer.
  GroupPtr newGroup(Group* parent = nullptr);
  std::shared_ptr<RectObject> newRect(Group* parent, double x, double y, double w, double h);
  std::shared_ptr<RoundedRectObject> newRoundedRect(Group* parent, double x, double y, double w, double h, double r);
  std::shared_ptr<CircleObject> newCircle(Group* parent, double x, double y, double radius);
  std::shared_ptr<LineObject> newLine(Group* parent, std::vector<double> points);
  // An image at its own size (one console line and a placeholder size when missing).
  std::shared_ptr<ImageObject> newImage(Group* parent, const std::string& path, double x = 0, double y = 0);
  std::shared_ptr<ImageObject> newImageRect(Group* parent, const std::string& path, double w, double h);
  std::shared_ptr<ImageObject> newImageRect(Group* parent, const SheetPtr& sheet, int frame, double w, double h);
  std::shared_ptr<ImageObject> newImage(Group* parent, const SheetPtr& sheet, int frame);
  std::shared_ptr<TextObject> newText(Group* parent, const TextOptions& o);
  std::shared_ptr<SpriteObject> newSprite(Group* parent, const SheetPtr& sheet, std::vector<SpriteSequence> sequences);

  void setTextMeasurer(TextMeasurer* m) { measurer = m; }
  void setImageInfo(ImageInfo* i) { info = i; }

  // Input, in content coordinates. Touch events go to the focused object of
  // their id when there is one, else front to back through hit testing.
  void touch(Event::Phase phase, double x, double y, int id = 0);
  void tap(double x, double y, int numTaps = 1);
  void setFocus(const ObjectPtr& obj, int id = 0);
  ObjectPtr focus(int id = 0) const;
  // Objects under a content point, front to back; a group follows the hit
  // objects inside it.
  std::vector<ObjectPtr> hitList(double x, double y) const;

  // Advances every live sprite's animation.
  void updateSprites(double nowMs);
  std::size_t liveSprites() const { return sprites.size(); }

 private:
  Group* place(Group* parent) const;
  const Clock& clock;
  Console& console;
  ContentArea area;
  GroupPtr root, back, scenes, overlays, top;
  TextMeasurer* measurer = nullptr;
  ImageInfo* info = nullptr;
  struct Focus {
    int id;
    WeakObject obj;
  };
  std::vector<Focus> focused;
  struct TouchStart {
    int id;
    double x, y;
  };
  std::vector<TouchStart> starts;
  std::vector<std::weak_ptr<SpriteObject>> sprites;
};

}  // namespace engine
