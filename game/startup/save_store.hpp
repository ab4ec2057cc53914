#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/value.hpp"
#include "engine/io/json_file.hpp"

namespace game {

// The save store ("loadsave.data"): every piece of lasting game state is one
// entry of `options`, written whole to "storage.json" in the documents folder.
// One store per Game; every module uses Game::store().
//
// Usage: read with get/getNumber/getBool/getString, change with update, and
// call save() right after the change (several updates may share one save).
class SaveStore {
 public:
  using Options = std::map<std::string, engine::Value>;

  struct Storage {
    Options options;
    // Nothing reads these two; a file's own are kept only when small and shallow.
    engine::Json saves = engine::Json::array();
    engine::Json levels = engine::Json::array();
  };

  // `path` is the save file ("<documents>/storage.json"); `documentsDir` is
  // created when missing before a save. The clock names corrupt files.
  SaveStore(engine::Console& console, const engine::Clock& clock, std::string documentsDir, std::string path);

  // An empty record in memory; writes nothing. A load() that follows and fails
  // (after the first) brings the record from before init() back.
  void init();
  // Reads the file. "data loaded" when it decodes. Otherwise:
  //  - the first load of this store (start-up): a file that exists but can't be
  //    read is moved aside to "storage.json.corrupt-<seconds>", then an empty
  //    record is saved;
  //  - any later load (a module reloading): memory stays as it was, nothing is
  //    written.
  // A later load while the last save failed does not read the file at all: it
  // is older than memory, and the next save writes the complete record.
  void load();
  // Writes the whole record atomically. "data saved" only when it was written,
  // else "data not saved: <why>"; memory is kept either way. True on success.
  bool save();
  // True while changes made in memory are not on disk because a save failed.
  bool unsavedAfterFailure() const { return saveFailed; }
  // The stored value; for a missing key prints "no field <key>" and gives false.
  engine::Value get(const std::string& key) const;
  // Typed reads: a missing key or one of another type prints "no field <key>"
  // and gives the fallback. A whole number stored as a bool is not a number.
  double getNumber(const std::string& key, double fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  // Whether a key is stored (no console line).
  bool has(const std::string& key) const;
  // Sets a value in memory; a nil Value removes the key. Nothing is written.
  void update(const std::string& key, engine::Value value);
  void update(const std::string& key, double v) { update(key, engine::Value{v}); }
  void update(const std::string& key, int v) { update(key, engine::Value{static_cast<double>(v)}); }
  void update(const std::string& key, long v) { update(key, engine::Value{static_cast<double>(v)}); }
  void update(const std::string& key, long long v) { update(key, engine::Value{static_cast<double>(v)}); }
  void update(const std::string& key, bool v) { update(key, engine::Value{v}); }
  void update(const std::string& key, const char* v) { update(key, engine::Value{std::string(v)}); }
  void update(const std::string& key, std::string v) { update(key, engine::Value{std::move(v)}); }
  // init, save, then "data wiped".
  void wipe();

  const Storage& storage() const { return record; }
  const Options& options() const { return record.options; }
  const std::string& path() const { return file; }

  // The JSON form of a record, and back (nullopt when it is not a store).
  // Entries of a type other than number, bool or text are dropped.
  static engine::Json toJson(const Storage& s);
  static std::optional<Storage> fromJson(const engine::Json& j);

  // What writes the file; tests swap it to make saves fail.
  using Writer = std::function<engine::WriteResult(const std::string& path, const engine::Json& value)>;
  void setWriter(Writer w) { writer = std::move(w); }

 private:
  void moveAside(const std::string& why);

  engine::Console& console;
  const engine::Clock& clock;
  std::string docs;
  std::string file;
  Storage record;
  std::optional<Storage> beforeInit;  // what init() replaced, until committed
  bool loadedOnce = false;
  bool saveFailed = false;
  Writer writer = engine::writeJsonFileAtomic;
};

}  // namespace game
