#pragma once
#include "engine/physics/body_def.hpp"

namespace game {

// The body of a shot or a hit box: a moving sensor circle, free of gravity,
// with continuous collision so a fast one never skips what it crosses.
inline engine::BodyDef bulletBody(double radius) {
  engine::BodyDef def;
  def.type = engine::BodyDef::Type::dynamicBody;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::circle;
  f.radius = radius;
  f.isSensor = true;
  def.fixtures.push_back(f);
  def.isSensor = true;
  def.isBullet = true;
  def.gravityScale = 0;
  return def;
}

}  // namespace game
