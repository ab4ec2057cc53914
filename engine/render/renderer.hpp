#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/display/geometry.hpp"
#include "engine/io/json_file.hpp"
#include "engine/render/input_event.hpp"

namespace engine {

struct RendererConfig {
  bool headless = false;  // draw into an off-screen surface; no window, no input
  int windowWidth = 960, windowHeight = 640;
  std::string resourceDir;  // image paths and "<font>.ttf" files are relative to it
  std::string title = "Drelvik";
};

// Draws the display tree with SDL: a window, or (headless) a software surface
// that screenshots read. It also measures texts and reports image sizes for the
// display's factories.
class Renderer : public TextMeasurer, public ImageInfo {
 public:
  Renderer(Display& display, Console& console, RendererConfig cfg);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Creates the window (or surface), sets the display's content area from its
  // pixel size and installs this object as the display's measurer. False, with a
  // console line, when SDL can't provide it.
  bool open();
  bool isOpen() const;

  // Renders the stage; a window is presented.
  void draw();
  // The current frame as PNG bytes; false when there is no frame to read.
  bool encodePng(std::string& out);
  // Writes the current frame as a PNG with writeOutputFile; error says why not.
  WriteResult screenshot(const std::string& pngPath);
  // Window events since the last call; headless has none.
  std::vector<InputEvent> pollInput();
  void startTextInput();
  void stopTextInput();

  void setClearColor(Color c);
  // On by default: nothing under an opaque image that covers the whole output
  // is drawn, and opaque images at full alpha are drawn without blending. The
  // pixels are the same either way (tests and benchmarks compare the two).
  void setDrawShortcuts(bool on);
  int drawCalls() const;             // of the last frame
  std::size_t textureBytes() const;  // every texture held by the caches
  // Between frames, once a screen is gone: drops the decoded images that no
  // display object holds (an object holds the image it was last drawn with,
  // until it is removed) and no object on the stage shows (a screen just
  // built, not drawn yet). A released image is decoded again when next drawn.
  // Returns how many images went.
  std::size_t releaseUnusedImages();
  // Whether a decoded form of the image (plain, twin, filtered) is held.
  bool holdsImage(const std::string& path) const;
  int pixelWidth() const;
  int pixelHeight() const;

  void measure(const TextObject& t, double& w, double& h) override;
  bool size(const std::string& path, int& w, int& h) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
