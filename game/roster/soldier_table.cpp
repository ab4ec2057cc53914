/*
 * Holds the fixed data of the ten soldiers and maps a rarity to its caption, glow files and card
 * background. Prices are not kept here, only which currencies are taken; the detail screen reads
 * the amounts from the save. Lookup goes by position, so the order of the rows is part of the
 * contract. The texts are string literals, so the pointers handed out stay valid for the whole
 * run.
 */
#include "game/roster/soldier_table.hpp"

namespace game {

// Row N - 1 must hold soldier N, because soldierInfo() indexes by id and does not look at the id
// field. Raising kSoldierCount without adding a row leaves a default one with id 0, for which
// soldierCards() has no slot.
const std::array<SoldierInfo, kSoldierCount>& soldierTable() {
  // Rows are filled by position, so swapping the two bools still compiles but changes the currency
  // asked for. Neither bool set, as for soldiers 1 and 10, makes the detail screen treat the
  // soldier as unlocked. The gate number and its text are separate fields and must change
  // together. The two numbers after the ability are its font size and box height: the short text
  // of soldier 2 has 24 and 50, the long one of soldier 10 has 15 and 62.
  static const std::array<SoldierInfo, kSoldierCount> table = {{
      {1, "Luc Hunter", Rarity::normal, false, false, 0, "",
       "Throw 2 grenades. Each grenade deals high damage +10% damage of soldier total health. (CD: 10 sec)", 19, 62,
       "Luc Hunter is the squad's steady rifleman and the first to answer every alarm. He has held the line against "
       "more robots than anyone alive."},
      {2, "Mad Colt", Rarity::normal, true, false, 0, "", "Move 200% faster for 5 sec. (CD: 10 sec)", 24, 50,
       "Mad Colt earned his name by charging robot lines with a grin. He runs faster than anyone in the squad and "
       "never stays still for long."},
      {3, "Amelia Quin", Rarity::normal, true, false, 0, "", "Self-healing for 25% of total health. (CD: 15 sec)", 24,
       50,
       "Amelia Quin patched up half the squad before she ever picked up a rifle. Now she heals herself and keeps on "
       "shooting."},
      {4, "Brannoc Jr.", Rarity::rare, true, true, 9000, "Unlock at rank 9 000",
       "Immunity to all damage from enemies for 5 sec. (CD: 12 sec)", 24, 50,
       "Brannoc Jr. grew up in his father's shadow and trained twice as hard to leave it. Robot fire bounces off him "
       "while his shield holds."},
      {5, "Blue Jack", Rarity::rare, true, false, 19000, "Unlock at rank 19 000",
       "Powerful bomb explodes after 5 sec. dealing high damage + 10% damage of soldier total health. (CD: 15 sec)", 19,
       62,
       "Blue Jack is the quiet demolitions expert of the squad. He plants his bombs, walks away and never looks back "
       "at what is left of the robots."},
      {6, "Dex Ter", Rarity::rare, true, false, 31000, "Unlock at rank 31 000",
       "Place an electro magnet that permanently deactivates small robots near magnet. Active 7 sec. (CD: 20 sec)", 19,
       62,
       "Dex Ter took apart his first robot at the age of nine. His electro magnet shuts small robots down for good, "
       "and he likes to count the scrap he leaves."},
      {7, "Cora Virus", Rarity::rare, true, true, 42000, "Unlock at rank 42 000",
       "Cora teleports (without taking damage) through robots, walls and obstacles. (CD: 10 sec)", 19, 62,
       "Cora Virus was a lab scientist until the robots burned her lab to the ground. She learned to slip through "
       "walls, robots and obstacles, and she never takes a hit doing it."},
      {8, "Black Widow", Rarity::epic, true, false, 54000, "Unlock at rank 54 000",
       "Place 3 spider webs that catch and kill small robots. (CD: 25)", 20, 62,
       "Black Widow hunts alone and lays her traps long before the robots arrive. Small robots that wander into her "
       "spider webs never walk out of them again."},
      {9, "Brannoc Sr.", Rarity::epic, false, true, 66000, "Unlock at rank 66 000",
       "Launch a huge rocket that deals massive damage + 10% damage of soldier total health to all enemies. (CD: 30 "
       "sec)",
       17, 62,
       "Brannoc Sr. has fought in every war Earth has known. His huge rocket still reminds the robots who the real "
       "veteran is."},
      {10, "Quenmoor", Rarity::epic, false, false, 0, "",
       "Call an airstrike that deals massive damage + 10% damage of soldier total health to all enemies and get a "
       "shield for 5 sec. (CD: 30 sec)",
       15, 62,
       "Quenmoor calls in the sky itself. His airstrikes flatten whole robot waves while his shield keeps him "
       "standing."},
  }};
  return table;
}

// Id 1 maps to row 0 and id 10 to row 9. The range check comes first, so 0, 11 or a negative id
// gives null before the cast, which would turn -1 into a huge index.
const SoldierInfo* soldierInfo(int id) {
  if (id < 1 || id > kSoldierCount) return nullptr;
  return &soldierTable()[static_cast<std::size_t>(id - 1)];
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a rarity is added. The last return is reached only by a value that matches no case.
const char* rarityCaption(Rarity r) {
  switch (r) {
    case Rarity::normal:
      return "(Normal)";
    case Rarity::rare:
      return "(Rare)";
    case Rarity::epic:
      return "(Epic)";
  }
  return "";
}

const char* soldierGlowFile(Rarity r) {
  switch (r) {
    case Rarity::normal:
      return "scene/soldiers/effects/normal.json";
    case Rarity::rare:
      return "scene/soldiers/effects/rare.json";
    case Rarity::epic:
      return "scene/soldiers/effects/epic.json";
  }
  return "";
}

// These files lie under scene/guns because soldier and gun cards share them; an edit to one shows
// on both kinds of card.
const char* cardGlowFile(Rarity r) {
  switch (r) {
    case Rarity::normal:
      return "scene/guns/effects/normal.json";
    case Rarity::rare:
      return "scene/guns/effects/rare.json";
    case Rarity::epic:
      return "scene/guns/effects/epic.json";
  }
  return "";
}

// A new rarity needs a case here and in the three functions above; without it the call drops to
// the last return.
const char* soldierCardBackground(Rarity r) {
  switch (r) {
    case Rarity::normal:
      return "scene/game/img/gui/bgSoldierNormal.png";
    case Rarity::rare:
      return "scene/game/img/gui/bgSoldierRare.png";
    case Rarity::epic:
      return "scene/game/img/gui/bgSoldierEpic.png";
  }
  return "";
}

}  // namespace game
