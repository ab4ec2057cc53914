#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace game {

// The soldier object of a level, made by the soldier module's create.
// Its tags are props of the sprite, because contacts hand over display objects:
// "ID" ("character_ID" while he can be hurt, "" under a shield, absent once
// dead) and "ID2" ("character_ID2", never changed). Facing is the sprite's
// xScale (1 right, -1 left).
struct Character {
  std::shared_ptr<engine::SpriteObject> sprite;
  std::string myName;          // display name
  double characterHealth = 0;  // maximum health at level start
  bool isDead = false;         // set by his death and by a robot step that finds the level over

  static constexpr const char* kID = "character_ID";
  static constexpr const char* kID2 = "character_ID2";

  double x() const { return sprite->x; }
  double y() const { return sprite->y; }
  double xScale() const { return sprite->xScale; }
  std::string ID() const { return sprite->getString("ID"); }
  bool hasID() const { return !engine::isNil(sprite->get("ID")); }
  void setID(const std::string& id) { sprite->set("ID", id); }
  void clearID() { sprite->set("ID", engine::Value{}); }
  std::string ID2() const { return sprite->getString("ID2"); }
};

}  // namespace game
