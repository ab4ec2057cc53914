/*
 * Compares names by walking both strings in step: naturalOnly moves over whole digit runs or
 * single characters, compareDigitRuns settles each pair of runs, and naturalCompare breaks ties by
 * bytes.
 */
#include "game/sheets/natural_order.hpp"

#include <cctype>

namespace game {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The cast matters because std::tolower is undefined for negative char values.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares two digit runs by value without converting (runs may be long).
int compareDigitRuns(std::string_view a, std::string_view b) {
  // Leading zeros are skipped but the last digit stays, so "000" still compares as "0".
  std::size_t ia = 0, ib = 0;
  while (ia + 1 < a.size() && a[ia] == '0') ++ia;
  while (ib + 1 < b.size() && b[ib] == '0') ++ib;
  const std::size_t la = a.size() - ia, lb = b.size() - ib;
  // Without leading zeros the longer run is the larger number: "013" becomes "13" and beats "9".
  if (la != lb) return la < lb ? -1 : 1;
  for (; ia < a.size(); ++ia, ++ib)
    if (a[ia] != b[ib]) return a[ia] < b[ib] ? -1 : 1;
  return 0;
}

int naturalOnly(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = isDigit(a[i]), db = isDigit(b[j]);
    if (da && db) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      if (int c = compareDigitRuns(a.substr(i, ei - i), b.substr(j, ej - j))) return c;
      // Equal runs can differ in length ("07" and "7"), so each side jumps to its own end.
      i = ei;
      j = ej;
      continue;
    }
    if (da != db) return da ? -1 : 1;
    const char ca = lower(a[i]), cb = lower(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  const bool endA = i >= a.size(), endB = j >= b.size();
  if (endA && endB) return 0;
  return endA ? -1 : 1;
}

}  // namespace

int naturalCompare(std::string_view a, std::string_view b) {
  if (int c = naturalOnly(a, b)) return c;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace game
