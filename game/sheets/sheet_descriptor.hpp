#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/sheets/sheet_catalogue.hpp"

namespace game {

// One packed sprite-sheet image and the names of its frames. Built once from
// the catalogue and never changed; users hold pointers to it, never copies.
class SheetDescriptor {
 public:
  explicit SheetDescriptor(const SheetRecord& record);
  SheetDescriptor(const SheetDescriptor&) = delete;
  SheetDescriptor& operator=(const SheetDescriptor&) = delete;

  const std::string& moduleName() const { return module; }
  // The image the users load with this descriptor (resource-relative).
  const std::string& imagePath() const { return sheet->path; }

  // The sheet record: frames in frame-number order and the content size.
  const engine::ImageSheet& getSheetRecord() const { return *sheet; }
  // The same shared record on every call.
  const engine::SheetPtr& getSheet() const { return sheet; }
  // Frame name to 1-based frame number.
  const std::unordered_map<std::string, int>& frameIndex() const { return index; }
  // Exact, case-sensitive lookup; nothing for a name the sheet lacks.
  std::optional<int> getFrameIndex(const std::string& name) const;
  // Frame names in frame-number order.
  const std::vector<std::string>& frameNames() const { return names; }
  int frameCount() const { return static_cast<int>(names.size()); }

 private:
  std::string module;
  engine::SheetPtr sheet;
  std::unordered_map<std::string, int> index;
  std::vector<std::string> names;
};

// Every descriptor of the catalogue, by module name ("scene.home.soldier_1_front",
// twins as "...@2x").
class Sheets {
 public:
  struct Result;
  // Reads and checks the catalogue file. Sheets with faults are left out and
  // their faults listed; the rest load.
  static Result load(const std::string& cataloguePath);
  static Result fromText(const std::string& catalogueJson);

  Sheets() = default;
  Sheets(Sheets&&) = default;
  Sheets& operator=(Sheets&&) = default;

  const SheetDescriptor* find(const std::string& moduleName) const;
  std::size_t size() const { return byModule.size(); }
  std::vector<std::string> moduleNames() const;

 private:
  static Result fromRead(CatalogueRead read);
  void add(const SheetRecord& record);
  std::map<std::string, SheetDescriptor> byModule;
};

struct Sheets::Result {
  Sheets sheets;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// A sequence of `count` frames from the named first frame, `timeMs` for one
// pass, loop count 0 (endless) or 1 (once). Nothing when the first frame is
// unknown or the run would pass the sheet's last frame.
std::optional<engine::SpriteSequence> makeSequence(const SheetDescriptor& sheet, const std::string& sequenceName,
                                                   const std::string& firstFrame, int count, double timeMs,
                                                   int loopCount);

}  // namespace game
