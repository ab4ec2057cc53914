/*
 * Stands in for a sound device by doing only the arithmetic of time. load() works out how long a
 * file would play and keeps that length under a new id; play() looks it up and sets the channel's
 * end time on the game clock; isPlaying() and finished() then compare that end time with the
 * clock. A channel that has run out stays marked active until finished() collects it, or until
 * stop() or play() overwrites it. The clock is held by reference and must outlive the backend.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/audio/audio.hpp"

namespace engine {
namespace {

constexpr double kDefaultLengthMs = 1000;

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

enum class WavResult { notWav, ok, broken };

// The play length of a WAV file from its header; other formats are not read.
WavResult wavLength(std::ifstream& in, double& lengthMs) {
  unsigned char head[12];
  // A file too short for this header counts as notWav, so load() still gives it the default length
  // unless its name ends in .wav.
  if (!in.read(reinterpret_cast<char*>(head), 12)) return WavResult::notWav;
  if (std::memcmp(head, "RIFF", 4) != 0) return WavResult::notWav;
  if (std::memcmp(head + 8, "WAVE", 4) != 0) return WavResult::broken;
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  std::uint64_t pos = 12;
  std::uint32_t byteRate = 0;
  bool haveFmt = false;
  while (pos + 8 <= fileSize) {
    in.seekg(static_cast<std::streamoff>(pos));
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return WavResult::broken;
    // The 32-bit size is held in 64 bits, so a huge one cannot wrap pos; it carries pos past
    // fileSize and the loop ends.
    const std::uint64_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return WavResult::broken;
      byteRate = le32(fmt + 8);
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFmt || byteRate == 0) return WavResult::broken;
      // A truncated file plays what it holds.
      const std::uint64_t held = std::min<std::uint64_t>(size, fileSize - (pos + 8));
      // With 44100 bytes held at 88200 bytes per second this gives 500 ms.
      lengthMs = static_cast<double>(held) * 1000.0 / byteRate;
      return WavResult::ok;
    }
    // A 5-byte chunk at 12 moves pos by 8 + 5 + 1 to 26.
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return WavResult::broken;
}

class SilentAudioBackend final : public AudioBackend {
 public:
  explicit SilentAudioBackend(const Clock& clock) : clock(clock) {}

  bool open() override { return true; }
  std::string lastError() const override { return error; }

  std::uint64_t load(const std::string& file, bool, double& lengthMs) override {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "cannot open " + file;
      return 0;
    }
    lengthMs = kDefaultLengthMs;
    const WavResult wav = wavLength(in, lengthMs);
    const bool namedWav = std::filesystem::path(file).extension() == ".wav";
    // A RIFF file is measured whatever its name, and a file of another format passes with the
    // default length unless it is named .wav. The comparison is case-sensitive.
    if (wav == WavResult::broken || (wav == WavResult::notWav && namedWav)) {
      error = "broken WAV header in " + file;
      return 0;
    }
    const std::uint64_t id = nextId++;
    lengths[id] = lengthMs;
    return id;
  }

  bool play(std::uint64_t sound, int m, int loops, double) override {
    auto it = lengths.find(sound);
    if (it == lengths.end() || !inRange(m)) return false;
    Channel& c = channels[static_cast<std::size_t>(m)];
    c = Channel{};
    c.active = true;
    c.endless = loops < 0;
    // A 1000 ms sound with loops 2 started at 500 ends at 3500. For endless sounds isPlaying() and
    // finished() test endless before they look at this value.
    c.end = clock.nowMs() + it->second * (loops < 0 ? 1 : loops + 1);
    return true;
  }

  void stop(int m) override {
    if (inRange(m)) channels[static_cast<std::size_t>(m)] = Channel{};
  }

  void pause(int m) override {
    if (!inRange(m)) return;
    Channel& c = channels[static_cast<std::size_t>(m)];
    if (!c.active || c.paused) return;
    c.paused = true;
    // Keeps the time left so that resume() can shift the end: paused at 1200 with the end at 3500
    // leaves 2300, and resuming at 5000 ends at 7300.
    c.remaining = c.end - clock.nowMs();
  }

  void resume(int m) override {
    if (!inRange(m)) return;
    Channel& c = channels[static_cast<std::size_t>(m)];
    if (!c.active || !c.paused) return;
    c.paused = false;
    c.end = clock.nowMs() + c.remaining;
  }

  void setVolume(int, double) override {}

  bool isPlaying(int m) const override {
    if (!inRange(m)) return false;
    const Channel& c = channels[static_cast<std::size_t>(m)];
    return c.active && (c.paused || c.endless || clock.nowMs() < c.end);
  }

  std::vector<int> finished() override {
    std::vector<int> out;
    const double now = clock.nowMs();
    for (int m = 0; m < Audio::kChannels; ++m) {
      Channel& c = channels[static_cast<std::size_t>(m)];
      if (c.active && !c.paused && !c.endless && now >= c.end) {
        // Clearing the channel here means each play is reported at most once.
        c = Channel{};
        out.push_back(m);
      }
    }
    return out;
  }

 private:
  struct Channel {
    bool active = false, paused = false, endless = false;
    double end = 0, remaining = 0;
  };
  static bool inRange(int m) { return m >= 0 && m < Audio::kChannels; }
  const Clock& clock;
  std::map<std::uint64_t, double> lengths;
  std::uint64_t nextId = 1;
  std::array<Channel, Audio::kChannels> channels{};
  std::string error;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend(const Clock& clock) {
  return std::make_unique<SilentAudioBackend>(clock);
}

}  // namespace engine
