#pragma once
#include <string>
#include <vector>

namespace game {

// The rules of a player name: 2 to 15 characters, one run of ASCII letters
// followed by optional digits, and none of the names already on the
// leaderboard (compared exactly).
struct NameCheck {
  bool taken = false;
  // At most one of these, in this order of precedence.
  bool empty = false, invalidCharacters = false, tooLong = false, tooShort = false;
  bool ok() const { return !taken && !empty && !invalidCharacters && !tooLong && !tooShort; }
};

NameCheck checkPlayerName(const std::string& text, const std::vector<std::string>& takenNames);

// The first run of letters followed by optional digits in the text; empty when
// the text holds no ASCII letter.
std::string firstNameRun(const std::string& text);

}  // namespace game
