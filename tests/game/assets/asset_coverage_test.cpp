// Every file the game's code names is one the asset generator writes: a
// missing picture, sound or emitter fails here instead of on a player's screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "game/content/gun_table.hpp"
#include "game/sheets/sheet_descriptor.hpp"
#include "game/soldiers/soldier_data.hpp"
#include "game/startup/sound_tables.hpp"
#include "tests/game/assets/source_literals.hpp"
#include "tests/support/asset_manifest.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

const std::string kAssets = DRELVIK_TEST_ASSET_DIR;

// What the asset folder offers: the manifest answers whether a file was generated, and the
// catalogue turns a sheet's module name into its descriptor.
struct Generated {
  testsupport::AssetManifest manifest;
  game::Sheets sheets;
};

// The manifest and the sheet catalogue the game reads from the asset folder.
const Generated& generated() {
  // Loaded on first use and then shared by the tests, so the folder is read once. A failed load is
  // reported here and leaves an empty manifest in place of a missing one, so later lookups fail as
  // ordinary expectations.
  static const Generated g = [] {
    auto m = testsupport::AssetManifest::load(kAssets);
    auto read = game::Sheets::load(kAssets + "/data/sheets.json");
    EXPECT_TRUE(m.has_value()) << "no manifest in " << kAssets;
    EXPECT_TRUE(read.ok()) << (read.errors.empty() ? "" : read.errors.front());
    return Generated{m ? *m : testsupport::AssetManifest{}, std::move(read.sheets)};
  }();
  return g;
}

const std::regex kAssetPath(R"(^(scene|sounds)/[^\s"]+\.(png|jpg|jpeg|mp3|wav|ogg|json)$)");
const std::regex kDataPath(R"(^data/[^\s"]+\.json$)");
// Picks sheet names out of other dotted names by their ending:
// "scene.game.lib.sprites.coins_sprite" matches, while the plain scene name "scene.home" doesn't.
const std::regex kSheetModule(R"(^scene\.[A-Za-z0-9_.]*([Ss]prite(_new)?|_front)(@2x)?$)");

// Paths the code builds from parts: the pattern with "#" for the varying
// part and every value it takes in the game.
struct Family {
  // Needs a "#", and only the first one is replaced by member().
  std::string pattern;
  std::vector<std::string> members;
  bool sheetModule = false;  // a descriptor of the catalogue, not a file
};

// Both ends are included: range(1, 3) gives "1", "2", "3".
std::vector<std::string> range(int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(std::to_string(i));
  return out;
}

// Read from the game's gun table, so a gun added there is checked for its bullet picture without a
// change here.
std::vector<std::string> gunNames() {
  std::vector<std::string> out;
  for (const auto& g : game::kGuns) out.emplace_back(g.name);
  return out;
}

// The macro list is expanded with FIELD, which turns each sound's name into a string, so the
// result follows the game's own list.
std::vector<std::string> levelSoundFields() {
  return {
#define FIELD(name) #name,
      DRELVIK_SFXGAME_SOUNDS(FIELD)
#undef FIELD
  };
}

const std::vector<Family>& families() {
  // The number ranges are kept by hand. When the game gains a sixteenth map background, its range
  // must be raised here: the scan of path pieces won't notice, since "scene/game/img/bg/mapBG/bg_"
  // already belongs to the family.
  static const std::vector<Family> all = {
      {"scene/game/img/bg/mapBG/bg_#.jpg", range(1, 15)},
      {"scene/game/img/sprites/soldier_#_sprite.png", range(1, 10)},
      {"scene/home/img/soldier_#_front.png", range(1, 10)},
      {"scene/game/img/sprites/enemies/robot_#_sprite.png", range(1, 13)},
      {"scene/game/img/soldierRank/rank_#.png", range(1, 10)},
      {"scene/avatars/img/rankingAvatars/avatar_#.jpg", range(1, 16)},
      {"scene/intro/exp_#.png", range(1, 9)},
      {"scene/game/img/pets/pet#.png", range(1, 4)},
      {"scene/game/img/gunBullets/alienPet#_bullet.png", range(1, 4)},
      {"scene/game/img/gunBullets/#_bullet.png", gunNames()},
      {"scene/game/img/stones/ball_#.png", range(1, 14)},
      {"scene/game/img/tresure/box_#.png", range(1, 10)},
      {"scene/rank/img/cut/#.jpg", range(1, 10)},
      {"scene/rank/img/#.jpg", range(1, 12)},
      {"scene/rank/img/ranking/top_#.png", range(1, 3)},
      {"scene/gameMode/img/gameMode#.jpg", range(1, 6)},
      {"scene/game/img/attackBuff/buff_#.png", range(1, 3)},
      {"scene/game/img/endLevelPopUp/star#.png", range(1, 3)},
      {"scene/game/img/bg/alienBase_#.jpg", range(1, 2)},
      {"scene/guns/effects/#.json", {"normal", "rare", "epic"}},
      {"scene/soldiers/effects/#.json", {"normal", "rare", "epic"}},
      {"sounds/sfxGame/#.mp3", levelSoundFields()},
      {"sounds/sfxGame/bg/#.mp3", {game::SfxGame::kAmbience.begin(), game::SfxGame::kAmbience.end()}},
      {"scene.game.lib.sprites.soldier_#_sprite", range(1, 10), true},
      {"scene.game.lib.sprites.enemies.robot_#_sprite", range(1, 13), true},
      {"scene.home.soldier_#_front", range(1, 10), true},
  };
  return all;
}

std::string member(const Family& f, const std::string& value) {
  std::string p = f.pattern;
  // For "scene/rank/img/#.jpg" and "3" this gives "scene/rank/img/3.jpg". A pattern without "#"
  // makes find() return npos, and replace() then throws std::out_of_range.
  return p.replace(p.find('#'), 1, value);
}

// Fonts are named like files but resolve to installed faces by name.
const std::vector<std::string> kNotGenerated = {"scene/game/font/"};

// A descriptor in the catalogue only proves that the sheet is described; its picture has to be in
// the manifest as well.
bool sheetImageGenerated(const game::SheetDescriptor& d) { return generated().manifest.contains(d.imagePath()); }

TEST(AssetCoverage, EveryPathWrittenOutInTheSourcesIsGenerated) {
  const auto& g = generated();
  std::set<std::string> checked;
  // Only literals that match one of the three patterns as a whole are checked here. Pieces of
  // assembled paths fall through and are left to the family test.
  for (const auto& lit : assettest::gameLiterals()) {
    const std::string& s = lit.text;
    if (std::regex_match(s, kAssetPath) || std::regex_match(s, kDataPath)) {
      EXPECT_TRUE(g.manifest.contains(s)) << s << " (" << lit.where << ") is not generated";
      checked.insert(s);
    } else if (std::regex_match(s, kSheetModule)) {
      const game::SheetDescriptor* d = g.sheets.find(s);
      EXPECT_NE(d, nullptr) << "sheet " << s << " (" << lit.where << ") is not in the catalogue";
      if (d) { EXPECT_TRUE(sheetImageGenerated(*d)) << d->imagePath() << " of " << s; }
      checked.insert(s);
    }
  }
  // The scan sees the code's paths at all (a broken scanner passes everything).
  for (const char* known : {"scene/game/img/coin.png", "sounds/sfx/buttonClick2.mp3", "data/sheets.json",
                            "scene.game.lib.sprites.coins_sprite"})
    EXPECT_TRUE(checked.count(known)) << known << " was not found in the sources";

  // Each emitter's particle picture is generated too.
  for (const auto& file : g.manifest.all()) {
    // Keeps the .json files below scene/. The length is tested before compare(), because size() -
    // 5 would wrap round for a shorter name.
    if (file.rfind("scene/", 0) != 0 || file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
    std::ifstream in(kAssets + "/" + file);
    // Parsing with exceptions off gives a discarded value for a missing or broken file. That is
    // not an object, so the assertion below stops the test with the file's name.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << file;
    const std::string texture = j.value("texture", "");
    if (!texture.empty()) { EXPECT_TRUE(g.manifest.contains(texture)) << texture << " of " << file; }
  }
}

TEST(AssetCoverage, EveryMemberOfEachAssembledPathFamilyIsGenerated) {
  const auto& g = generated();
  for (const auto& f : families()) {
    // A family without members would pass the loop below without checking anything.
    ASSERT_FALSE(f.members.empty()) << f.pattern;
    for (const auto& v : f.members) {
      const std::string p = member(f, v);
      if (f.sheetModule) {
        const game::SheetDescriptor* d = g.sheets.find(p);
        EXPECT_NE(d, nullptr) << "sheet " << p << " is not in the catalogue";
        if (d) { EXPECT_TRUE(sheetImageGenerated(*d)) << d->imagePath() << " of " << p; }
      } else {
        EXPECT_TRUE(g.manifest.contains(p)) << p << " is not generated";
      }
    }
  }

  // Every piece of a path the code assembles is part of a member of a family
  // above, so a new assembled path can't slip past this table unchecked.
  auto inFamily = [](const std::string& piece) {
    // A piece may sit anywhere in a member, so "scene/game/img/pets/pet" is accepted because
    // "scene/game/img/pets/pet1.png" contains it. This shows that the piece is known to the table,
    // not that the table holds every value the code may insert.
    for (const auto& f : families())
      for (const auto& v : f.members)
        if (member(f, v).find(piece) != std::string::npos) return true;
    return false;
  };
  for (const auto& lit : assettest::gameLiterals()) {
    const std::string& s = lit.text;
    // A literal that is already a complete asset path is left out, since the test above looks it
    // up directly.
    const bool pathPiece = (s.rfind("scene/", 0) == 0 || s.rfind("sounds/", 0) == 0) &&
                           !std::regex_match(s, kAssetPath);
    // A dotted piece counts when it starts some descriptor name.
    bool sheetPiece = false;
    // Without the joined test, a complete scene or sheet name standing alone would be taken for a
    // piece whenever a descriptor begins with it.
    if (lit.joined && s.rfind("scene.", 0) == 0)
      for (const auto& m : g.sheets.moduleNames()) sheetPiece = sheetPiece || m.rfind(s, 0) == 0;
    if (!pathPiece && !sheetPiece) continue;
    bool exempt = false;
    for (const auto& e : kNotGenerated) exempt = exempt || s.rfind(e, 0) == 0;
    if (!exempt) { EXPECT_TRUE(inFamily(s)) << "\"" << s << "\" (" << lit.where
                                   << ") is part of a path missing from the table of families in this test"; }
  }

  // The tables of guns and soldiers name pictures, frames and sounds.
  const game::SheetDescriptor* guns = g.sheets.find("scene.game.lib.sprites.guns_sprite");
  ASSERT_NE(guns, nullptr);
  for (const auto& gun : game::kGuns) {
    const std::string name(gun.name);
    EXPECT_TRUE(g.manifest.contains(game::bulletImage(gun.name))) << name;
    // The gun table stores a bare frame number. Looking the frame up by the gun's name catches a
    // reordered sheet, whose picture would still exist but whose numbers would point at other
    // guns.
    EXPECT_EQ(guns->getFrameIndex(name), gun.frame) << name << " on the guns sheet";
    EXPECT_TRUE(g.manifest.contains(game::sfxGameFile(gun.shotSound))) << gun.shotSound;
  }
  for (const auto& s : game::kSoldiers) {
    EXPECT_TRUE(g.manifest.contains(std::string(s.abilityPicture))) << s.abilityPicture;
    EXPECT_TRUE(g.manifest.contains(game::sfxGameFile(s.painSound))) << s.painSound;
  }
}

TEST(AssetCoverage, EverySoundOfBothSoundTablesResolves) {
  const auto& g = generated();
  // Collects the menu sounds, the level sounds and the ambience through the macros that list them.
  // The total must equal the two kCount values, so a sound counted by the game but absent from
  // these lists stops the test.
  std::vector<std::string> files;
#define MENU(name, file) files.push_back(game::sfxFile(#name));
  DRELVIK_SFX_SOUNDS(MENU)
#undef MENU
#define LEVEL(name) files.push_back(game::sfxGameFile(#name));
  DRELVIK_SFXGAME_SOUNDS(LEVEL)
  DRELVIK_SFXGAME_AMBIENCE(LEVEL)
#undef LEVEL
  ASSERT_EQ(files.size(), game::Sfx::kCount + game::SfxGame::kCount);
  for (const auto& f : files) {
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(g.manifest.contains(f)) << f;
  }

  // Loaded the way the game loads them, from the generated folder.
  testsupport::TempDir docs("drelvik-assets");
  // The engine runs headless, reads from the generated folder and writes its documents to the
  // temporary one. It is declared after docs and so destroyed first, while that folder object
  // still exists.
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.documentsDir = docs.path();
  cfg.resourceDir = kAssets;
  engine::Engine eng(cfg);
  eng.console().setEcho(false);
  (void)game::Sfx::load(eng.audio());
  (void)game::SfxGame::load(eng.audio());
  // The results of the two load() calls are dropped, so failures are looked for on the console.
  // The match is broad: any line containing "sound" fails the test, even one that reports no
  // error.
  for (const auto& l : eng.console().lines())
    EXPECT_EQ(l.find("sound"), std::string::npos) << l;
}

}  // namespace
