#pragma once
#include <vector>

namespace engine {

// One shape of a body, in the display object's local units (origin at the
// object's x, y; the object's own scale is ignored, as facing flips use it).
struct FixtureDef {
  // bounds: a box of the object's local bounds, taken when the body is made.
  enum class Shape { bounds, box, polygon, circle } shape = Shape::bounds;
  double halfWidth = 0, halfHeight = 0;  // box
  double offsetX = 0, offsetY = 0;       // centre of a box or circle
  double angle = 0;                      // box, degrees clockwise
  std::vector<double> points;            // polygon: x, y pairs, 3 to 8 corners (convex hull is used)
  double radius = 0;                     // circle
  double density = 1, friction = 0.3, bounce = 0;
  bool isSensor = false;
};

// Everything a body is made from; handed to Physics::addBody.
struct BodyDef {
  enum class Type { staticBody, dynamicBody, kinematicBody } type = Type::dynamicBody;
  // No fixture at all means one bounds fixture with the default material.
  std::vector<FixtureDef> fixtures;
  bool fixedRotation = false;
  double gravityScale = 1;
  bool isBullet = false;  // continuous collision against other moving bodies
  bool isSensor = false;  // makes every fixture a sensor
  bool active = true;
  double linearDamping = 0;
  // Bodies of one negative group never touch each other (-32768 to -1; 0: no
  // group). Keeps piles of like objects from making contacts nobody reads.
  int group = 0;
};

}  // namespace engine
