/*
 * Turns the downloaded leaderboard listing into a plain list of text entries, dropping what does
 * not fit instead of failing. read checks the file and hands the parsed document to fromJson,
 * which walks down to the entries and puts each through entryOf and fieldText. No state is kept
 * between calls.
 */
#include "game/screens/ranking_file.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/utf8.hpp"

namespace game {

namespace {

// A field as text: texts as they are, numbers written plainly (whole numbers
// without a decimal part). Nothing for any other type.
std::optional<std::string> fieldText(const engine::Json& entry, const char* key) {
  auto it = entry.find(key);
  // An absent key gives an empty text and keeps the entry; a null or nested value falls through to
  // nullopt, and entryOf then drops the whole entry.
  if (it == entry.end()) return std::string();
  // Only texts need the cut: a 64-bit integer takes at most 20 characters.
  if (it->is_string()) return RankingFile::cut(it->get_ref<const std::string&>());
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  if (it->is_number_float()) {
    const double v = it->get<double>();
    char buf[64];
    // 1250.0 becomes "1250" and 2.5 stays "2.5". The 1e15 bound keeps %.0f short enough for buf;
    // 1e15 itself goes to %g as "1e+15".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
      std::snprintf(buf, sizeof buf, "%.0f", v);
    else
      std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  }
  return std::nullopt;
}

std::optional<RankingEntry> entryOf(const engine::Json& e) {
  if (!e.is_object()) return std::nullopt;
  auto name = fieldText(e, "name");
  auto score = fieldText(e, "score");
  auto text = fieldText(e, "text");
  if (!name || !score || !text) return std::nullopt;
  return RankingEntry{std::move(*name), std::move(*score), std::move(*text)};
}

}  // namespace

std::vector<RankingEntry> RankingFile::fromJson(const engine::Json& listing) {
  std::vector<RankingEntry> out;
  if (!listing.is_object()) return out;
  auto d = listing.find("dreamlo");
  if (d == listing.end() || !d->is_object()) return out;
  auto board = d->find("leaderboard");
  if (board == d->end() || !board->is_object()) return out;
  auto entries = board->find("entry");
  if (entries == board->end()) return out;
  if (entries->is_object()) {
    if (auto e = entryOf(*entries)) out.push_back(std::move(*e));
    return out;
  }
  if (!entries->is_array()) return out;
  for (const auto& item : *entries) {
    // Counts the entries kept, so dropped items do not use up the limit.
    if (out.size() >= kMaxEntries) break;
    if (auto e = entryOf(item)) out.push_back(std::move(*e));
  }
  return out;
}

std::vector<RankingEntry> RankingFile::read(const std::string& path) {
  std::error_code ec;
  // With ec a missing file is reported, not thrown. The size is tested before parsing, so an
  // oversized file is never loaded.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBytes) return {};
  auto json = engine::readJsonFile(path);
  if (!json) return {};
  return fromJson(*json);
}

std::string RankingFile::cut(const std::string& text, std::size_t maxChars) {
  return std::string(engine::utf8::prefix(text, maxChars));
}

// Order and duplicates stay. A name cut to 24 characters can't equal a valid one of at most 15, so
// the cut never makes a free name look taken.
std::vector<std::string> RankingFile::names(const std::vector<RankingEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  // An entry without a name takes no name.
  for (const auto& e : entries)
    if (!e.name.empty()) out.push_back(e.name);
  return out;
}

}  // namespace game
