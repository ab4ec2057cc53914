/*
 * Turns an effect entry into particle settings as JSON text. The entry's style picks a row of a
 * fixed table, its texture name is passed through, and the emission rate is worked out from the
 * row. The table is built once, on first use, and only read after that.
 */
#include "tools/assetgen/emitters.hpp"

#include <map>

#include <nlohmann/json.hpp>

namespace assetgen {
namespace {

// The rows below are filled by position, so adding or moving a field here means changing each row
// to match; a slip between two numbers would still compile.
struct Preset {
  int maxParticles;
  double lifespan, lifespanVariance;  // ms
  double speed, speedVariance;
  double angle, angleVariance;  // degrees: 0 right, 90 down, -90 up
  double start[4], finish[4];
  double startSize, startSizeVariance, finishSize;
  double duration;  // ms; -1 endless
  double gravityY, sourceVarianceX, sourceVarianceY;
};

const std::map<std::string, Preset>& presets() {
  static const std::map<std::string, Preset> p = {
      // a stroke lying along the emitter's x axis: the loading screen turns and stretches each one
      {"stream", {120, 1600, 400, 12, 6, 0, 180, {0.6, 0.9, 1, 1}, {0.3, 0.5, 1, 0}, 20, 6, 6, -1, 0, 55, 4}},
      {"glowNormal", {60, 1200, 400, 40, 15, -90, 180, {0.7, 0.8, 0.9, 0.8}, {0.5, 0.6, 0.7, 0}, 60, 20, 10, -1, 0, 30, 30}},
      {"glowRare", {70, 1300, 400, 45, 15, -90, 180, {0.3, 0.6, 1, 0.85}, {0.2, 0.3, 1, 0}, 64, 20, 10, -1, 0, 30, 30}},
      {"glowEpic", {80, 1400, 400, 50, 15, -90, 180, {0.8, 0.3, 1, 0.9}, {1, 0.6, 0.2, 0}, 70, 20, 10, -1, 0, 30, 30}},
      {"healthGlow", {50, 1000, 300, 30, 10, -90, 40, {1, 0.2, 0.2, 0.8}, {1, 0.6, 0.2, 0}, 40, 10, 8, -1, -20, 60, 6}},
      {"burst", {300, 1500, 500, 420, 150, 0, 180, {1, 0.9, 0.5, 1}, {1, 0.3, 0.1, 0}, 50, 20, 6, 600, 0, 10, 10}},
      {"rebornBurst", {400, 2000, 500, 380, 120, 0, 180, {1, 0.2, 0.2, 1}, {0.6, 0, 0.6, 0}, 70, 25, 8, 1200, 0, 20, 20}},
      {"sparkles", {120, 2000, 800, 60, 30, -90, 180, {0.6, 1, 0.8, 0.9}, {0.3, 0.8, 1, 0}, 24, 10, 4, -1, -10, 300, 200}},
      {"ambientDust", {150, 4000, 1500, 25, 10, -90, 30, {0.6, 0.9, 1, 0.5}, {0.6, 0.9, 1, 0}, 16, 8, 4, -1, -5, 700, 400}},
      {"barSparks", {60, 1000, 300, 40, 20, -90, 90, {1, 0.85, 0.3, 0.9}, {1, 0.5, 0.1, 0}, 14, 6, 2, -1, 0, 140, 12}},
  };
  return p;
}

}  // namespace

std::string emitterJson(const EmitterEntry& e) {
  const auto& all = presets();
  auto it = all.find(e.style);
  // An unknown style falls back to the sparkles row and reports nothing. That row must stay in the
  // table, or the lookup throws.
  const Preset& p = it != all.end() ? it->second : all.at("sparkles");
  // The ordered variant keeps the keys in the order they are set, so the text is stable and easy
  // to compare.
  nlohmann::ordered_json j;
  j["maxParticles"] = p.maxParticles;
  j["lifespan"] = p.lifespan;
  j["lifespanVariance"] = p.lifespanVariance;
  // Particles per second that keep about maxParticles alive at once: stream has 120 living 1600
  // ms, so 75 a second. The lifespan must be above zero, since an infinite rate would be written
  // as null.
  j["emissionRate"] = p.maxParticles / (p.lifespan / 1000.0);
  j["duration"] = p.duration;
  j["speed"] = p.speed;
  j["speedVariance"] = p.speedVariance;
  j["angle"] = p.angle;
  j["angleVariance"] = p.angleVariance;
  j["sourceVarianceX"] = p.sourceVarianceX;
  j["sourceVarianceY"] = p.sourceVarianceY;
  j["gravityX"] = 0;
  j["gravityY"] = p.gravityY;
  j["startSize"] = p.startSize;
  j["startSizeVariance"] = p.startSizeVariance;
  j["finishSize"] = p.finishSize;
  // Four numbers in braces become a JSON array in the order red, green, blue, alpha.
  j["startColor"] = {p.start[0], p.start[1], p.start[2], p.start[3]};
  j["endColor"] = {p.finish[0], p.finish[1], p.finish[2], p.finish[3]};
  j["texture"] = e.texture;
  return j.dump(2) + "\n";
}

}  // namespace assetgen
