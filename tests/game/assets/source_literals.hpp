#pragma once
// The string literals of the game's sources, for tests that check what the
// code names against what the build generates.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assettest {

struct Literal {
  std::string text;
  std::string where;  // "game/level/game_manager.cpp:118"
  // Followed by `+` (the start of an assembled string) or preceded by one.
  bool joined = false;
};

// Ordinary "..." literals of one C++ source text; comments, character
// literals and raw strings are skipped. Escapes are kept as written, which is
// enough for paths.
inline std::vector<Literal> literalsOf(const std::string& src, const std::string& file) {
  std::vector<Literal> out;
  int line = 1;
  std::size_t i = 0;
  const std::size_t n = src.size();
  auto lastSignificant = [&](std::size_t from) {
    while (from > 0 && std::isspace(static_cast<unsigned char>(src[from - 1]))) --from;
    return from > 0 ? src[from - 1] : '\0';
  };
  while (i < n) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      while (i < n && src[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) line += src[i++] == '\n';
      i += 2;
    } else if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator: 1'700'000
    } else if (c == '\'') {
      ++i;
      while (i < n && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      const std::size_t open = src.find('(', i);
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = src.find(close, open);
      for (std::size_t k = i; k < end && k < n; ++k) line += src[k] == '\n';
      i = end == std::string::npos ? n : end + close.size();
    } else if (c == '"') {
      const bool after = lastSignificant(i) == '+';
      const int at = line;
      std::string text;
      ++i;
      while (i < n && src[i] != '"') {
        if (src[i] == '\\' && i + 1 < n) text += src[i++];
        text += src[i++];
      }
      ++i;
      std::size_t k = i;
      while (k < n && std::isspace(static_cast<unsigned char>(src[k]))) ++k;
      const bool before = k < n && src[k] == '+';
      out.push_back({text, file + ":" + std::to_string(at), after || before});
    } else {
      ++i;
    }
  }
  return out;
}

// Every literal of game/**/*.cpp and *.hpp.
inline std::vector<Literal> gameLiterals() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(DRELVIK_SOURCE_DIR);
  std::vector<Literal> out;
  for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto found = literalsOf(ss.str(), fs::relative(e.path(), root).string());
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace assettest
