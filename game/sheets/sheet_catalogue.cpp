/*
 * Turns catalogue JSON into sheet records plus a list of faults. parseCatalogue fills one record
 * per sheet and gathers its faults in a list local to that sheet. checkSheet runs only when
 * reading found no fault, and the twin is derived and checked only once its plain sheet has
 * passed. A sheet with a fault is dropped and its messages join the result. The twin derived here
 * serves the check alone; the returned record keeps just the twin entry, so users such as
 * Sheets::fromRead call deriveTwin again.
 */
#include "game/sheets/sheet_catalogue.hpp"

#include <cmath>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/io/json_file.hpp"

#include "game/sheets/natural_order.hpp"

namespace game {
namespace {

using nlohmann::json;

std::string quoteName(const std::string& s) { return "\"" + s + "\""; }

// Messages count frames from 1, the same numbering SheetDescriptor gives out.
std::string frameLabel(const FrameRecord& f, std::size_t index) {
  return "frame " + std::to_string(index + 1) + " " + quoteName(f.name);
}

// Reads an integer field; records a fault when it is present but not an integer.
bool readInt(const json& obj, const char* key, int& out, bool required, const std::string& where,
             std::vector<std::string>& errors) {
  // False means that out was left untouched, so the caller's default stands. An absent optional
  // key also gives false but adds no error.
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) errors.push_back(where + ": missing " + key);
    return false;
  }
  // A value written as 12.0 is floating point to the JSON library and is refused too.
  if (!it->is_number_integer()) {
    errors.push_back(where + ": " + key + " is not a whole number");
    return false;
  }
  const auto v = it->get<long long>();
  // The limit makes the narrowing to int exact and keeps sums of values read here, such as x +
  // width, far from overflow.
  if (v < -1000000 || v > 1000000) {
    errors.push_back(where + ": " + key + " is out of range");
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Follows the same contract as readInt. Empty text is accepted at this point; checkSheet is what
// faults an empty frame name or image path.
bool readString(const json& obj, const char* key, std::string& out, bool required, const std::string& where,
                std::vector<std::string>& errors) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) errors.push_back(where + ": missing " + key);
    return false;
  }
  if (!it->is_string()) {
    errors.push_back(where + ": " + key + " is not a text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Splits at forward slashes and refuses empty or ".." parts: "img/a.png" passes, "img//a.png" and
// "img/../a.png" do not. Backslashes are refused up front because the split would not see them as
// separators.
bool safeRelativePath(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part.empty() || part == "..") return false;
  return true;
}

// A frame must carry all four of these keys or none.
const char* kSourceKeys[] = {"sourceX", "sourceY", "sourceWidth", "sourceHeight"};

// Reading continues after a bad field, so one pass can report several faults of the same frame.
// Values left at their defaults do no harm, since a single error drops the whole sheet.
void readFrame(const json& jf, std::size_t index, const std::string& where, FrameRecord& f,
               std::vector<std::string>& errors) {
  const std::string at = where + ": frame " + std::to_string(index + 1);
  if (!jf.is_object()) {
    errors.push_back(at + " is not an object");
    return;
  }
  readString(jf, "name", f.name, true, at, errors);
  // The name is known by now, so the remaining messages can show it beside the frame number.
  const std::string fw = where + ": frame " + std::to_string(index + 1) + (f.name.empty() ? "" : " " + quoteName(f.name));
  readInt(jf, "x", f.x, true, fw, errors);
  readInt(jf, "y", f.y, true, fw, errors);
  readInt(jf, "width", f.width, true, fw, errors);
  readInt(jf, "height", f.height, true, fw, errors);
  int present = 0;
  for (const char* k : kSourceKeys) present += jf.contains(k) ? 1 : 0;
  // The file has no "trimmed" key; the flag follows from the presence of the four source keys.
  // They are counted by presence only, and readInt then judges their values.
  if (present == 4) {
    f.trimmed = true;
    readInt(jf, "sourceX", f.sourceX, true, fw, errors);
    readInt(jf, "sourceY", f.sourceY, true, fw, errors);
    readInt(jf, "sourceWidth", f.sourceWidth, true, fw, errors);
    readInt(jf, "sourceHeight", f.sourceHeight, true, fw, errors);
  } else if (present != 0) {
    errors.push_back(fw + ": carries only some of sourceX, sourceY, sourceWidth, sourceHeight");
  }
  readString(jf, "sameAs", f.sameAs, false, fw, errors);
  // A "pinned" value that is not a boolean is ignored without an error and the flag stays false.
  if (auto it = jf.find("pinned"); it != jf.end() && it->is_boolean()) f.pinned = it->get<bool>();
}

void readOverride(const json& jo, const std::string& where, FrameOverride& o, std::vector<std::string>& errors) {
  if (!jo.is_object()) {
    errors.push_back(where + ": twin override is not an object");
    return;
  }
  readString(jo, "name", o.name, true, where + ": twin override", errors);
  const std::string at = where + ": twin override " + quoteName(o.name);
  // The optional is set only when the key exists and holds a valid number, which lets deriveTwin
  // tell an override of 0 from no override.
  auto opt = [&](const char* key, std::optional<int>& out) {
    int v = 0;
    if (readInt(jo, key, v, false, at, errors)) out = v;
  };
  opt("x", o.x);
  opt("y", o.y);
  opt("width", o.width);
  opt("height", o.height);
  opt("sourceX", o.sourceX);
  opt("sourceY", o.sourceY);
  opt("sourceWidth", o.sourceWidth);
  opt("sourceHeight", o.sourceHeight);
}

// The source fields are compared only for trimmed frames; for untrimmed ones they carry no
// meaning.
bool sameRect(const FrameRecord& a, const FrameRecord& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.trimmed == b.trimmed &&
         (!a.trimmed || (a.sourceX == b.sourceX && a.sourceY == b.sourceY && a.sourceWidth == b.sourceWidth &&
                         a.sourceHeight == b.sourceHeight));
}

// Scales by num/den and rounds to nearest, halves away from zero: 15 at 300/200 is 22.5 and gives
// 23. An exact doubling stays in integers.
int scaled(int v, int num, int den) {
  if (num == 2 * den) return v * 2;
  return static_cast<int>(std::lround(static_cast<double>(v) * num / den));
}

}  // namespace

// Collects faults instead of stopping at the first. It is used on plain sheets and on derived
// twins alike, so it must not rely on anything that only the JSON reader provides.
std::vector<std::string> checkSheet(const SheetRecord& s, bool lenient) {
  std::vector<std::string> errors;
  const std::string& m = s.module;
  if (s.contentWidth <= 0 || s.contentHeight <= 0) errors.push_back(m + ": content size must be positive");
  if (!safeRelativePath(s.image)) errors.push_back(m + ": image path " + quoteName(s.image) + " is not a plain relative path");
  if (s.frames.empty()) errors.push_back(m + ": has no frames");
  if (s.frameCount != static_cast<int>(s.frames.size()))
    errors.push_back(m + ": declares " + std::to_string(s.frameCount) + " frames but lists " +
                     std::to_string(s.frames.size()));
  // Maps each name to the index where it first appeared; emplace leaves that index alone when the
  // name comes again.
  std::unordered_map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < s.frames.size(); ++i) {
    const FrameRecord& f = s.frames[i];
    const std::string at = m + ": " + frameLabel(f, i);
    if (f.name.empty()) errors.push_back(m + ": frame " + std::to_string(i + 1) + " has no name");
    if (!seen.emplace(f.name, i).second) errors.push_back(at + ": the name is used twice");
    // The order is strict: "run_10" may follow "run_2" but not the reverse, and an equal name
    // fails as well.
    if (i > 0 && !naturalLess(s.frames[i - 1].name, f.name))
      errors.push_back(at + ": out of natural order after " + quoteName(s.frames[i - 1].name));
    if (!lenient) {
      if (f.width <= 0 || f.height <= 0) errors.push_back(at + ": empty rectangle");
      // A rectangle may end exactly on the sheet's edge: x 96 with width 32 fits a sheet 128 wide.
      if (f.x < 0 || f.y < 0 || f.x + f.width > s.contentWidth || f.y + f.height > s.contentHeight)
        errors.push_back(at + ": rectangle " + std::to_string(f.x) + "," + std::to_string(f.y) + " " +
                         std::to_string(f.width) + "x" + std::to_string(f.height) + " lies outside the " +
                         std::to_string(s.contentWidth) + "x" + std::to_string(s.contentHeight) + " sheet");
    }
    // Source rectangles are checked in lenient mode too; only the packed position and size are
    // exempt.
    if (f.trimmed && (f.sourceWidth <= 0 || f.sourceHeight <= 0 || f.sourceX < 0 || f.sourceY < 0))
      errors.push_back(at + ": bad source rectangle");
    if (!f.sameAs.empty()) {
      auto it = seen.find(f.sameAs);
      // The current frame is already in the map, so the index test is what catches a frame that
      // names itself. A later frame is not in the map yet and fails the first test.
      if (it == seen.end() || it->second >= i)
        errors.push_back(at + ": repeats " + quoteName(f.sameAs) + ", which is not an earlier frame");
      else if (!lenient && !sameRect(s.frames[it->second], f))
        errors.push_back(at + ": repeats " + quoteName(f.sameAs) + " but its rectangle differs");
    }
  }
  return errors;
}

// Works in three passes whose order matters: scale each frame, apply the overrides, then refresh
// the repeats from the finished frames. Without a twin entry the result is an empty record. The
// result has no twin entry of its own, so derivation does not chain.
SheetRecord deriveTwin(const SheetRecord& plain) {
  SheetRecord t;
  if (!plain.twin) return t;
  const TwinRecord& tw = *plain.twin;
  t.module = tw.module;
  t.image = tw.image;
  t.contentWidth = tw.contentWidth;
  t.contentHeight = tw.contentHeight;
  t.frameCount = plain.frameCount;
  t.art = plain.art;
  // Each axis has its own ratio. A plain size that is not positive is replaced by 1 so that
  // scaled() cannot divide by zero.
  const int nx = tw.contentWidth, dx = plain.contentWidth > 0 ? plain.contentWidth : 1;
  const int ny = tw.contentHeight, dy = plain.contentHeight > 0 ? plain.contentHeight : 1;
  std::unordered_map<std::string, std::size_t> byName;
  for (const FrameRecord& f : plain.frames) {
    FrameRecord g = f;
    g.x = scaled(f.x, nx, dx);
    g.y = scaled(f.y, ny, dy);
    g.width = scaled(f.width, nx, dx);
    g.height = scaled(f.height, ny, dy);
    if (f.trimmed) {
      g.sourceX = scaled(f.sourceX, nx, dx);
      g.sourceY = scaled(f.sourceY, ny, dy);
      g.sourceWidth = scaled(f.sourceWidth, nx, dx);
      g.sourceHeight = scaled(f.sourceHeight, ny, dy);
    }
    // The size before the push is the index g is about to get. This has to happen before the move,
    // which may empty g.name. Indexes are stored because pointers into the vector would break as
    // it grows.
    byName[g.name] = t.frames.size();
    t.frames.push_back(std::move(g));
  }
  for (const FrameOverride& o : tw.overrides) {
    auto it = byName.find(o.name);
    if (it == byName.end()) continue;  // reported by the reader
    FrameRecord& g = t.frames[it->second];
    const bool touchesSource = o.sourceX || o.sourceY || o.sourceWidth || o.sourceHeight;
    // An untrimmed frame has no usable source rectangle, so one covering the whole scaled frame is
    // filled in first. With a 64x32 frame and only sourceX 4 overridden, the source becomes 4,0
    // 64x32. The size is taken before any width or height override below.
    if (touchesSource && !g.trimmed) {
      g.trimmed = true;
      g.sourceX = g.sourceY = 0;
      g.sourceWidth = g.width;
      g.sourceHeight = g.height;
    }
    // Override values are already in the twin's own units and are not scaled.
    if (o.x) g.x = *o.x;
    if (o.y) g.y = *o.y;
    if (o.width) g.width = *o.width;
    if (o.height) g.height = *o.height;
    if (o.sourceX) g.sourceX = *o.sourceX;
    if (o.sourceY) g.sourceY = *o.sourceY;
    if (o.sourceWidth) g.sourceWidth = *o.sourceWidth;
    if (o.sourceHeight) g.sourceHeight = *o.sourceHeight;
  }
  // A repeat keeps pointing at the picture it repeats, overrides included.
  for (FrameRecord& g : t.frames) {
    // The whole record is copied from the repeated frame, so an override aimed at the repeat's own
    // rectangle is replaced here. In a checked sheet a repeat points to an earlier frame, so a
    // repeat of a repeat is settled in this single forward pass.
    if (g.sameAs.empty()) continue;
    auto it = byName.find(g.sameAs);
    if (it == byName.end()) continue;
    const FrameRecord& src = t.frames[it->second];
    // These three belong to the repeat itself and must be saved before the assignment overwrites
    // them.
    const std::string name = g.name, sameAs = g.sameAs;
    const bool pinned = g.pinned;
    g = src;
    g.name = name;
    g.sameAs = sameAs;
    g.pinned = pinned;
  }
  return t;
}

CatalogueRead parseCatalogue(const std::string& text, bool lenient) {
  CatalogueRead out;
  json doc;
  if (const auto st = engine::parseJson(text, doc); st != engine::ReadStatus::ok) {
    out.errors.push_back(std::string("sheet catalogue: ") + engine::describe(st));
    return out;
  }
  if (!doc.is_object() || !doc.contains("sheets") || !doc["sheets"].is_array()) {
    out.errors.push_back("sheet catalogue: no list \"sheets\"");
    return out;
  }
  // Plain and twin module names share this set, so a twin cannot reuse the name of another sheet
  // either.
  std::set<std::string> modules;
  std::size_t index = 0;
  for (const json& js : doc["sheets"]) {
    // Counts entries that are later skipped as well, so "sheet 3" is the third entry of the list.
    ++index;
    std::vector<std::string> errors;
    SheetRecord s;
    const std::string fallback = "sheet " + std::to_string(index);
    if (!js.is_object()) {
      out.errors.push_back(fallback + ": not an object");
      continue;
    }
    readString(js, "module", s.module, true, fallback, errors);
    const std::string where = s.module.empty() ? fallback : s.module;
    readString(js, "image", s.image, true, where, errors);
    readInt(js, "sheetContentWidth", s.contentWidth, true, where, errors);
    readInt(js, "sheetContentHeight", s.contentHeight, true, where, errors);
    readInt(js, "frameCount", s.frameCount, true, where, errors);
    // The hints are not checked or interpreted, only turned back into text.
    if (auto it = js.find("art"); it != js.end()) s.art = it->dump();
    if (auto it = js.find("frames"); it != js.end() && it->is_array()) {
      for (std::size_t i = 0; i < it->size(); ++i) {
        FrameRecord f;
        readFrame((*it)[i], i, where, f, errors);
        s.frames.push_back(std::move(f));
      }
    } else {
      errors.push_back(where + ": no list \"frames\"");
    }
    if (auto it = js.find("twin"); it != js.end()) {
      if (!it->is_object()) {
        errors.push_back(where + ": twin is not an object");
      } else {
        TwinRecord tw;
        readString(*it, "module", tw.module, true, where + ": twin", errors);
        readString(*it, "image", tw.image, true, where + ": twin", errors);
        readInt(*it, "sheetContentWidth", tw.contentWidth, true, where + ": twin", errors);
        readInt(*it, "sheetContentHeight", tw.contentHeight, true, where + ": twin", errors);
        if (auto ov = it->find("frames"); ov != it->end()) {
          if (!ov->is_array()) errors.push_back(where + ": twin frames is not a list");
          else
            for (const json& jo : *ov) {
              FrameOverride o;
              readOverride(jo, where, o, errors);
              tw.overrides.push_back(std::move(o));
            }
        }
        s.twin = std::move(tw);
      }
    }
    // Checking a half-read sheet would report faults twice: a missing width stays 0 and would also
    // show up as an empty rectangle.
    if (errors.empty()) {
      auto more = checkSheet(s, lenient);
      errors.insert(errors.end(), more.begin(), more.end());
    }
    if (errors.empty() && s.twin) {
      // deriveTwin skips unknown override names silently, so they have to be reported before it
      // runs.
      std::set<std::string> names;
      for (const auto& f : s.frames) names.insert(f.name);
      for (const auto& o : s.twin->overrides)
        if (!names.count(o.name)) errors.push_back(where + ": twin override names unknown frame " + quoteName(o.name));
      if (errors.empty()) {
        // The twin is judged as a sheet of its own, so a scaled or overridden rectangle outside
        // the twin's content size is reported under the twin's module name.
        auto more = checkSheet(deriveTwin(s), lenient);
        errors.insert(errors.end(), more.begin(), more.end());
      }
    }
    if (errors.empty()) {
      // The first listing wins. Sheets that already failed do not get this far and so do not claim
      // a name.
      if (!modules.insert(s.module).second) errors.push_back(where + ": the module is listed twice");
      if (s.twin && !modules.insert(s.twin->module).second)
        errors.push_back(s.twin->module + ": the module is listed twice");
    }
    if (errors.empty())
      out.sheets.push_back(std::move(s));
    else
      out.errors.insert(out.errors.end(), errors.begin(), errors.end());
  }
  return out;
}

CatalogueRead readCatalogueFile(const std::string& path, bool lenient) {
  std::string text;
  // Every status other than ok, not just a missing file, ends in this one error and no sheets.
  if (engine::readFileCapped(path, text, engine::JsonLimits{}.maxBytes) != engine::ReadStatus::ok) {
    CatalogueRead out;
    out.errors.push_back("sheet catalogue: cannot read " + path);
    return out;
  }
  return parseCatalogue(text, lenient);
}

}  // namespace game
