#pragma once
#include "engine/physics/body_def.hpp"

namespace testsupport {

// The body of a stand-in robot: a 40 x 20 crossbar and a 10 x 60 post as the
// robot kinds give theirs, no gravity, no turning.
inline engine::BodyDef robotBody() {
  engine::BodyDef body;
  body.gravityScale = 0;
  body.fixedRotation = true;
  engine::FixtureDef a, b;
  a.shape = b.shape = engine::FixtureDef::Shape::box;
  a.halfWidth = 20;
  a.halfHeight = 10;
  b.halfWidth = 5;
  b.halfHeight = 30;
  body.fixtures = {a, b};
  return body;
}

}  // namespace testsupport
