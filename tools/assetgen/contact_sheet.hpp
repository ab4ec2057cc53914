#pragma once
#include <string>
#include <vector>

#include "game/sheets/sheet_catalogue.hpp"
#include "tools/assetgen/asset_list.hpp"

namespace assetgen {

// One PNG with every plain sheet and single image of the asset folder scaled
// down into a labelled grid.
bool writeContactSheet(const std::string& assetDir, const std::vector<game::SheetRecord>& sheets,
                       const AssetList& list, const std::string& outFile, std::string& error);

}  // namespace assetgen
