#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/display/display_object.hpp"
#include "engine/io/json_file.hpp"

namespace engine {

// What an emitter description file says (format: engine/fx/EMITTERS.md).
struct EmitterConfig {
  int maxParticles = 100;
  double lifespan = 1000, lifespanVariance = 0;
  double emissionRate = 0;  // 0: maxParticles per lifespan
  double duration = -1;
  double speed = 100, speedVariance = 0;
  double angle = -90, angleVariance = 0;
  double sourceVarianceX = 0, sourceVarianceY = 0;
  double gravityX = 0, gravityY = 0;
  double startSize = 20, startSizeVariance = 0, finishSize = 5;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  std::string texture;

  // Nothing, with the reason in `error`, when the value is not a valid description.
  static std::optional<EmitterConfig> fromJson(const Json& j, std::string& error);
  double ratePerSecond() const;
};

// A particle emitter: a group whose children are its particles. Place it with
// x, y, alpha and xScale/yScale like any group; removeSelf() ends it. It is
// advanced by Emitters::update, which made it.
class Emitter : public Group {
 public:
  // A null config makes an emitter that shows nothing.
  Emitter(std::shared_ptr<const EmitterConfig> config, Random* random, double nowMs);

  void start();
  void stop();
  bool isRunning() const { return running; }
  std::size_t particleCount() const { return alive; }
  const EmitterConfig* config() const { return cfg.get(); }

  // Moves every particle on to game time nowMs and emits new ones.
  void advance(double nowMs);

 private:
  struct Particle {
    ObjectPtr obj;
    bool live = false;
    double age = 0, life = 1;
    double x = 0, y = 0, vx = 0, vy = 0;
    double size0 = 0, size1 = 0;
  };
  void spawn(double age);
  void step(Particle& p, double dtMs);
  double spread(double v);

  std::shared_ptr<const EmitterConfig> cfg;
  Random* random;
  std::vector<Particle> particles;
  std::size_t alive = 0;
  bool running = false;
  double emitted = 0;      // ms of emission since start
  double carry = 0;        // fractional particles owed
  double lastTime;
};

using EmitterPtr = std::shared_ptr<Emitter>;

}  // namespace engine
