/*
 * Reads particle settings from JSON and runs an emitter that moves, fades and replaces its
 * particles. Once a configuration is loaded, advance is called with the current time: it ages the
 * live particles first, then works out how many births are due and has spawn make them. Dead
 * particles are hidden and kept in the list, so spawn can reuse their display objects. The alive
 * count has to match the live flags, because it is what enforces the particle limit.
 */
#include "engine/fx/emitter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads an optional number field; false when it is there but not a number.
bool number(const Json& j, const char* key, double& out, double lo, double hi) {
  auto it = j.find(key);
  // A missing key leaves the caller's default as it is, while a JSON null is present and not a
  // number, so it fails.
  if (it == j.end()) return true;
  if (!it->is_number()) return false;
  out = std::clamp(it->get<double>(), lo, hi);
  return true;
}

bool color(const Json& j, const char* key, Color& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() < 3 || it->size() > 4) return false;
  // Alpha starts at 1, so a list of three numbers gives an opaque colour.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) return false;
    c[i] = static_cast<float>(std::clamp((*it)[i].get<double>(), 0.0, 1.0));
  }
  out = Color::rgb(c[0], c[1], c[2], c[3]);
  return true;
}

}  // namespace

std::optional<EmitterConfig> EmitterConfig::fromJson(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  EmitterConfig c;
  // The limit passes through a double so that it can share the table below; the fraction is cut
  // off afterwards, so 10.9 becomes 10.
  double maxP = c.maxParticles;
  constexpr double big = 1e6;
  struct Field {
    const char* key;
    double* out;
    double lo, hi;
  } fields[] = {
      {"maxParticles", &maxP, 0, 2000},
      {"lifespan", &c.lifespan, 1, 60000},
      {"lifespanVariance", &c.lifespanVariance, 0, 60000},
      {"emissionRate", &c.emissionRate, 0, 10000},
      {"duration", &c.duration, -1, 1e9},
      {"speed", &c.speed, -big, big},
      {"speedVariance", &c.speedVariance, 0, big},
      {"angle", &c.angle, -big, big},
      {"angleVariance", &c.angleVariance, 0, 360},
      {"sourceVarianceX", &c.sourceVarianceX, 0, big},
      {"sourceVarianceY", &c.sourceVarianceY, 0, big},
      {"gravityX", &c.gravityX, -big, big},
      {"gravityY", &c.gravityY, -big, big},
      {"startSize", &c.startSize, 0, 10000},
      {"startSizeVariance", &c.startSizeVariance, 0, 10000},
      {"finishSize", &c.finishSize, 0, 10000},
  };
  // Numbers out of range are clamped without an error; only a wrong type rejects the
  // configuration. The lower limit of 1 on lifespan also keeps ratePerSecond from dividing by
  // zero.
  for (auto& f : fields)
    if (!number(j, f.key, *f.out, f.lo, f.hi)) {
      error = std::string("\"") + f.key + "\" is not a number";
      return std::nullopt;
    }
  c.maxParticles = static_cast<int>(maxP);
  // -1 and anything below it mean endless.
  if (c.duration < 0) c.duration = -1;
  for (auto [key, out] : {std::pair{"startColor", &c.startColor}, std::pair{"endColor", &c.endColor}})
    if (!color(j, key, *out)) {
      error = std::string("\"") + key + "\" is not a list of 3 or 4 numbers";
      return std::nullopt;
    }
  if (auto it = j.find("texture"); it != j.end()) {
    if (!it->is_string()) {
      error = "\"texture\" is not a text";
      return std::nullopt;
    }
    c.texture = it->get<std::string>();
  }
  return c;
}

double EmitterConfig::ratePerSecond() const {
  if (emissionRate > 0) return emissionRate;
  // Without a rate, one full set is born per lifespan: 100 particles living 2000 ms make 50 a
  // second.
  return maxParticles / (lifespan / 1000.0);
}

// A null configuration is accepted and gives an emitter that does not run. The random source is
// borrowed and must outlive the emitter.
Emitter::Emitter(std::shared_ptr<const EmitterConfig> config, Random* random, double nowMs)
    : cfg(std::move(config)), random(random), running(cfg != nullptr), lastTime(nowMs) {
  anchorX = anchorY = 0;
}

// Restarts the duration as well, even while running; particles already alive are left alone.
void Emitter::start() {
  if (!cfg) return;
  running = true;
  emitted = 0;
  carry = 0;
}

// Ends births only, since advance still steps the live particles to the end of their lives.
void Emitter::stop() { running = false; }

// A zero variance draws no random number, so it does not shift the sequence for later draws. With
// v = 10, a draw of 0.75 gives 5.
double Emitter::spread(double v) { return v == 0 ? 0 : (random->next() * 2 - 1) * v; }

void Emitter::step(Particle& p, double dtMs) {
  p.age += dtMs;
  // The object is only hidden here; it stays in the group for spawn to take again.
  if (p.age >= p.life) {
    p.live = false;
    p.obj->isVisible = false;
    --alive;
    return;
  }
  const double s = dtMs / 1000.0;
  // Velocity changes before position, so gravity already acts on the distance covered in this
  // step.
  p.vx += cfg->gravityX * s;
  p.vy += cfg->gravityY * s;
  p.x += p.vx * s;
  p.y += p.vy * s;
  // Age is below life here, so t stays under 1: halfway from size 10 to size 0 the particle
  // measures 5.
  const double t = p.age / p.life;
  const double size = p.size0 + (p.size1 - p.size0) * t;
  auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
  const Color& c0 = cfg->startColor;
  const Color& c1 = cfg->endColor;
  DisplayObject& o = *p.obj;
  o.x = p.x;
  o.y = p.y;
  o.width = o.height = size;
  o.fill = Color::rgb(mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b));
  o.alpha = mix(c0.a, c1.a);
  o.isVisible = true;
}

void Emitter::spawn(double age) {
  Particle* p = nullptr;
  for (auto& q : particles)
    if (!q.live) {
      p = &q;
      break;
    }
  // The list grows only when no dead particle is left, so it settles at the most that were ever
  // alive together.
  if (!p) {
    Particle fresh;
    if (!cfg->texture.empty()) {
      auto img = std::make_shared<ImageObject>();
      img->path = cfg->texture;
      fresh.obj = img;
    } else {
      fresh.obj = std::make_shared<CircleObject>();
    }
    insert(fresh.obj);
    particles.push_back(std::move(fresh));
    // Taken after the push, which may move the whole list.
    p = &particles.back();
  }
  p->live = true;
  ++alive;
  p->age = 0;
  // A variance larger than the lifespan could give a negative life; the floor of 1 ms also keeps
  // the division in step valid.
  p->life = std::max(1.0, cfg->lifespan + spread(cfg->lifespanVariance));
  p->x = spread(cfg->sourceVarianceX);
  p->y = spread(cfg->sourceVarianceY);
  const double a = (cfg->angle + spread(cfg->angleVariance)) * kPi / 180.0;
  const double v = cfg->speed + spread(cfg->speedVariance);
  p->vx = std::cos(a) * v;
  p->vy = std::sin(a) * v;
  p->size0 = std::max(0.0, cfg->startSize + spread(cfg->startSizeVariance));
  p->size1 = cfg->finishSize;
  // Catches up on the part of the frame since birth and puts the first values on the object. It
  // may end a very short life at once, which is why alive is counted up before.
  step(*p, age);
}

void Emitter::advance(double nowMs) {
  const double dt = nowMs - lastTime;
  // Moved on even when the call returns early, so skipped time is not replayed later.
  lastTime = nowMs;
  if (!cfg || dt <= 0 || isRemoved()) return;
  // Comes before the births, because spawn already ages the new ones and they would otherwise be
  // stepped twice.
  for (auto& p : particles)
    if (p.live) step(p, dt);
  if (!running) return;

  double window = dt;
  // Births stop exactly at the duration: with 990 of 1000 ms used, a 16 ms frame emits for 10.
  if (cfg->duration >= 0) window = std::min(dt, cfg->duration - emitted);
  if (window > 0) {
    // Holds milliseconds of emission, not a number of particles.
    emitted += window;
    // Keeps the fraction between frames: at 50 a second, 16 ms frames add 0.8 each, so the second
    // reaches 1.6, makes one particle and keeps 0.6.
    carry += window * cfg->ratePerSecond() / 1000.0;
    const int due = static_cast<int>(carry);
    carry -= due;
    const auto cap = static_cast<std::size_t>(cfg->maxParticles);
    // Two births in a 16 ms window get ages 12 and 4, the oldest first.
    for (int k = 0; k < due; ++k) {
      if (alive >= cap) {
        carry = 0;  // a full emitter does not save up a burst
        break;
      }
      // Births spread over the frame, so a long frame does not spawn a clump.
      spawn(window * (due - k - 0.5) / due);
    }
  }
  // A duration of 0 ends here on the first advance without a birth; -1 does not end by itself.
  if (cfg->duration >= 0 && emitted >= cfg->duration) running = false;
}

}  // namespace engine
