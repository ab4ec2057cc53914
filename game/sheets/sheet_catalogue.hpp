#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// The sheet catalogue file (assets/data/sheets.json) read into plain records.
// No engine types here: the asset generator reads the same file with this code.

struct FrameRecord {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  // A frame that shows the picture of an earlier frame carries its rectangle;
  // the catalogue names that frame so the repeat is deliberate and checked.
  std::string sameAs;
  bool pinned = false;  // generator: keep this rectangle when re-packing
};

// Changes a twin makes to the doubled frame of its plain sheet.
struct FrameOverride {
  std::string name;
  std::optional<int> x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight;
};

struct TwinRecord {
  std::string module;
  std::string image;
  int contentWidth = 0, contentHeight = 0;
  std::vector<FrameOverride> overrides;
};

struct SheetRecord {
  std::string module;
  std::string image;  // resource-relative image path the users load
  int contentWidth = 0, contentHeight = 0;
  int frameCount = 0;  // as declared; checked against the frame list
  std::vector<FrameRecord> frames;  // in frame-number order
  std::optional<TwinRecord> twin;
  std::string art;  // generator hints, kept as JSON text
};

struct CatalogueRead {
  std::vector<SheetRecord> sheets;  // the sheets that passed every check
  std::vector<std::string> errors;  // one line per fault, naming the sheet
  bool ok() const { return errors.empty(); }
};

// Reads and checks the catalogue text. A faulty sheet is left out and each
// of its faults reported; the other sheets still load. `lenient` skips the
// rectangle checks (the generator's re-packing reads unpacked entries).
CatalogueRead parseCatalogue(const std::string& jsonText, bool lenient = false);
// Reads the file; a missing file is one error.
CatalogueRead readCatalogueFile(const std::string& path, bool lenient = false);

// Every fault of one sheet (empty when it is sound).
std::vector<std::string> checkSheet(const SheetRecord& sheet, bool lenient = false);

// The twin described by the plain sheet's twin entry: same names in the same
// order, every number scaled by the ratio of the content sizes (exact doubles
// for a twice-as-large twin), then the overrides applied.
SheetRecord deriveTwin(const SheetRecord& plain);

}  // namespace game
