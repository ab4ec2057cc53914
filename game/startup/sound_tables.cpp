/*
 * Expands the header's sound lists into the code that loads each table, finds a sound by field
 * name and gives its file path. Since the fields, loaders and lookups all come from the same
 * lists, a new list entry reaches them together; only the kCount values are kept by hand, and the
 * assertions at the end check them.
 */
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {

constexpr const char* kLevelDir = "sounds/sfxGame/";
constexpr const char* kAmbienceDir = "sounds/sfxGame/bg/";

}  // namespace

Sfx Sfx::load(engine::Audio& audio) {
  Sfx s;
#define DRELVIK_LOAD(name, file) s.name = audio.loadSound(file);
  DRELVIK_SFX_SOUNDS(DRELVIK_LOAD)
#undef DRELVIK_LOAD
  return s;
}

// Matching is exact and case-sensitive. The pointer leads into this table, so it is valid only as
// long as the table is.
const engine::SoundHandle* Sfx::byName(std::string_view name) const {
#define DRELVIK_FIND(field, file) \
  if (name == #field) return &field;
  DRELVIK_SFX_SOUNDS(DRELVIK_FIND)
#undef DRELVIK_FIND
  return nullptr;
}

const engine::SoundHandle* Sfx::soldierVoice(int soldier) const {
  // The order is the soldier number: soldier 3 reads index 2, ameliaOkeyDokey.
  const engine::SoundHandle* voices[] = {&lucAffirmative, &madSirYesSir,   &ameliaOkeyDokey, &brannocJrRoger,
                                         &blueCopyThat,   &dexYeah,        &coraAwesome,     &blackTooEasy,
                                         &brannocSrAlright, &quenmoorEasyJob};
  if (soldier < 1 || soldier > 10) return nullptr;
  return voices[soldier - 1];
}

SfxGame SfxGame::load(engine::Audio& audio) {
  SfxGame s;
// The field name becomes the file name, so renaming a field changes the file it loads.
#define DRELVIK_LOAD(name) s.name = audio.loadSound(std::string(kLevelDir) + #name ".mp3");
  DRELVIK_SFXGAME_SOUNDS(DRELVIK_LOAD)
#undef DRELVIK_LOAD
#define DRELVIK_LOAD(name) s.name = audio.loadSound(std::string(kAmbienceDir) + #name ".mp3");
  DRELVIK_SFXGAME_AMBIENCE(DRELVIK_LOAD)
#undef DRELVIK_LOAD
  return s;
}

const engine::SoundHandle* SfxGame::byName(std::string_view name) const {
#define DRELVIK_FIND(field) \
  if (name == #field) return &field;
  DRELVIK_SFXGAME_SOUNDS(DRELVIK_FIND)
  DRELVIK_SFXGAME_AMBIENCE(DRELVIK_FIND)
#undef DRELVIK_FIND
  return nullptr;
}

std::string sfxFile(std::string_view field) {
#define DRELVIK_FILE(name, file) \
  if (field == #name) return file;
  DRELVIK_SFX_SOUNDS(DRELVIK_FILE)
#undef DRELVIK_FILE
  return {};
}

// coinsCollected is in both tables: here it gives "sounds/sfxGame/coinsCollected.mp3", from
// sfxFile() "sounds/sfx/coinsCollected.mp3".
std::string sfxGameFile(std::string_view field) {
#define DRELVIK_FILE(name) \
  if (field == #name) return std::string(kLevelDir) + #name ".mp3";
  DRELVIK_SFXGAME_SOUNDS(DRELVIK_FILE)
#undef DRELVIK_FILE
#define DRELVIK_FILE(name) \
  if (field == #name) return std::string(kAmbienceDir) + #name ".mp3";
  DRELVIK_SFXGAME_AMBIENCE(DRELVIK_FILE)
#undef DRELVIK_FILE
  return {};
}

}  // namespace game

namespace game {
namespace {
// Each list entry turns into +1, so a changed list with an old kCount does not compile.
#define DRELVIK_COUNT2(name, file) +1
#define DRELVIK_COUNT1(name) +1
static_assert(0 DRELVIK_SFX_SOUNDS(DRELVIK_COUNT2) == Sfx::kCount);
static_assert(0 DRELVIK_SFXGAME_SOUNDS(DRELVIK_COUNT1) DRELVIK_SFXGAME_AMBIENCE(DRELVIK_COUNT1) == SfxGame::kCount);
// The sizes match only while the structs hold nothing but their sound handles.
static_assert(sizeof(Sfx) == Sfx::kCount * sizeof(engine::SoundHandle));
static_assert(sizeof(SfxGame) == SfxGame::kCount * sizeof(engine::SoundHandle));
#undef DRELVIK_COUNT1
#undef DRELVIK_COUNT2
}  // namespace
}  // namespace game
