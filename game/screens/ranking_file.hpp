#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_file.hpp"

namespace game {

// "ranking.json" in the documents folder: the leaderboard service's listing as
// it was last downloaded. The file comes from the network and is not trusted.
struct RankingEntry {
  // Each as the listing gives it, cut to RankingFile::kMaxFieldChars
  // characters; a number is written as text, a missing field is empty.
  std::string name, score, text;
};

struct RankingFile {
  static constexpr const char* kFileName = "ranking.json";
  // A file larger than this is not read at all.
  static constexpr std::uintmax_t kMaxBytes = 4u * 1024 * 1024;
  // Entries past this many are left out.
  static constexpr std::size_t kMaxEntries = 10000;
  // A field keeps at most this many characters (UTF-8 code points): the 15 of
  // a name this game sends with a margin that a row's text still shrinks into,
  // so that what a screen builds from a listing never grows with what the
  // service sends.
  static constexpr std::size_t kMaxFieldChars = 24;

  // The entries under dreamlo.leaderboard.entry, in the order of the file.
  // `entry` may be a list or a single object (the service sends an object when
  // the board holds one entry). An entry that is not an object, or whose name,
  // score or text is neither a text nor a number, is left out. A missing,
  // oversized or undecodable file, or one without that path, gives no entries.
  // Never throws.
  static std::vector<RankingEntry> read(const std::string& path);
  static std::vector<RankingEntry> fromJson(const engine::Json& listing);

  // The names that entries carry (the player-name screen's taken names).
  static std::vector<std::string> names(const std::vector<RankingEntry>& entries);

  // The first maxChars characters of a UTF-8 text; a cut never splits one,
  // and a malformed byte counts as a character, so whatever was sent the cut
  // is at most four bytes a character.
  static std::string cut(const std::string& text, std::size_t maxChars = kMaxFieldChars);
};

}  // namespace game
