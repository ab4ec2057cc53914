#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/sheets/sheet_catalogue.hpp"
#include "tools/assetgen/art.hpp"
#include "tools/assetgen/canvas.hpp"

namespace assetgen {

// Family, number and place in its run for every frame of a sheet.
std::vector<FrameInfo> frameInfos(const game::SheetRecord& sheet, const ArtHint& art);

// The full picture of one frame at `factor` pixels per content unit, pw x ph
// pixels. Trimmed pictures are drawn smaller by the sheet's art scale.
std::unique_ptr<Canvas> renderPicture(const FrameInfo& f, double factor, int pw, int ph);

// Draws every frame and cuts it into the sheet image at the catalogue's
// rectangles. `factor` is 1 for a plain sheet and the size ratio for a twin.
bool renderSheet(const game::SheetRecord& sheet, const ArtHint& art, double factor, const std::string& outFile,
                 std::string& error);

// Re-packs the catalogue: draws every trimmed picture, cuts it by alpha and
// packs all rectangles into each sheet's content size; pinned frames keep
// theirs. Rewrites the file in place. Returns false with the faults.
bool layoutCatalogue(const std::string& cataloguePath, std::vector<std::string>& errors, int jobs);

}  // namespace assetgen
