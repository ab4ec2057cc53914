#include "game/screens/player_name_rules.hpp"

#include <algorithm>

namespace game {

namespace {
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string firstNameRun(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && !isLetter(text[i])) ++i;
  std::size_t end = i;
  while (end < text.size() && isLetter(text[end])) ++end;
  while (end < text.size() && isDigit(text[end])) ++end;
  return text.substr(i, end - i);
}

NameCheck checkPlayerName(const std::string& text, const std::vector<std::string>& takenNames) {
  NameCheck c;
  c.taken = std::find(takenNames.begin(), takenNames.end(), text) != takenNames.end();
  // Lengths are in bytes; they only ever see ASCII letters and digits, since
  // the character test comes first.
  if (text.empty())
    c.empty = true;
  else if (firstNameRun(text) != text)
    c.invalidCharacters = true;
  else if (text.size() > 15)
    c.tooLong = true;
  else if (text.size() < 2)
    c.tooShort = true;
  return c;
}

}  // namespace game
