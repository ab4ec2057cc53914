/*
 * Supplies the colour arithmetic, repeatable random numbers and Cairo helpers that pictures are
 * built from. The path functions only add to the context's current path; the fill and stroke
 * functions then set a source and consume that path, so a shape needed twice must be preserved or
 * copied. Colours are plain doubles with straight alpha until they reach Cairo. A recording can
 * stand in for the target context, be measured, and then be painted at its final place.
 */
#include "tools/assetgen/draw.hpp"

#include <algorithm>

namespace assetgen {

Rgb rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
// Reads 0xRRGGBB: 0xFF8000 gives 255, 128, 0. Bits above the lowest 24 are ignored, so alpha comes
// only from the second argument.
Rgb hex(std::uint32_t v, double a) { return rgb((v >> 16) & 255, (v >> 8) & 255, v & 255, a); }
// Linear in all four channels, alpha included; t is not clamped, so values outside 0..1 overshoot.
Rgb mix(const Rgb& x, const Rgb& y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// The white target takes the colour's own alpha, so mixing changes the brightness and leaves the
// opacity as it was.
Rgb lighter(const Rgb& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgb darker(const Rgb& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgb withAlpha(const Rgb& c, double a) { return {c.r, c.g, c.b, a}; }
Rgb hsv(double h, double s, double v, double a) {
  // The double fmod brings negative hues into range: -30 becomes 330, then 5.5, so sector 5 with f
  // = 0.5. At full saturation and value that gives 1, 0, 0.5.
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
  const int i = static_cast<int>(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

// The state moves by a fixed step and the shifts and multiplications only scramble a copy, relying
// on unsigned wraparound. Each call uses up one value, so adding or reordering draws changes all
// later ones from the same generator.
std::uint64_t Rng::next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result stays
// below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// hi must not be below lo. For 3..5 the remainder by 3 is 0, 1 or 2, giving 3, 4 or 5.
int Rng::between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

std::uint64_t hashText(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  // Bytes are taken as unsigned so that non-ASCII text hashes the same whether or not plain char
  // is signed. Multiplying after each xor makes the order of the bytes count.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs cross, so it is cut: a 40x20
  // box takes at most 10.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Without a new sub-path the first arc would be joined by a line to the current point. Cairo
  // adds the straight sides itself between the arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling by zero would give a matrix that cannot be inverted and put the context into an error
  // state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path keeps its shape after the restore, so a later stroke has an even width and is not
  // stretched with the ellipse.
  cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const std::vector<double>& xy) {
  // Takes x, y pairs; fewer than two points add nothing, and a leftover odd number is ignored.
  if (xy.size() < 4) return;
  cairo_move_to(cr, xy[0], xy[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double turnDeg) {
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, 180 / points degrees apart: five points make ten corners
    // at 36 degree steps, the first an outer one at turnDeg.
    const double a = (turnDeg + i * 180.0 / points) * kPi / 180;
    const double r = (i % 2 == 0) ? ro : ri;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(0.001, r));
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void fillColor(cairo_t* cr, const Rgb& c) {
  setColor(cr, c);
  cairo_fill(cr);
}

void fillStroke(cairo_t* cr, const Rgb& fill, const Rgb& stroke, double width) {
  setColor(cr, fill);
  // Preserving the path lets the stroke reuse it. The stroke is centred on the edge and drawn
  // last, so half its width covers the fill.
  cairo_fill_preserve(cr);
  setColor(cr, stroke);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void strokeColor(cairo_t* cr, const Rgb& c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base, const Rgb& edge,
           double edgeWidth) {
  // Inset by half the edge width so that the centred stroke stays within the given box.
  roundRectPath(cr, x + edgeWidth / 2, y + edgeWidth / 2, w - edgeWidth, h - edgeWidth, r);
  // The gradient fill consumes the path, so a copy is kept for the outline.
  cairo_path_t* path = cairo_copy_path(cr);
  fillVertical(cr, y, y + h, lighter(base, 0.25), darker(base, 0.25));
  cairo_append_path(cr, path);
  strokeColor(cr, edge, edgeWidth);
  cairo_path_destroy(path);
  // The sheen covers the upper part inside the edge, and its gradient ends lower than its box:
  // with h = 100 and an edge of 2 the box ends at 42 and the gradient at 45.
  roundRectPath(cr, x + edgeWidth * 2, y + edgeWidth * 2, w - edgeWidth * 4, std::max(1.0, h * 0.38), r * 0.8);
  fillVertical(cr, y, y + h * 0.45, {1, 1, 1, 0.28}, {1, 1, 1, 0.02});
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
  ellipsePath(cr, cx, cy, r, r);
  // Only the alpha falls to zero at the rim; the colour itself stays the same.
  fillRadial(cr, cx, cy, r, c, withAlpha(c, 0));
}

void drawText(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgb& fill, Align align,
              double maxWidth, const Rgb& outline, double outlineWidth) {
  if (text.empty() || size <= 0) return;
  // Save and restore do not cover the path: one left pending by the caller would be painted
  // together with the text.
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  if (maxWidth > 0 && te.x_advance > maxWidth) {
    // Text 400 wide at size 28 with a limit of 200 is set to 14. It is then measured again,
    // because the alignment below uses the new width.
    size *= maxWidth / te.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &te);
  }
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double left = x;
  if (align == Align::Center) left = x - te.x_advance / 2;
  if (align == Align::Right) left = x - te.x_advance;
  // Baseline comes from the font's ascent and descent, not from the letters, so labels with and
  // without descenders line up. Ascent 20 and descent 5 put it 6.9 below cy.
  const double baseline = cy + (fe.ascent - fe.descent) / 2 * 0.92;
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, so the letters cover the inner half of the outline and keep their
    // weight.
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

Recording::Recording() {
  // Null extents make the surface unbounded, so drawing at negative coordinates is kept as well.
  surf = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  context = cairo_create(surf);
}

Recording::~Recording() {
  cairo_destroy(context);
  cairo_surface_destroy(surf);
}

void Recording::extents(double& x, double& y, double& w, double& h) {
  cairo_surface_flush(surf);
  cairo_recording_surface_ink_extents(surf, &x, &y, &w, &h);
}

void Recording::paintOn(cairo_t* cr, double alpha) {
  cairo_save(cr);
  cairo_set_source_surface(cr, surf, 0, 0);
  if (alpha >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace assetgen
