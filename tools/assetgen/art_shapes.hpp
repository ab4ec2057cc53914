#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

// Pictures shared by sheets and single images, each fitted into the box
// (x, y, w, h).
void drawGun(cairo_t* cr, const std::string& family, int n, double x, double y, double w, double h);
void drawPet(cairo_t* cr, int n, double x, double y, double w, double h);
void drawAvatar(cairo_t* cr, int n, double x, double y, double w, double h, bool background);
// A currency piece: "coin", "gem", "alienToken"; squeeze 0..1 is the spin (1 = face on).
void drawCurrency(cairo_t* cr, const std::string& kind, double cx, double cy, double r, double squeeze);
// A named symbol (coin, key, lock, robot, gear...) centred on (cx, cy).
void drawSymbol(cairo_t* cr, const std::string& name, double cx, double cy, double size);
void drawKey(cairo_t* cr, double x, double y, double w, double h);
// Soldier n standing, seen from the front, feet on the bottom of the box and
// centred in it; the figure is as tall as the box.
void drawSoldierFigure(cairo_t* cr, int n, double x, double y, double w, double h);

}  // namespace assetgen
