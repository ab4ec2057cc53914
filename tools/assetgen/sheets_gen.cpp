/*
 * Draws a sheet frame by frame and assembles the sheet image. renderSheet first has frameInfos
 * describe the frames, then passes each description to renderPicture, which paints that frame on a
 * canvas of its own, and copies the wanted rectangle to its place on the sheet. Descriptions and
 * frames share one index, so their order must match. A FrameInfo points at the caller's ArtHint,
 * which must outlive it.
 */
#include "tools/assetgen/sheets_gen.hpp"

#include <cctype>
#include <cmath>

namespace assetgen {
namespace {

// Splits off the trailing digits, then the separators before them: "walk_012" gives "walk" and 12,
// "smoke_7_1" gives "smoke_7" and 1. Without digits the number is 0.
void splitName(const std::string& name, std::string& family, int& number) {
  std::size_t end = name.size();
  std::size_t i = end;
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  number = 0;
  if (i < end) {
    // Reads eight digits at most, which keeps the number within an int.
    for (std::size_t k = i; k < end && k < i + 8; ++k) number = number * 10 + (name[k] - '0');
  }
  std::size_t f = i;
  while (f > 0 && (name[f - 1] == '_' || name[f - 1] == '-')) --f;
  family = name.substr(0, f);
}

}  // namespace

std::vector<FrameInfo> frameInfos(const game::SheetRecord& sheet, const ArtHint& art) {
  std::vector<FrameInfo> out;
  out.reserve(sheet.frames.size());
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const auto& fr = sheet.frames[i];
    FrameInfo f;
    f.art = &art;
    f.name = fr.name;
    splitName(fr.name, f.family, f.number);
    f.index = static_cast<int>(i);
    f.frames = static_cast<int>(sheet.frames.size());
    f.trimmed = fr.trimmed;
    f.w = fr.trimmed ? fr.sourceWidth : fr.width;
    f.h = fr.trimmed ? fr.sourceHeight : fr.height;
    out.push_back(std::move(f));
  }
  // Runs of one family: the smoke frames "smoke_7_1" belong to "smoke".
  std::size_t start = 0;
  auto key = [&](std::size_t k) {
    std::string fam = out[k].family;
    if (fam.rfind("smoke", 0) == 0) fam = "smoke";
    return fam;
  };
  // Runs one step past the end so the last run is closed too. Only neighbouring frames form a run;
  // a family that returns later starts again at position 0.
  for (std::size_t i = 1; i <= out.size(); ++i) {
    if (i < out.size() && key(i) == key(start)) continue;
    for (std::size_t k = start; k < i; ++k) {
      out[k].pos = static_cast<int>(k - start);
      out[k].count = static_cast<int>(i - start);
    }
    start = i;
  }
  return out;
}

std::unique_ptr<Canvas> renderPicture(const FrameInfo& f, double factor, int pw, int ph) {
  auto c = std::make_unique<Canvas>(pw, ph);
  if (!c->ok()) return c;
  cairo_t* cr = c->cr();
  cairo_save(cr);
  cairo_scale(cr, factor, factor);
  FrameInfo info = f;
  // Painters work in content units: 50 pixels at factor 0.5 are 100 units.
  info.w = pw / factor;
  info.h = ph / factor;
  const double s = (f.trimmed && f.art && f.art->trim == "alpha") ? f.art->scale : 1.0;
  if (s != 1.0) {
    // Shrinks about the centre, so the picture stays in the middle of its frame.
    cairo_translate(cr, info.w / 2, info.h / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -info.w / 2, -info.h / 2);
  }
  paintFrame(cr, info);
  cairo_restore(cr);
  cairo_surface_flush(c->surface());
  return c;
}

bool renderSheet(const game::SheetRecord& sheet, const ArtHint& art, double factor, const std::string& outFile,
                 std::string& error) {
  Canvas out(sheet.contentWidth, sheet.contentHeight);
  if (!out.ok()) {
    error = sheet.module + ": cannot make a " + std::to_string(sheet.contentWidth) + " square image";
    return false;
  }
  const bool jpeg = outFile.size() > 4 && outFile.compare(outFile.size() - 4, 4, ".jpg") == 0;
  if (jpeg) {
    // JPEG has no alpha, so the background goes down before the frames.
    cairo_set_source_rgb(out.cr(), art.bgR / 255.0, art.bgG / 255.0, art.bgB / 255.0);
    cairo_paint(out.cr());
  }
  const auto infos = frameInfos(sheet, art);
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const auto& fr = sheet.frames[i];
    if (!fr.sameAs.empty()) continue;  // the same pixels are already in place
    const int pw = fr.trimmed ? fr.sourceWidth : fr.width;
    const int ph = fr.trimmed ? fr.sourceHeight : fr.height;
    auto pic = renderPicture(infos[i], factor, pw, ph);
    if (!pic->ok()) {
      error = sheet.module + ": cannot draw " + fr.name;
      return false;
    }
    // A trimmed frame is drawn at full source size and only its cut is copied.
    const int sx = fr.trimmed ? fr.sourceX : 0, sy = fr.trimmed ? fr.sourceY : 0;
    pic->copyTo(out, sx, sy, fr.width, fr.height, fr.x, fr.y);
  }
  if (jpeg) return writeJpeg(out, outFile, art.bgR, art.bgG, art.bgB, error);
  return writePng(out, outFile, error);
}

}  // namespace assetgen
