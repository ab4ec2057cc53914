#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 1, g = 1, b = 1, a = 1;
};
Rgb rgb(int r, int g, int b, double a = 1);
Rgb hex(std::uint32_t v, double a = 1);
Rgb mix(const Rgb& x, const Rgb& y, double t);
Rgb lighter(const Rgb& c, double t);  // towards white
Rgb darker(const Rgb& c, double t);   // towards black
Rgb withAlpha(const Rgb& c, double a);
// Hue in degrees, saturation and value 0..1.
Rgb hsv(double h, double s, double v, double a = 1);

// Small deterministic generator (splitmix64), seeded per asset.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  std::uint64_t next();
  double uniform();                     // [0, 1)
  double range(double lo, double hi);   // [lo, hi)
  int between(int lo, int hi);          // lo..hi inclusive
 private:
  std::uint64_t state;
};
std::uint64_t hashText(const std::string& s);

void setColor(cairo_t* cr, const Rgb& c);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygonPath(cairo_t* cr, const std::vector<double>& xy);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turnDeg = -90);

// Fills the current path with a vertical gradient (keeps nothing).
void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer);
void fillColor(cairo_t* cr, const Rgb& c);
// Fills then strokes the current path.
void fillStroke(cairo_t* cr, const Rgb& fill, const Rgb& stroke, double width);
void strokeColor(cairo_t* cr, const Rgb& c, double width);

// A panel: rounded box with a vertical gradient, an outline and a sheen.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base, const Rgb& edge,
           double edgeWidth = 2);
// A soft glow disc.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c);

enum class Align { Left, Center, Right };
// Text in DejaVu Sans Bold centred vertically on cy; fitted down to maxWidth
// when given. An outline is drawn when outlineWidth > 0.
void drawText(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgb& fill,
              Align align = Align::Center, double maxWidth = 0, const Rgb& outline = {0, 0, 0, 1},
              double outlineWidth = 0);

// Records drawing into an unbounded recording surface so its ink extents can
// be measured before it is placed.
class Recording {
 public:
  Recording();
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  cairo_t* cr() const { return context; }
  void extents(double& x, double& y, double& w, double& h);
  // Paints the recording onto cr under cr's current transform.
  void paintOn(cairo_t* cr, double alpha = 1);

 private:
  cairo_surface_t* surf;
  cairo_t* context;
  bool closed = false;
};

}  // namespace assetgen
