/*
 * Builds the descriptors the game looks up from catalogue records. Sheets::load and fromText both
 * go through fromRead, which adds each good sheet and, where it has a twin entry, the derived twin
 * under its own module name. Faults travel beside the sheets in Result, so a caller can have both.
 */
#include "game/sheets/sheet_descriptor.hpp"

#include <memory>
#include <utility>

namespace game {

SheetDescriptor::SheetDescriptor(const SheetRecord& record) : module(record.module) {
  auto s = std::make_shared<engine::ImageSheet>();
  s->path = record.image;
  s->sheetContentWidth = record.contentWidth;
  s->sheetContentHeight = record.contentHeight;
  s->frames.reserve(record.frames.size());
  names.reserve(record.frames.size());
  for (const FrameRecord& f : record.frames) {
    engine::SheetFrame sf;
    sf.x = f.x;
    sf.y = f.y;
    sf.width = f.width;
    sf.height = f.height;
    sf.trimmed = f.trimmed;
    sf.sourceX = f.sourceX;
    sf.sourceY = f.sourceY;
    sf.sourceWidth = f.sourceWidth;
    sf.sourceHeight = f.sourceHeight;
    s->frames.push_back(sf);
    names.push_back(f.name);
    // The size is read after the push, so the first frame gets number 1.
    index.emplace(f.name, static_cast<int>(names.size()));
  }
  sheet = std::move(s);
}

std::optional<int> SheetDescriptor::getFrameIndex(const std::string& name) const {
  auto it = index.find(name);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

void Sheets::add(const SheetRecord& record) {
  // Builds the descriptor inside the map, since it can be neither copied nor moved. A module name
  // already present keeps its first descriptor.
  byModule.try_emplace(record.module, record);
}

Sheets::Result Sheets::fromRead(CatalogueRead read) {
  Result r;
  r.errors = std::move(read.errors);
  for (const SheetRecord& s : read.sheets) {
    r.sheets.add(s);
    if (s.twin) r.sheets.add(deriveTwin(s));
  }
  return r;
}

Sheets::Result Sheets::fromText(const std::string& text) { return fromRead(parseCatalogue(text)); }

Sheets::Result Sheets::load(const std::string& path) { return fromRead(readCatalogueFile(path)); }

// The pointer refers into the std::map, whose entries stay in place when others are added. It must
// not outlive the map's contents.
const SheetDescriptor* Sheets::find(const std::string& moduleName) const {
  auto it = byModule.find(moduleName);
  return it == byModule.end() ? nullptr : &it->second;
}

std::vector<std::string> Sheets::moduleNames() const {
  std::vector<std::string> out;
  out.reserve(byModule.size());
  for (const auto& [name, d] : byModule) out.push_back(name);
  return out;
}

std::optional<engine::SpriteSequence> makeSequence(const SheetDescriptor& sheet, const std::string& sequenceName,
                                                   const std::string& firstFrame, int count, double timeMs,
                                                   int loopCount) {
  auto first = sheet.getFrameIndex(firstFrame);
  // Frame numbers start at 1 and the run includes its first frame: start 5 with count 4 ends at 8,
  // so the sheet needs at least 8 frames.
  if (!first || count < 1 || *first + count - 1 > sheet.frameCount()) return std::nullopt;
  engine::SpriteSequence seq;
  seq.name = sequenceName;
  seq.start = *first;
  seq.count = count;
  seq.time = timeMs;
  seq.loopCount = loopCount;
  return seq;
}

}  // namespace game
