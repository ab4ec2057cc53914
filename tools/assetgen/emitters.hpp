#pragma once
#include <string>

#include "tools/assetgen/asset_list.hpp"

namespace assetgen {

// The emitter description file of an effect, as JSON text.
std::string emitterJson(const EmitterEntry& e);

}  // namespace assetgen
