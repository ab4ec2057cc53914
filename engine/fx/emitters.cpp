/*
 * Turns description files into particle emitters, and options into light streaks, and moves both
 * along with game time. Each new object is put into a display group and remembered only through a
 * weak pointer, so these lists never keep it alive. A per-frame update first drops entries that
 * are gone and then advances the rest. Emitters made from the same file share one cached,
 * read-only description.
 */
#include "engine/fx/emitters.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/io/files.hpp"

namespace engine {

Emitters::Emitters(Display& display, const Clock& clock, Console& console, std::string resourceDir,
                   std::uint64_t seed)
    : display(display), clock(clock), console(console), resourceDir(std::move(resourceDir)), random(seed) {}

Group* Emitters::place(Group* parent) const { return parent ? parent : display.sceneLayer().get(); }

std::shared_ptr<const EmitterConfig> Emitters::config(const std::string& file) {
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::shared_ptr<const EmitterConfig> result;
  const std::string path = joinPath(resourceDir, file);
  Json j;
  std::string why;
  // joinPath gives an empty path for an unsafe name such as "../a.json", which is then reported as
  // a missing file without touching the disk.
  const ReadStatus status = path.empty() ? ReadStatus::missing : readJsonFile(path, j);
  switch (status) {
    case ReadStatus::ok: {
      if (auto c = EmitterConfig::fromJson(j, why)) {
        if (!c->texture.empty()) {
          std::error_code ec;
          const std::string tex = joinPath(resourceDir, c->texture);
          if (tex.empty() || !std::filesystem::is_regular_file(tex, ec)) {
            console.print("WARNING: particle image not found: " + c->texture + " (in " + file + "); using dots");
            // Cleared before the description is cached, so later emitters from this file use dots
            // too, without a second warning.
            c->texture.clear();
          }
        }
        result = std::make_shared<const EmitterConfig>(std::move(*c));
      }
      break;
    }
    case ReadStatus::missing:
      why = "file not found";
      break;
    case ReadStatus::unreadable:
      why = "cannot be read";
      break;
    case ReadStatus::invalid:
    case ReadStatus::tooLarge:
    case ReadStatus::tooDeep:
      why = describe(status);
      break;
  }
  if (!result) console.print("WARNING: emitter file " + file + ": " + why);
  // A null result is stored as well: a bad file is neither read nor reported again.
  cache[file] = result;
  return result;
}

EmitterPtr Emitters::newEmitter(Group* parent, const std::string& file) {
  // The emitter keeps a raw pointer to this object's generator, so it must not be advanced after
  // this object is destroyed.
  auto e = std::make_shared<Emitter>(config(file), &random, clock.nowMs());
  e->name = file;
  placeNew(*place(parent), e);
  emitters.push_back(e);
  return e;
}

std::shared_ptr<LightStreak> Emitters::newLightStreak(Group* parent, double x, double y,
                                                      const LightStreakOptions& options) {
  auto s = std::make_shared<LightStreak>(options, clock.nowMs());
  s->x = x;
  s->y = y;
  s->name = "lightStreak";
  placeNew(*place(parent), s);
  streaks.push_back(s);
  return s;
}

void Emitters::update(double nowMs) {
  auto prune = [](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](auto& w) {
                                auto p = w.lock();
                                // An object removed from the display can still be held by game
                                // code, so an expired pointer alone is not enough.
                                return !p || p->isRemoved();
                              }),
               list.end());
  };
  prune(emitters);
  prune(streaks);
  for (auto& w : emitters)
    if (auto e = w.lock()) e->advance(nowMs);
  for (auto& w : streaks)
    if (auto s = w.lock()) s->advance(nowMs);
}

std::size_t Emitters::liveCount() const {
  std::size_t n = 0;
  // Counting does not prune, so entries removed since the last update are skipped here.
  for (auto& w : emitters)
    if (auto e = w.lock(); e && !e->isRemoved()) ++n;
  for (auto& w : streaks)
    if (auto s = w.lock(); s && !s->isRemoved()) ++n;
  return n;
}

}  // namespace engine
