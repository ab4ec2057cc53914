#include "engine/render/font_table.hpp"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

struct Face {
  const char* name;  // last part of the game's font name
  const char* file;  // under the system font folder
};
// Helmet is a condensed heavy display face: the screens size their boxes for
// it, and a normal-width bold runs about 40 % wider. The Calling is an
// ornate serif.
constexpr Face kFaces[] = {
    {"Helmet", "roboto/unhinted/RobotoCondensed-Bold.ttf"},
    {"TheCalling", "dejavu/DejaVuSerif-Bold.ttf"},
    {"native.systemFont", "dejavu/DejaVuSans.ttf"},
    {"native.systemFontBold", "dejavu/DejaVuSans-Bold.ttf"},
};
constexpr const char* kDefaultFace = "dejavu/DejaVuSans.ttf";

}  // namespace

FontFile resolveFont(const std::string& name, const std::string& resourceDir, const std::string& systemDir) {
  const std::string def = systemDir + "/" + kDefaultFace;
  if (name.empty()) return {def, false};
  if (!resourceDir.empty() && name.find("..") == std::string::npos) {
    const std::string own = resourceDir + "/" + name;
    if (isFile(own + ".ttf")) return {own + ".ttf", false};
    if (isFile(own)) return {own, false};
  }
  const auto slash = name.find_last_of('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  for (const auto& f : kFaces)
    if (base == f.name) {
      const std::string p = systemDir + "/" + f.file;
      if (isFile(p)) return {p, false};
      return {def, true};
    }
  return {def, true};
}

}  // namespace engine
