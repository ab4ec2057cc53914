/*
 * Keeps the game's lasting state as a map of typed values in memory and moves it whole to and from
 * one JSON file. Changes reach the disk only through save(), which remembers whether it failed;
 * load() consults that flag before trusting the file over memory. init() sets the old record aside
 * in beforeInit, and the next update() or save() gives it up for good, while a load() that can't
 * use the file puts it back, except on the first load.
 */
#include "game/startup/save_store.hpp"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace game {

namespace {

// Nothing reads "saves" and "levels"; they are written back at every save, so
// only small, shallow ones are kept.
constexpr int kKeptDepth = 8;
constexpr std::size_t kKeptBytes = 64 * 1024;

// Depth is tested first, so a deeply nested value is never dumped. The replace handler keeps
// dump() from throwing on text that is not valid UTF-8.
bool keepable(const engine::Json& v) {
  if (!v.is_structured() || engine::jsonDepth(v) > kKeptDepth) return false;
  return v.dump(-1, ' ', false, engine::Json::error_handler_t::replace).size() <= kKeptBytes;
}

}  // namespace

// Reads and writes nothing; the record is empty until load(). The console and clock are held by
// reference and must outlive the store.
SaveStore::SaveStore(engine::Console& console, const engine::Clock& clock, std::string documentsDir, std::string path)
    : console(console), clock(clock), docs(std::move(documentsDir)), file(std::move(path)) {}

void SaveStore::init() {
  // Keep what init() dropped: a reload whose file can't be read puts it back.
  if (!beforeInit) beforeInit = std::move(record);
  // The move may leave record in an unspecified state, so a fresh one is assigned. On a second
  // init() in a row, beforeInit still holds the earlier record.
  record = Storage{};
}

void SaveStore::load() {
  const bool first = !loadedOnce;
  loadedOnce = true;
  if (first) {
    // Saves cut off by a crash or a kill leave their temp files behind.
    if (const int n = engine::removeStaleTempFiles(file); n > 0)
      console.print("removed " + std::to_string(n) + " temporary file" + (n == 1 ? "" : "s") +
                    " left by interrupted saves");
  }
  if (saveFailed) {
    // Memory holds changes the file lacks; reading the file would bring back
    // the older state and the next good save would make that loss permanent.
    if (beforeInit) record = std::move(*beforeInit);
    beforeInit.reset();
    console.print("data not loaded: the last save failed; keeping the data in memory");
    return;
  }
  engine::Json j;
  const auto status = engine::readJsonFile(file, j);
  std::optional<Storage> read;
  if (status == engine::ReadStatus::ok) read = fromJson(j);
  // Set only when the file parsed and has the shape of a save, so valid JSON without an options
  // object is handled like an unreadable file.
  if (read) {
    record = std::move(*read);
    beforeInit.reset();
    console.print("data loaded");
    return;
  }
  const std::string why = status == engine::ReadStatus::ok ? "not a save file" : engine::describe(status);
  if (!first) {
    // A module reloading: losing the player's progress over a file we can't
    // read right now would be worse than keeping what we have.
    if (beforeInit) record = std::move(*beforeInit);
    beforeInit.reset();
    console.print("data not loaded: storage.json is " + why + "; keeping the data in memory");
    return;
  }
  // Must come before save(), which would write over the damaged file. A missing file leaves
  // nothing to move.
  if (status != engine::ReadStatus::missing) moveAside(why);
  beforeInit.reset();
  record = Storage{};
  save();
}

void SaveStore::moveAside(const std::string& why) {
  namespace fs = std::filesystem;
  const std::string base = file + ".corrupt-" + std::to_string(clock.wallSeconds());
  std::string target = base;
  std::error_code ec;
  // Tries "corrupt-500", then "corrupt-500-2", "corrupt-500-3" and so on. symlink_status() does
  // not follow links, so a dangling link also counts as a taken name.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  const std::string name = fs::path(target).filename().string();
  if (ec)
    console.print("storage.json is " + why + " and could not be moved aside to " + name + ": " + ec.message());
  else
    console.print("storage.json is " + why + "; moved it aside to " + name);
}

bool SaveStore::save() {
  beforeInit.reset();
  std::error_code ec;
  // The error code keeps this from throwing; whether the save worked is judged by the writer's
  // result alone.
  if (!docs.empty()) std::filesystem::create_directories(docs, ec);
  const auto result = writer(file, toJson(record));
  saveFailed = !result;
  if (!result) {
    console.print("data not saved: " + (result.error.empty() ? std::string("write failed") : result.error));
    return false;
  }
  console.print("data saved");
  return true;
}

engine::Value SaveStore::get(const std::string& key) const {
  auto it = record.options.find(key);
  if (it == record.options.end()) {
    console.print("no field " + key);
    // A stored false gives the same result, so use has() where the difference matters.
    return engine::Value{false};
  }
  return it->second;
}

double SaveStore::getNumber(const std::string& key, double fallback) const {
  auto it = record.options.find(key);
  if (it != record.options.end())
    if (auto p = std::get_if<double>(&it->second)) return *p;
  console.print("no field " + key);
  return fallback;
}

bool SaveStore::getBool(const std::string& key, bool fallback) const {
  auto it = record.options.find(key);
  if (it != record.options.end())
    if (auto p = std::get_if<bool>(&it->second)) return *p;
  console.print("no field " + key);
  return fallback;
}

std::string SaveStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = record.options.find(key);
  if (it != record.options.end())
    if (auto p = std::get_if<std::string>(&it->second)) return *p;
  console.print("no field " + key);
  return fallback;
}

bool SaveStore::has(const std::string& key) const { return record.options.count(key) != 0; }

void SaveStore::update(const std::string& key, engine::Value value) {
  // A change after init() commits the new record: a later failed load must not replace it with the
  // one from before.
  beforeInit.reset();
  if (engine::isNil(value))
    record.options.erase(key);
  else
    record.options[key] = std::move(value);
}

void SaveStore::wipe() {
  // save() drops the record init() set aside, so no later load can bring the wiped data back from
  // memory.
  init();
  save();
  console.print("data wiped");
}

engine::Json SaveStore::toJson(const Storage& s) {
  engine::Json options = engine::Json::object();
  // A double of 3.0 is written as 3 and 0.5 as 0.5; below 9.0e15 each whole double fits
  // std::int64_t exactly. NaN and infinity are left out, so those keys read as missing after a
  // reload.
  for (const auto& [key, v] : s.options) {
    if (auto d = std::get_if<double>(&v)) {
      // Counts and clock readings are whole numbers: write them as such.
      if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.0e15)
        options[key] = static_cast<std::int64_t>(*d);
      else if (std::isfinite(*d))
        options[key] = *d;
    } else if (auto b = std::get_if<bool>(&v)) {
      options[key] = *b;
    } else if (auto t = std::get_if<std::string>(&v)) {
      options[key] = *t;
    }
  }
  engine::Json out = engine::Json::object();
  out["options"] = std::move(options);
  out["saves"] = keepable(s.saves) ? s.saves : engine::Json::array();
  out["levels"] = keepable(s.levels) ? s.levels : engine::Json::array();
  return out;
}

std::optional<SaveStore::Storage> SaveStore::fromJson(const engine::Json& j) {
  // Only the options object is required. Whole numbers written as integers come back as double, so
  // getNumber() finds them again.
  if (!j.is_object()) return std::nullopt;
  auto opts = j.find("options");
  if (opts == j.end() || !opts->is_object()) return std::nullopt;
  Storage s;
  for (auto it = opts->begin(); it != opts->end(); ++it) {
    const auto& v = it.value();
    if (v.is_boolean())
      s.options[it.key()] = engine::Value{v.get<bool>()};
    else if (v.is_number())
      s.options[it.key()] = engine::Value{v.get<double>()};
    else if (v.is_string())
      s.options[it.key()] = engine::Value{v.get<std::string>()};
    // Anything else (null, lists, tables) reads as missing.
  }
  // A member that is absent or not keepable leaves the empty array Storage starts with.
  auto keep = [&](const char* name, engine::Json& into) {
    auto m = j.find(name);
    if (m != j.end() && keepable(*m)) into = *m;
  };
  keep("saves", s.saves);
  keep("levels", s.levels);
  return s;
}

}  // namespace game
