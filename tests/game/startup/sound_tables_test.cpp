/*
 * Checks the menu's and the levels' sound tables: how many files each loads, which path a field
 * gets, and how a sound is found by name or number. A silent backend replaces the sound device,
 * and the tests read the audio object's list of recorded calls, so the resource folder can stay
 * empty. Both tables follow a naming rule, but a few menu fields differ from their file names and
 * the ambience sits in a subfolder, so those are checked one by one.
 */
#include "game/startup/sound_tables.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace {

struct AudioFixture : ::testing::Test {
  testsupport::TempDir res{"drelvik-sounds"};
  engine::ManualClock clock;
  engine::Timers timers{clock};
  engine::Console console;
  engine::Audio audio{engine::makeSilentAudioBackend(clock), clock, timers, console, res.path()};
  AudioFixture() { console.setEcho(false); }

  // A multiset keeps repeats, so a file loaded twice raises the count instead of vanishing.
  std::multiset<std::string> loadedFiles() const {
    std::multiset<std::string> out;
    for (const auto& c : audio.calls())
      if (c.op == "load") out.insert(c.file);
    return out;
  }
};

TEST_F(AudioFixture, MenuTableLoadsIts27SoundsOnce) {
  const game::Sfx sfx = game::Sfx::load(audio);
  const auto files = loadedFiles();
  EXPECT_EQ(files.size(), 27u);
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), 27u);

  // The three fields named otherwise than their files.
  EXPECT_EQ(sfx.buttonClick.path, "sounds/sfx/buttonClick2.mp3");
  EXPECT_EQ(sfx.soldierUnlocked.path, "sounds/sfx/unlockSoldier.mp3");
  EXPECT_EQ(sfx.alienPetUnlocked.path, "sounds/sfx/unlockAlienPet.mp3");
  EXPECT_EQ(sfx.noValutaWarning.path, "sounds/sfx/noValutaWarning.mp3");
  EXPECT_EQ(sfx.quenmoorEasyJob.path, "sounds/voices/quenmoorEasyJob.mp3");
  EXPECT_EQ(sfx.soldierVoice(1), &sfx.lucAffirmative);
  EXPECT_EQ(sfx.soldierVoice(10), &sfx.quenmoorEasyJob);
  // Numbers start at 1 and 10 is the last voice; the next one gives null.
  EXPECT_EQ(sfx.soldierVoice(11), nullptr);
  EXPECT_EQ(sfx.byName("gunsCave"), &sfx.gunsCave);
  // Lookup goes by field name: the file's own name, buttonClick2, finds nothing.
  EXPECT_EQ(sfx.byName("buttonClick2"), nullptr);
}

TEST_F(AudioFixture, LevelTableLoads130SoundsWithTheAmbienceInItsFolder) {
  const game::SfxGame g = game::SfxGame::load(audio);
  const auto files = loadedFiles();
  EXPECT_EQ(files.size(), 130u);
  int ambience = 0;
  for (const auto& f : files) {
    const bool bg = f.rfind("sounds/sfxGame/bg/", 0) == 0;
    // The bool adds 1 for a file in the bg folder and 0 for the rest.
    ambience += bg;
    EXPECT_TRUE(bg || f.rfind("sounds/sfxGame/", 0) == 0) << f;
    EXPECT_EQ(f.substr(f.size() - 4), ".mp3") << f;
  }
  EXPECT_EQ(ambience, 9);
  for (auto name : game::SfxGame::kAmbience) {
    const auto* s = g.byName(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->path, "sounds/sfxGame/bg/" + std::string(name) + ".mp3");
  }
  EXPECT_EQ(g.robot7Scream.path, "sounds/sfxGame/robot7Scream.mp3");
  EXPECT_EQ(g.rebornSoundEffect.path, "sounds/sfxGame/rebornSoundEffect.mp3");
  EXPECT_EQ(game::sfxGameFile("owlOne"), "sounds/sfxGame/bg/owlOne.mp3");
  EXPECT_EQ(game::sfxFile("soldierUnlocked"), "sounds/sfx/unlockSoldier.mp3");
}

}  // namespace
