// The generated asset folder of this build: every sheet image at its content
// size, every listed file present.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/sheets/sheet_catalogue.hpp"
#include "tests/support/asset_manifest.hpp"

namespace {

// Set by the build. Paths are joined to it with a "/" below.
const std::string kAssets = DRELVIK_TEST_ASSET_DIR;

// Pixel size from a PNG's IHDR or a JPEG's first frame header.
bool imageSize(const std::string& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  // Only the first 65536 bytes are read, which is enough as long as the size stands that early. A
  // JPEG with its frame header further in gives false.
  std::vector<unsigned char> b(1 << 16);
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  // Cuts the buffer to what was really read. A file that cannot be opened leaves it empty, and
  // both branches below then fall through to false.
  b.resize(static_cast<std::size_t>(in.gcount()));
  if (b.size() > 24 && b[0] == 0x89 && b[1] == 'P') {
    // PNG stores its numbers with the high byte first. The 8-byte signature and the chunk's length
    // and type put the width at 16 and the height at 20; bytes 0, 0, 2, 88 read as 600.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
  }
  // Walks the JPEG segments, starting after the 2-byte start marker. The bound keeps all the bytes
  // read in one pass, up to i + 8, inside the buffer.
  for (std::size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xFF) return false;
    const int marker = b[i + 1];
    const std::size_t len = (b[i + 2] << 8) | b[i + 3];
    // Baseline and progressive frame headers. Both give the height before the width.
    if (marker == 0xC0 || marker == 0xC2) {
      h = (b[i + 5] << 8) | b[i + 6];
      w = (b[i + 7] << 8) | b[i + 8];
      return true;
    }
    // The stored length counts its own two bytes but not the marker, hence the extra 2. A segment
    // at 2 with length 16 leads to 20.
    i += 2 + len;
  }
  return false;
}

TEST(GeneratedAssets, SheetImagesHaveTheirContentSize) {
  auto read = game::readCatalogueFile(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/sheets.json");
  ASSERT_TRUE(read.ok());
  for (const auto& s : read.sheets) {
    std::vector<game::SheetRecord> both{s};
    // A sheet without a twin is checked alone. The twin's record is derived in the same units as
    // its own, larger image.
    if (s.twin) both.push_back(game::deriveTwin(s));
    for (const auto& r : both) {
      int w = 0, h = 0;
      ASSERT_TRUE(imageSize(kAssets + "/" + r.image, w, h)) << r.image;
      EXPECT_EQ(w, r.contentWidth) << r.image;
      EXPECT_EQ(h, r.contentHeight) << r.image;
    }
  }
}

TEST(GeneratedAssets, ManifestListsEverythingTheAssetListNames) {
  auto manifest = testsupport::AssetManifest::load(kAssets);
  ASSERT_TRUE(manifest.has_value());
  std::ifstream in(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/assets.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t names = 0;
  // A plain text search, not a JSON parse, so it relies on exactly one space after the colon. The
  // search text is 9 characters long, which is where start comes from.
  for (std::size_t p = text.find("\"path\": \""); p != std::string::npos; p = text.find("\"path\": \"", p + 1)) {
    const std::size_t start = p + 9, end = text.find('"', start);
    const std::string path = text.substr(start, end - start);
    EXPECT_TRUE(manifest->contains(path)) << path;
    // A path that the manifest does not list literally is looked up with its extension replaced by
    // .wav.
    std::ifstream file(kAssets + "/" + (manifest->all().count(path) ? path : path.substr(0, path.rfind('.')) + ".wav"));
    EXPECT_TRUE(file.good()) << path;
    ++names;
  }
  // Keeps the loop from passing without work if the spacing in the list changes and nothing
  // matches.
  EXPECT_GT(names, 400u);
  // The sound names of the game map onto the generated WAV files.
  EXPECT_TRUE(manifest->contains("sounds/sfx/buttonClick2.mp3"));
  EXPECT_TRUE(manifest->contains("sounds/sfxGame/bg/owlOne.mp3"));
  EXPECT_TRUE(manifest->contains("data/sheets.json"));
  EXPECT_FALSE(manifest->contains("sounds/sfx/buttonClick.mp3"));
  EXPECT_FALSE(manifest->contains("scene/game/img/nothing.png"));
}

TEST(GeneratedAssets, SoundsArePcmWavAt44100HzMono) {
  for (const char* f : {"sounds/sfx/buttonClick2.wav", "sounds/bg/homeScreenBG.wav", "sounds/sfxGame/robotSteps.wav"}) {
    std::ifstream in(kAssets + "/" + f, std::ios::binary);
    std::vector<unsigned char> h(44);
    in.read(reinterpret_cast<char*>(h.data()), 44);
    // A file shorter than 44 bytes sets the fail state, so the header fields below are read only
    // from a full header.
    ASSERT_TRUE(in.good()) << f;
    EXPECT_EQ(std::string(h.begin(), h.begin() + 4), "RIFF");
    EXPECT_EQ(h[20] | (h[21] << 8), 1) << f;   // PCM
    EXPECT_EQ(h[22] | (h[23] << 8), 1) << f;   // mono
    // WAV fields have the low byte first: 68 + 172 * 256 = 44100.
    EXPECT_EQ(h[24] | (h[25] << 8) | (h[26] << 16), 44100) << f;
    EXPECT_EQ(h[34] | (h[35] << 8), 16) << f;
  }
}

}  // namespace
