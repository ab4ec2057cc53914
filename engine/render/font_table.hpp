#pragma once
#include <string>

namespace engine {

// Where a game font name leads. The game's fonts are stood in for by faces of
// Debian's font packages (Roboto Condensed, DejaVu); a "<name>.ttf" in the
// resource directory takes precedence.
struct FontFile {
  std::string path;
  bool fallback = false;  // the name was not known: the default face stands in
};

inline constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype";

FontFile resolveFont(const std::string& name, const std::string& resourceDir,
                     const std::string& systemDir = kSystemFontDir);

}  // namespace engine
