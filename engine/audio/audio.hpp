#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/errors.hpp"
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
  std::string op;     // "load", "play", "stop", "stopAfter", "volume", "reserve", "pause", "resume"
  std::string file;   // the game's path of the sound (load, play)
  int channel = 0;    // the channel played on (0: none was free) or addressed (0: all)
  int loops = 0;
  double volume = 0;  // "volume": the new volume; "stopAfter": the delay in ms
  double time = 0;    // game time of the call
};

// The mixer underneath: SDL_mixer, or a silent one that only keeps time.
// Channels here are mixer channels, 0..31. Everything runs on the game thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool open() = 0;
  // Why open() or load() failed, for the console.
  virtual std::string lastError() const { return {}; }
  // 0 when the file cannot be loaded.
  virtual std::uint64_t load(const std::string& file, bool stream, double& lengthMs) = 0;
  // Replaces whatever the channel plays.
  virtual bool play(std::uint64_t sound, int mixerChannel, int loops, double fadeInMs = 0) = 0;
  virtual void stop(int mixerChannel) = 0;
  virtual void pause(int mixerChannel) = 0;
  virtual void resume(int mixerChannel) = 0;
  virtual void setVolume(int mixerChannel, double v) = 0;
  // A paused channel counts as playing.
  virtual bool isPlaying(int mixerChannel) const = 0;
  // Channels whose sound ended by itself since the last call. A sound that was
  // stopped or replaced is never reported.
  virtual std::vector<int> finished() = 0;
};
// SDL_mixer at 44100 Hz. Only one can be open in a process (SDL_mixer is process-wide).
std::unique_ptr<AudioBackend> makeSdlAudioBackend(Console& console);
// No device: a channel plays for the sound's length (WAV header; other files
// 1000 ms) times (loops + 1) of game time.
std::unique_ptr<AudioBackend> makeSilentAudioBackend(const Clock& clock);

// 32 channels numbered as the game numbers them (1..32); game channel n is
// mixer channel n - 1. Volumes are per channel and outlast the sounds on them.
class Audio {
 public:
  static constexpr int kChannels = 32;
  // A backend that cannot open prints one console line and is replaced by the silent one.
  Audio(std::unique_ptr<AudioBackend> backend, const Clock& clock, Timers& timers, Console& console,
        std::string resourceDir, const ErrorSink* errors = nullptr);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The game names sounds with ".mp3" paths; the file that stands for each is found here.
  // A sound that cannot be found or loaded gives an invalid handle (one console line per path).
  SoundHandle loadSound(const std::string& path);
  SoundHandle loadStream(const std::string& path);
  // The channel it plays on, or 0 when none was free or the sound is invalid.
  // A sound already on the channel is replaced (its onComplete gets completed false).
  int play(const SoundHandle& s, PlayOptions opts = {});
  void stop(int channel = 0);               // 0: every channel
  // Stops the channel after the delay, but only the sound playing on it now:
  // a sound started on it meanwhile plays on. 0: every channel.
  void stopAfter(int channel, double delayMs);
  void pause(int channel = 0);
  void resume(int channel = 0);
  void setVolume(double v, int channel = 0);  // 0: every channel; clamped to 0..1
  double getVolume(int channel) const;        // 1..32; other numbers give 0
  void reserveChannels(int n);                // channels 1..n take no free-channel plays
  int reservedChannels() const { return reserved; }
  bool isChannelPlaying(int channel) const;   // paused counts as playing
  bool isChannelPaused(int channel) const;
  int findFreeChannel() const;
  // False when the device could not be opened and the silent mixer stands in.
  bool isDeviceOpen() const { return opened; }

  // Fires completion callbacks of channels that finished. Called every frame.
  void update();

  // The recent calls, oldest first, for tests: at most the limit (4096 unless
  // set; 0 keeps none), so a long run does not grow with every sound it plays.
  const std::vector<AudioCall>& calls() const { return log; }
  void clearCalls() { log.clear(); }
  void setCallLimit(std::size_t n);

  // Where the game's path of a sound leads: the path itself under the resource
  // directory, else the same stem with ".ogg", then ".wav"; empty when none exists.
  std::string resolve(const std::string& path) const;

 private:
  struct ChannelState;
  SoundHandle load(const std::string& path, bool stream);
  void record(const std::string& op, const std::string& file, int channel, int loops, double volume);
  // Ends the channel's sound now; completed tells whether it had already run out.
  void end(int channel, bool log);
  void fire(std::function<void(int, bool)> fn, int channel, bool completed);
  bool valid(int channel) const { return channel >= 1 && channel <= kChannels; }

  std::unique_ptr<AudioBackend> backend;
  const Clock& clock;
  Timers& timers;
  Console& console;
  const ErrorSink* errors;
  std::string resources;
  std::vector<ChannelState> channels;
  int reserved = 0;
  std::vector<AudioCall> log;
  std::size_t callLimit = 4096;
  bool opened = false;
  std::map<std::string, std::uint64_t> loaded;  // resolved file -> backend sound
  std::set<std::string> reported;               // paths already reported missing
  std::shared_ptr<int> alive = std::make_shared<int>(0);  // delayed stops end with us
};

}  // namespace engine
