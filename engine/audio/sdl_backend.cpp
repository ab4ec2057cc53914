#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/audio.hpp"

namespace engine {
namespace {

// SDL_mixer reports finished channels through a bare function pointer, from its
// audio thread (or from inside Mix_HaltChannel). The callback can reach the
// open backend's queue only through this pointer; the mixer itself is
// process-wide, so there is never more than one.
struct FinishedQueue {
  // Each play on a channel gets a new token; a report carrying an old token
  // belongs to a sound that was stopped or replaced since.
  std::array<std::uint64_t, Audio::kChannels> token{};
  std::vector<std::pair<int, std::uint64_t>> reports;
};
std::mutex queueMutex;
FinishedQueue* openQueue = nullptr;  // guarded by queueMutex

void SDLCALL channelFinished(int channel) {
  std::lock_guard<std::mutex> lock(queueMutex);
  if (!openQueue || channel < 0 || channel >= Audio::kChannels) return;
  openQueue->reports.emplace_back(channel, openQueue->token[static_cast<std::size_t>(channel)]);
}

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

class SdlAudioBackend final : public AudioBackend {
 public:
  explicit SdlAudioBackend(Console& console) : console(console) {}

  ~SdlAudioBackend() override {
    if (!isOpen) return;
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      openQueue = nullptr;
    }
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open() override {
    if (isOpen) return true;
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      if (openQueue) {
        error = "another mixer is open";
        return false;
      }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Without this SDL_mixer decodes only WAVE, AIFF and VOC.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int got = Mix_Init(wanted);
    if ((got & wanted) != wanted) console.print(std::string("WARNING: audio decoders missing: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(Audio::kChannels);
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      openQueue = &queue;
    }
    Mix_ChannelFinished(channelFinished);
    isOpen = true;
    return true;
  }

  std::string lastError() const override { return error; }

  std::uint64_t load(const std::string& file, bool, double& lengthMs) override {
    if (!isOpen) return 0;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      error = Mix_GetError();
      return 0;
    }
    int freq = 0, chans = 0;
    Uint16 format = 0;
    lengthMs = 0;
    if (Mix_QuerySpec(&freq, &format, &chans) && freq > 0 && chans > 0) {
      const double frameBytes = (SDL_AUDIO_BITSIZE(format) / 8.0) * chans;
      lengthMs = chunk->alen / frameBytes * 1000.0 / freq;
    }
    const std::uint64_t id = nextId++;
    chunks[id] = std::move(chunk);
    return id;
  }

  bool play(std::uint64_t sound, int m, int loops, double fadeInMs) override {
    auto it = chunks.find(sound);
    if (!isOpen || it == chunks.end() || !inRange(m)) return false;
    // Halt first so that the report of the old sound carries the old token.
    Mix_HaltChannel(m);
    nextToken(m);
    const int result = fadeInMs > 0 ? Mix_FadeInChannel(m, it->second.get(), loops, static_cast<int>(fadeInMs))
                                    : Mix_PlayChannel(m, it->second.get(), loops);
    if (result < 0) error = Mix_GetError();
    return result >= 0;
  }

  void stop(int m) override {
    if (!isOpen || !inRange(m)) return;
    Mix_HaltChannel(m);
    nextToken(m);
  }

  void pause(int m) override {
    if (isOpen && inRange(m)) Mix_Pause(m);
  }
  void resume(int m) override {
    if (isOpen && inRange(m)) Mix_Resume(m);
  }

  void setVolume(int m, double v) override {
    if (isOpen && inRange(m)) Mix_Volume(m, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }

  bool isPlaying(int m) const override { return isOpen && inRange(m) && Mix_Playing(m) != 0; }

  std::vector<int> finished() override {
    std::vector<int> out;
    std::lock_guard<std::mutex> lock(queueMutex);
    for (auto [m, token] : queue.reports) {
      auto& current = queue.token[static_cast<std::size_t>(m)];
      if (token != current) continue;
      ++current;  // one report per play
      out.push_back(m);
    }
    queue.reports.clear();
    return out;
  }

 private:
  static bool inRange(int m) { return m >= 0 && m < Audio::kChannels; }
  void nextToken(int m) {
    std::lock_guard<std::mutex> lock(queueMutex);
    ++queue.token[static_cast<std::size_t>(m)];
  }

  Console& console;
  bool isOpen = false;
  std::string error;
  FinishedQueue queue;
  std::map<std::uint64_t, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;
  std::uint64_t nextId = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend(Console& console) {
  return std::make_unique<SdlAudioBackend>(console);
}

}  // namespace engine
