#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/timers.hpp"

namespace engine {

// A loaded sound (whole in memory) or stream (music). Opaque to the game.
struct SoundHandle {
  std::uint64_t id = 0;
  std::string path;   // the game's name for it ("sounds/sfx/click.mp3")
  bool stream = false;
  explicit operator bool() const { return id != 0; }
};

struct PlayOptions {
  int channel = 0;    // 1..32; 0 takes the first free unreserved channel
  int loops = 0;      // extra repeats; -1 endless
  double fadeInMs = 0;
  std::function<void(int channel, bool completed)> onComplete;  // completed false when stopped
};

// What the audio service records of each call, for tests.
struct AudioCall {
  std::string op;     // "load", "play", "stop", "volume", "reserve", "pause", "resume"
  std::string file;
  int channel = 0;
  int loops = 0;
  double volume = 0;
  double time = 0;
};

// The mixer underneath: SDL_mixer, or a silent one that only keeps time.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool open() = 0;
  virtual std::uint64_t load(const std::string& file, bool stream, double& lengthMs) = 0;
  virtual bool play(std::uint64_t sound, int mixerChannel, int loops) = 0;
  virtual void stop(int mixerChannel) = 0;
  virtual void setVolume(int mixerChannel, double v) = 0;
  virtual bool isPlaying(int mixerChannel) const = 0;
  // Channels whose sound finished since the last call (mixer numbering).
  virtual std::vector<int> finished() = 0;
};
std::unique_ptr<AudioBackend> makeSdlAudioBackend(Console& console);
std::unique_ptr<AudioBackend> makeSilentAudioBackend(const Clock& clock);

// 32 channels numbered as the game numbers them (1..32).
class Audio {
 public:
  static constexpr int kChannels = 32;
  Audio(std::unique_ptr<AudioBackend> backend, const Clock& clock, Timers& timers, Console& console,
        std::string resourceDir);
  ~Audio();

  // The game names sounds with ".mp3" paths; the file that stands for each is found here.
  SoundHandle loadSound(const std::string& path);
  SoundHandle loadStream(const std::string& path);
  // The channel it plays on, or 0 when none was free or the sound is invalid.
  int play(const SoundHandle& s, PlayOptions opts = {});
  void stop(int channel = 0);               // 0: every channel
  // Stops the channel after the delay, but only the sound playing on it now.
  void stopAfter(int channel, double delayMs);
  void pause(int channel = 0);
  void resume(int channel = 0);
  void setVolume(double v, int channel = 0);  // 0: every channel
  double getVolume(int channel) const;
  void reserveChannels(int n);                // channels 1..n take no free-channel plays
  int reservedChannels() const { return reserved; }
  bool isChannelPlaying(int channel) const;
  int findFreeChannel() const;

  // Fires completion callbacks of channels that finished. Called every frame.
  void update();

  const std::vector<AudioCall>& calls() const { return log; }
  void clearCalls() { log.clear(); }

 private:
  struct ChannelState;
  std::string resolve(const std::string& path) const;
  std::unique_ptr<AudioBackend> backend;
  const Clock& clock;
  Timers& timers;
  Console& console;
  std::string resources;
  std::vector<ChannelState> channels;
  int reserved = 0;
  std::vector<AudioCall> log;
  bool opened = false;
};

}  // namespace engine
