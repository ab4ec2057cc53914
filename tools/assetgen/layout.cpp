// Re-packing of the sheet catalogue: the rectangles of every frame come from
// the drawn pictures, so they are worked out here once and stored in the
// catalogue; the build then only draws into them.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/assetgen/sheets_gen.hpp"

namespace assetgen {
namespace {

// Covers x up to but not including x + w, and likewise for y.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// Shared edges count as inside, so two equal boxes contain each other; the pruning in occupy has
// to allow for that.
bool contains(const Box& a, const Box& b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}
// Strict comparisons: boxes that only touch do not overlap and may be neighbours.
bool overlaps(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// MaxRects with best-short-side fit.
class Packer {
 public:
  // The free list holds the largest empty rectangles, which may overlap one another. It starts as
  // the whole area.
  Packer(int w, int h) { free.push_back({0, 0, w, h}); }
  // Replaces each free box that the used one cuts by up to four strips, each keeping the full
  // length of the free box. Taking 30x20 from the corner of a 100x100 area leaves 70x100 on the
  // right and 100x80 below. The two overlap on purpose, so a later frame can use either shape.
  void occupy(const Box& used) {
    std::vector<Box> next;
    for (const Box& f : free) {
      if (!overlaps(f, used)) {
        next.push_back(f);
        continue;
      }
      if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
      if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
      if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
      if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (std::size_t j = 0; j < next.size() && !inside; ++j)
        if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i)) inside = true;
      if (!inside && next[i].w > 0 && next[i].h > 0) free.push_back(next[i]);
    }
  }
  // Picks the free box with the smallest leftover on its tighter side, then on the other side,
  // then the topmost and leftmost. For a 30x20 frame, 70x100 leaves 40 and 80, while 100x80 leaves
  // 70 and 60, so the first wins with 40 against 60. Frames are not turned. On failure, out and
  // the free list are unchanged.
  bool place(int w, int h, Box& out) {
    int bestShort = 1 << 30, bestLong = 1 << 30;
    bool found = false;
    for (const Box& f : free) {
      if (w > f.w || h > f.h) continue;
      const int lw = f.w - w, lh = f.h - h;
      const int s = std::min(lw, lh), l = std::max(lw, lh);
      if (s < bestShort || (s == bestShort && l < bestLong) ||
          (s == bestShort && l == bestLong && (f.y < out.y || (f.y == out.y && f.x < out.x)))) {
        bestShort = s;
        bestLong = l;
        out = {f.x, f.y, w, h};
        found = true;
      }
    }
    if (found) occupy(out);
    return found;
  }

 private:
  std::vector<Box> free;
};

// Empty pixels kept between frames and along the sheet's border.
constexpr int kGap = 2;

// Packs the frames that are not pinned or repeats; false when they don't fit.
bool pack(game::SheetRecord& s) {
  // Each frame is packed with a gap on its right and bottom, and the strips taken next keep the
  // left and top free. In a sheet 256 wide the packer has 254, less 2 on the left and 2 for the
  // frame's gap, so the widest frame is 250.
  Packer p(s.contentWidth - kGap, s.contentHeight - kGap);
  p.occupy({0, 0, s.contentWidth, kGap});
  p.occupy({0, 0, kGap, s.contentHeight});
  // Pinned frames take their space before anything else is placed, as they cannot move.
  for (const auto& f : s.frames)
    if (f.pinned) p.occupy({f.x, f.y, f.width + kGap, f.height + kGap});
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < s.frames.size(); ++i)
    if (!s.frames[i].pinned && s.frames[i].sameAs.empty()) order.push_back(i);
  // Tall frames first, then wide ones, since large pieces are hard to fit late. The stable sort
  // keeps catalogue order among equal sizes, so the same input gives the same layout.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto &fa = s.frames[a], &fb = s.frames[b];
    if (fa.height != fb.height) return fa.height > fb.height;
    return fa.width > fb.width;
  });
  for (std::size_t i : order) {
    Box b;
    // Frames placed before a failure keep their new positions; a retry places them all again.
    if (!p.place(s.frames[i].width + kGap, s.frames[i].height + kGap, b)) return false;
    s.frames[i].x = b.x;
    s.frames[i].y = b.y;
  }
  return true;
}

// Runs after packing, when positions are final. It is a single pass in frame order, so a repeat of
// a repeat gets the final values only if the middle one stands earlier. A name that is not found
// leaves the frame as it is.
void copyRepeats(game::SheetRecord& s) {
  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < s.frames.size(); ++i) byName[s.frames[i].name] = i;
  for (auto& f : s.frames) {
    if (f.sameAs.empty()) continue;
    auto it = byName.find(f.sameAs);
    if (it == byName.end()) continue;
    const auto& src = s.frames[it->second];
    f.x = src.x;
    f.y = src.y;
    f.width = src.width;
    f.height = src.height;
    f.trimmed = src.trimmed;
    f.sourceX = src.sourceX;
    f.sourceY = src.sourceY;
    f.sourceWidth = src.sourceWidth;
    f.sourceHeight = src.sourceHeight;
  }
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle must not count, or its zero origin would stretch the result to the corner.
  // For example {10, 10, 5, 5} and {12, 8, 10, 4} give {10, 8, 12, 7}.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts each alpha-trimmed frame to its drawn pixels (and those of the sheets
// that borrow its layout).
void trimFrames(game::SheetRecord& s, ArtHint& art, const std::vector<std::pair<game::SheetRecord*, ArtHint*>>& borrowers) {
  // Entries are matched to the frames by index.
  const auto infos = frameInfos(s, art);
  for (std::size_t i = 0; i < s.frames.size(); ++i) {
    auto& f = s.frames[i];
    // Only frames with a box of their own to measure go on: pinned ones, repeats, untrimmed ones
    // and sheets without alpha trim keep their stored size.
    if (f.pinned || !f.sameAs.empty() || !f.trimmed || art.trim != "alpha") continue;
    // Drawn on the full source canvas, whose size is not changed here, so every attempt measures
    // from the same starting point.
    PixelRect r = renderPicture(infos[i], 1.0, f.sourceWidth, f.sourceHeight)->alphaBounds();
    for (auto& [other, otherArt] : borrowers) {
      // Borrowers share these rectangles, so their pictures are measured at the same scale and the
      // frame grows to hold both.
      otherArt->scale = art.scale;
      const auto oi = frameInfos(*other, *otherArt);
      if (i < oi.size()) r = unite(r, renderPicture(oi[i], 1.0, f.sourceWidth, f.sourceHeight)->alphaBounds());
    }
    // A blank picture still gets one pixel in the middle, so width and height stay above zero:
    // 100x60 gives {50, 30, 1, 1}.
    if (r.empty()) r = {f.sourceWidth / 2, f.sourceHeight / 2, 1, 1};
    f.sourceX = r.x;
    f.sourceY = r.y;
    f.width = r.w;
    f.height = r.h;
  }
}

// Built by hand to keep one frame on one line; names go through the JSON library for quoting.
// Source fields appear only on trimmed frames.
std::string frameLine(const game::FrameRecord& f) {
  std::ostringstream o;
  o << "{\"name\": " << nlohmann::json(f.name).dump() << ", \"x\": " << f.x << ", \"y\": " << f.y
    << ", \"width\": " << f.width << ", \"height\": " << f.height;
  if (f.trimmed)
    o << ", \"sourceX\": " << f.sourceX << ", \"sourceY\": " << f.sourceY << ", \"sourceWidth\": " << f.sourceWidth
      << ", \"sourceHeight\": " << f.sourceHeight;
  if (!f.sameAs.empty()) o << ", \"sameAs\": " << nlohmann::json(f.sameAs).dump();
  if (f.pinned) o << ", \"pinned\": true";
  o << "}";
  return o.str();
}

std::string overrideLine(const game::FrameOverride& v) {
  nlohmann::ordered_json j;
  j["name"] = v.name;
  // Unset values are left out, so an override names just the fields it changes.
  auto put = [&](const char* k, const std::optional<int>& x) {
    if (x) j[k] = *x;
  };
  put("x", v.x);
  put("y", v.y);
  put("width", v.width);
  put("height", v.height);
  put("sourceX", v.sourceX);
  put("sourceY", v.sourceY);
  put("sourceWidth", v.sourceWidth);
  put("sourceHeight", v.sourceHeight);
  std::string s = j.dump();
  std::string out;
  bool inString = false;
  // Spaces out the compact dump to match the hand-built lines: {"name":"a","x":1} becomes {"name":
  // "a", "x": 1}.
  for (char c : s) {
    out += c;
    if (c == '"') inString = !inString;
    if (!inString && (c == ':' || c == ',')) out += ' ';
  }
  return out;
}

// arts runs parallel to sheets and is inserted as raw text, so each entry must already be valid
// JSON.
std::string serialize(const std::vector<game::SheetRecord>& sheets, const std::vector<std::string>& arts) {
  std::ostringstream o;
  o << "{\n  \"format\": 1,\n  \"sheets\": [\n";
  for (std::size_t si = 0; si < sheets.size(); ++si) {
    const auto& s = sheets[si];
    o << "    {\n";
    o << "      \"module\": " << nlohmann::json(s.module).dump() << ",\n";
    o << "      \"image\": " << nlohmann::json(s.image).dump() << ",\n";
    o << "      \"sheetContentWidth\": " << s.contentWidth << ",\n";
    o << "      \"sheetContentHeight\": " << s.contentHeight << ",\n";
    o << "      \"frameCount\": " << s.frames.size() << ",\n";
    o << "      \"art\": " << arts[si] << ",\n";
    o << "      \"frames\": [\n";
    for (std::size_t i = 0; i < s.frames.size(); ++i)
      o << "        " << frameLine(s.frames[i]) << (i + 1 < s.frames.size() ? ",\n" : "\n");
    o << "      ]";
    if (s.twin) {
      const auto& t = *s.twin;
      o << ",\n      \"twin\": {\"module\": " << nlohmann::json(t.module).dump()
        << ", \"image\": " << nlohmann::json(t.image).dump() << ", \"sheetContentWidth\": " << t.contentWidth
        << ", \"sheetContentHeight\": " << t.contentHeight;
      // A twin without overrides gets no frames key at all.
      if (!t.overrides.empty()) {
        o << ", \"frames\": [\n";
        for (std::size_t i = 0; i < t.overrides.size(); ++i)
          o << "        " << overrideLine(t.overrides[i]) << (i + 1 < t.overrides.size() ? ",\n" : "\n");
        o << "      ]";
      }
      o << "}";
    }
    o << "\n    }" << (si + 1 < sheets.size() ? "," : "") << "\n";
  }
  o << "  ]\n}\n";
  return o.str();
}

std::string artJson(const std::string& original, double scale) {
  // Parsing without exceptions: text that is not a JSON object is handed back as it came.
  auto j = nlohmann::ordered_json::parse(original, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return original;
  // Full size is stored by leaving the key out. Three shrinks give 0.884736, written as 0.885; the
  // other keys keep their place.
  if (scale < 0.9999) j["scale"] = std::round(scale * 1000) / 1000;
  else j.erase("scale");
  std::string s = j.dump(), out;
  bool inString = false;
  for (char c : s) {
    out += c;
    if (c == '"') inString = !inString;
    if (!inString && (c == ':' || c == ',')) out += ' ';
  }
  return out;
}

}  // namespace

// Reads the catalogue, lays out the sheets on several threads, then writes the result back to the
// same path. The file is not opened for writing until all sheets fit and the new text has been
// parsed again without errors.
bool layoutCatalogue(const std::string& path, std::vector<std::string>& errors, int jobs) {
  auto read = game::readCatalogueFile(path, true);
  if (!read.ok()) {
    errors = read.errors;
    return false;
  }
  auto& sheets = read.sheets;
  std::vector<ArtHint> arts;
  for (const auto& s : sheets) arts.push_back(ArtHint::parse(s.art));
  // Each run starts from full size, so a shrink stored by an earlier run does not add to a new
  // one.
  for (auto& a : arts) a.scale = 1.0;
  std::map<std::string, std::size_t> byModule;
  for (std::size_t i = 0; i < sheets.size(); ++i) byModule[sheets[i].module] = i;

  std::mutex lock;
  // Hands each index to exactly one thread. A thread changes only its own sheet and the borrowers
  // of that sheet, which the others skip, so the frames need no lock.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (;;) {
      const std::size_t i = next++;
      if (i >= sheets.size()) return;
      if (!arts[i].layoutFrom.empty()) continue;  // done with the sheet it borrows from
      std::vector<std::pair<game::SheetRecord*, ArtHint*>> borrowers;
      // These pointers stay valid because neither vector grows while the threads run.
      for (std::size_t k = 0; k < sheets.size(); ++k)
        if (arts[k].layoutFrom == sheets[i].module) borrowers.push_back({&sheets[k], &arts[k]});
      bool done = false;
      // Trim and pack repeat at 0.96 of the last scale until all fits. The fortieth and last
      // attempt runs at about 0.2 of full size.
      for (int attempt = 0; attempt < 40 && !done; ++attempt) {
        trimFrames(sheets[i], arts[i], borrowers);
        if (pack(sheets[i])) {
          done = true;
          break;
        }
        // Without alpha trim the frame sizes stay fixed, so another attempt would fail the same
        // way.
        if (arts[i].trim != "alpha") break;
        arts[i].scale *= 0.96;
      }
      copyRepeats(sheets[i]);
      // Guards the shared error list; the slow drawing and packing above run outside it.
      std::lock_guard<std::mutex> g(lock);
      if (!done) errors.push_back(sheets[i].module + ": frames do not fit the content size");
      for (auto& [other, otherArt] : borrowers) {
        otherArt->scale = arts[i].scale;
        // Frames are paired by position, not by name, so both sheets must list them in the same
        // order. Names and repeat marks are not copied, and extra frames stay untouched.
        for (std::size_t f = 0; f < other->frames.size() && f < sheets[i].frames.size(); ++f) {
          auto& d = other->frames[f];
          const auto& src = sheets[i].frames[f];
          d.x = src.x;
          d.y = src.y;
          d.width = src.width;
          d.height = src.height;
          d.trimmed = src.trimmed;
          d.sourceX = src.sourceX;
          d.sourceY = src.sourceY;
          d.sourceWidth = src.sourceWidth;
          d.sourceHeight = src.sourceHeight;
        }
      }
    }
  };
  std::vector<std::thread> pool;
  // Zero or negative jobs still start one thread.
  for (int t = 0; t < std::max(1, jobs); ++t) pool.emplace_back(work);
  // Errors and scales may be read only after all threads have ended.
  for (auto& t : pool) t.join();
  if (!errors.empty()) return false;

  std::vector<std::string> artTexts;
  for (std::size_t i = 0; i < sheets.size(); ++i) artTexts.push_back(artJson(sheets[i].art, arts[i].scale));
  const std::string text = serialize(sheets, artTexts);
  // Reading the new text back before the file is opened matters, because opening it empties the
  // old catalogue.
  auto check = game::parseCatalogue(text);
  if (!check.ok()) {
    errors = check.errors;
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace assetgen
