#include "tools/assetgen/emitters.hpp"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

namespace assetgen {
namespace {

struct Preset {
  int maxParticles;
  double lifespan, lifespanVariance, speed, speedVariance, angle, angleVariance;
  double start[4], finish[4];
  double startSize, startSizeVariance, finishSize;
  double duration;  // -1: endless
  double gravityY, sourceVarianceX, sourceVarianceY;
  int blendAdditive;
};

const std::map<std::string, Preset>& presets() {
  static const std::map<std::string, Preset> p = {
      {"stream", {120, 1.6, 0.4, 90, 20, 90, 6, {0.55, 0.85, 1, 1}, {0.2, 0.4, 1, 0}, 18, 6, 4, -1, 0, 4, 40, 1}},
      {"glowNormal", {60, 1.2, 0.4, 40, 15, 270, 180, {0.7, 0.8, 0.9, 0.8}, {0.5, 0.6, 0.7, 0}, 60, 20, 10, -1, 0, 30, 30, 1}},
      {"glowRare", {70, 1.3, 0.4, 45, 15, 270, 180, {0.3, 0.6, 1, 0.85}, {0.2, 0.3, 1, 0}, 64, 20, 10, -1, 0, 30, 30, 1}},
      {"glowEpic", {80, 1.4, 0.4, 50, 15, 270, 180, {0.8, 0.3, 1, 0.9}, {1, 0.6, 0.2, 0}, 70, 20, 10, -1, 0, 30, 30, 1}},
      {"healthGlow", {50, 1.0, 0.3, 30, 10, 270, 40, {1, 0.2, 0.2, 0.8}, {1, 0.6, 0.2, 0}, 40, 10, 8, -1, -20, 60, 6, 1}},
      {"burst", {300, 1.5, 0.5, 420, 150, 0, 360, {1, 0.9, 0.5, 1}, {1, 0.3, 0.1, 0}, 50, 20, 6, 0.6, 0, 10, 10, 1}},
      {"rebornBurst", {400, 2.0, 0.5, 380, 120, 0, 360, {1, 0.2, 0.2, 1}, {0.6, 0, 0.6, 0}, 70, 25, 8, 1.2, 0, 20, 20, 1}},
      {"sparkles", {120, 2.0, 0.8, 60, 30, 270, 180, {0.6, 1, 0.8, 0.9}, {0.3, 0.8, 1, 0}, 24, 10, 4, -1, -10, 300, 200, 1}},
      {"ambientDust", {150, 4.0, 1.5, 25, 10, 270, 30, {0.6, 0.9, 1, 0.5}, {0.6, 0.9, 1, 0}, 16, 8, 4, -1, -5, 700, 400, 1}},
      {"barSparks", {60, 1.0, 0.3, 40, 20, 270, 90, {1, 0.85, 0.3, 0.9}, {1, 0.5, 0.1, 0}, 14, 6, 2, -1, 0, 140, 12, 1}},
  };
  return p;
}

}  // namespace

std::string emitterJson(const EmitterEntry& e) {
  const auto& all = presets();
  auto it = all.find(e.style);
  const Preset& p = it != all.end() ? it->second : all.at("sparkles");
  nlohmann::ordered_json j;
  j["maxParticles"] = p.maxParticles;
  j["lifespan"] = p.lifespan;
  j["lifespanVariance"] = p.lifespanVariance;
  j["speed"] = p.speed;
  j["speedVariance"] = p.speedVariance;
  j["angle"] = p.angle;
  j["angleVariance"] = p.angleVariance;
  j["startColor"] = {p.start[0], p.start[1], p.start[2], p.start[3]};
  j["finishColor"] = {p.finish[0], p.finish[1], p.finish[2], p.finish[3]};
  j["startSize"] = p.startSize;
  j["startSizeVariance"] = p.startSizeVariance;
  j["finishSize"] = p.finishSize;
  j["emissionRate"] = p.maxParticles / p.lifespan;
  j["duration"] = p.duration;
  j["gravityX"] = 0;
  j["gravityY"] = p.gravityY;
  j["sourcePositionVarianceX"] = p.sourceVarianceX;
  j["sourcePositionVarianceY"] = p.sourceVarianceY;
  j["blendAdditive"] = p.blendAdditive == 1;
  // The texture lies beside the file; the name is relative to its folder.
  j["textureFileName"] = std::filesystem::path(e.texture).filename().string();
  return j.dump(2) + "\n";
}

}  // namespace assetgen
