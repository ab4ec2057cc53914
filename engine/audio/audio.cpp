/*
 * Plays sounds on numbered channels over an audio backend and tells callers when a sound ends.
 * Channels count from 1 here and from 0 in the backend, hence the ch - 1 throughout; 0 from a
 * caller means every channel, or any free one for play(). A handle from loading goes to play(),
 * and its callback fires from update() when the sound runs out, or from a stop or a play() that
 * replaces it. Callbacks may start sounds themselves, so a generation number tells one play on a
 * channel from the next.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

// The playing flag can lag behind the backend: it stays true after a sound has run out, until
// update(), end() or a new play() notices.
struct Audio::ChannelState {
  bool playing = false;
  bool paused = false;
  double volume = 1;
  std::uint64_t generation = 0;  // counts the plays on the channel
  std::string file;
  std::function<void(int, bool)> onComplete;
};

Audio::Audio(std::unique_ptr<AudioBackend> b, const Clock& clock, Timers& timers, Console& console,
             std::string resourceDir, const ErrorSink* errors)
    : backend(std::move(b)),
      clock(clock),
      timers(timers),
      console(console),
      errors(errors),
      resources(std::move(resourceDir)),
      channels(kChannels) {
  opened = backend && backend->open();
  if (!opened) {
    // Read before the backend is replaced below. The silent backend takes over, so the other
    // methods need no test for a missing one.
    std::string why = backend ? backend->lastError() : "no mixer";
    console.print("WARNING: audio device could not be opened (" + why + "); sounds are silent");
    backend = makeSilentAudioBackend(clock);
    backend->open();
  }
  for (int m = 0; m < kChannels; ++m) backend->setVolume(m, 1);
}

Audio::~Audio() {
  // No callbacks now: what they would touch may already be gone.
  for (int ch = 1; ch <= kChannels; ++ch)
    if (channels[ch - 1].playing) backend->stop(ch - 1);
}

void Audio::record(const std::string& op, const std::string& file, int channel, int loops, double volume) {
  // Zero turns the log off. The half dropped below is rounded up for small limits: at a limit of 1
  // one call goes, where plain halving would drop none and let the log outgrow its limit.
  if (callLimit == 0) return;
  // Dropping the older half at once keeps the cost of a call constant on average.
  if (log.size() >= callLimit) log.erase(log.begin(), log.begin() + static_cast<long>((callLimit + 1) / 2));
  log.push_back(AudioCall{op, file, channel, loops, volume, clock.nowMs()});
}

void Audio::setCallLimit(std::size_t n) {
  callLimit = n;
  if (log.size() > n) log.erase(log.begin(), log.end() - static_cast<long>(n));
}

// Takes the function by value, so it stays alive while it runs even if it puts a new callback on
// the same channel.
void Audio::fire(std::function<void(int, bool)> fn, int channel, bool completed) {
  if (!fn) return;
  if (errors)
    errors->guard("audio onComplete", [&] { fn(channel, completed); });
  else
    fn(channel, completed);
}

// Tries the name as given, then with .ogg, then .wav, so "shot.mp3" can find "shot.ogg". Returns
// an empty string when none is a file.
std::string Audio::resolve(const std::string& path) const {
  namespace fs = std::filesystem;
  const fs::path base = resources.empty() ? fs::path(path) : fs::path(resources) / path;
  std::error_code ec;
  auto isFile = [&](const fs::path& p) { return fs::is_regular_file(p, ec); };
  if (isFile(base)) return base.string();
  for (const char* ext : {".ogg", ".wav"}) {
    fs::path alt = base;
    alt.replace_extension(ext);
    if (isFile(alt)) return alt.string();
  }
  return {};
}

SoundHandle Audio::load(const std::string& path, bool stream) {
  record("load", path, 0, 0, 0);
  SoundHandle h;
  h.path = path;
  h.stream = stream;
  const std::string file = resolve(path);
  if (file.empty()) {
    // Warns once per path. The failure itself is not remembered, so a later load looks for the
    // file again.
    if (reported.insert(path).second) console.print("WARNING: sound not found: " + path);
    return h;
  }
  // Keyed by the file found, not the name asked for, so two names that resolve to one file share
  // an id. The first load also settles the stream setting for later ones.
  if (auto it = loaded.find(file); it != loaded.end()) {
    h.id = it->second;
    return h;
  }
  double lengthMs = 0;
  // Music is loaded whole too: the game plays it on channels like any sound.
  const std::uint64_t id = backend->load(file, stream, lengthMs);
  if (id == 0) {
    if (reported.insert(path).second)
      console.print("WARNING: sound could not be loaded: " + path + " (" + backend->lastError() + ")");
    return h;
  }
  loaded[file] = id;
  h.id = id;
  return h;
}

SoundHandle Audio::loadSound(const std::string& path) { return load(path, false); }
SoundHandle Audio::loadStream(const std::string& path) { return load(path, true); }

int Audio::play(const SoundHandle& s, PlayOptions opts) {
  int ch = opts.channel;
  if (!s || ch < 0 || ch > kChannels) {
    record("play", s.path, 0, opts.loops, 0);
    return 0;
  }
  // Reserved channels are not searched; a sound gets on one only by naming it.
  if (ch == 0) ch = findFreeChannel();
  if (ch == 0) {
    record("play", s.path, 0, opts.loops, 0);
    return 0;
  }
  ChannelState& st = channels[ch - 1];
  // The sound being replaced: it completed if it had already run out unnoticed.
  std::function<void(int, bool)> replaced;
  bool replacedCompleted = false;
  if (st.playing) {
    replaced = std::move(st.onComplete);
    // Must be asked before the new sound starts, since afterwards the backend would answer for
    // that one. A paused sound counts as cut short.
    replacedCompleted = !st.paused && !backend->isPlaying(ch - 1);
  }
  const int loops = std::max(-1, opts.loops);
  const bool ok = backend->play(s.id, ch - 1, loops, std::max(0.0, opts.fadeInMs));
  // A failed play leaves the channel marked empty, and the replaced sound's callback still fires.
  st.playing = ok;
  st.paused = false;
  st.onComplete = ok ? std::move(opts.onComplete) : nullptr;
  st.file = ok ? s.path : std::string();
  if (ok) ++st.generation;
  record("play", s.path, ok ? ch : 0, loops, st.volume);
  // Fired last, when the channel already describes the new sound, so the callback may use the
  // channel itself.
  fire(std::move(replaced), ch, replacedCompleted);
  return ok ? ch : 0;
}

void Audio::end(int ch, bool logIt) {
  ChannelState& st = channels[ch - 1];
  // Logged before the playing test, so stopping an idle channel is recorded too.
  if (logIt) record("stop", st.file, ch, 0, 0);
  if (!st.playing) return;
  // Has to come before the backend is stopped, or a sound that had run out could not be told from
  // one cut short.
  const bool completed = !st.paused && !backend->isPlaying(ch - 1);
  backend->stop(ch - 1);
  st.playing = false;
  st.paused = false;
  auto fn = std::move(st.onComplete);
  st.onComplete = nullptr;
  fire(std::move(fn), ch, completed);
}

void Audio::stop(int channel) {
  if (channel == 0) {
    record("stop", "", 0, 0, 0);
    // Only what plays now: a callback may start new sounds while we go.
    std::vector<std::pair<int, std::uint64_t>> now;
    for (int ch = 1; ch <= kChannels; ++ch)
      if (channels[ch - 1].playing) now.emplace_back(ch, channels[ch - 1].generation);
    // If the callback for channel 1 starts a sound on channel 3, that channel's generation goes
    // from, say, 4 to 5, and the new sound is left playing.
    for (auto [ch, gen] : now)
      if (channels[ch - 1].generation == gen) end(ch, false);
    return;
  }
  if (!valid(channel)) return;
  end(channel, true);
}

void Audio::stopAfter(int channel, double delayMs) {
  if (channel != 0 && !valid(channel)) return;
  // The delay is logged in the volume field.
  record("stopAfter", "", channel, 0, delayMs);
  std::vector<std::pair<int, std::uint64_t>> targets;
  for (int ch = 1; ch <= kChannels; ++ch)
    if ((channel == 0 || ch == channel) && channels[ch - 1].playing)
      targets.emplace_back(ch, channels[ch - 1].generation);
  if (targets.empty()) return;
  TimerOptions o;
  o.owner = std::weak_ptr<const void>(alive);
  timers.performWithDelay(
      std::max(0.0, delayMs),
      [this, targets](const TimerEvent&) {
        for (auto [ch, gen] : targets) {
          const ChannelState& st = channels[ch - 1];
          // Both tests are needed: a stop leaves the generation unchanged, and a new play changes
          // it while playing is true again.
          if (st.playing && st.generation == gen) end(ch, true);
        }
      },
      o);
}

void Audio::pause(int channel) {
  if (channel != 0 && !valid(channel)) return;
  record("pause", "", channel, 0, 0);
  for (int ch = 1; ch <= kChannels; ++ch) {
    if (channel != 0 && ch != channel) continue;
    ChannelState& st = channels[ch - 1];
    // A sound that has run out but is not yet noticed is skipped; marked as paused, it would look
    // as if it were still playing.
    if (!st.playing || st.paused || !backend->isPlaying(ch - 1)) continue;
    backend->pause(ch - 1);
    st.paused = true;
  }
}

void Audio::resume(int channel) {
  if (channel != 0 && !valid(channel)) return;
  record("resume", "", channel, 0, 0);
  for (int ch = 1; ch <= kChannels; ++ch) {
    if (channel != 0 && ch != channel) continue;
    ChannelState& st = channels[ch - 1];
    if (!st.playing || !st.paused) continue;
    backend->resume(ch - 1);
    st.paused = false;
  }
}

void Audio::setVolume(double v, int channel) {
  if (channel != 0 && !valid(channel)) return;
  // NaN is caught separately because clamp would pass it through.
  v = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
  record("volume", "", channel, 0, v);
  for (int ch = 1; ch <= kChannels; ++ch) {
    if (channel != 0 && ch != channel) continue;
    // Belongs to the channel, not the sound: later plays keep it.
    channels[ch - 1].volume = v;
    backend->setVolume(ch - 1, v);
  }
}

double Audio::getVolume(int channel) const { return valid(channel) ? channels[channel - 1].volume : 0.0; }

void Audio::reserveChannels(int n) {
  reserved = std::clamp(n, 0, kChannels);
  record("reserve", "", reserved, 0, 0);
}

bool Audio::isChannelPlaying(int channel) const {
  if (!valid(channel)) return false;
  const ChannelState& st = channels[channel - 1];
  // A paused channel counts as playing, so findFreeChannel() does not give it away.
  return st.playing && (st.paused || backend->isPlaying(channel - 1));
}

bool Audio::isChannelPaused(int channel) const {
  return valid(channel) && channels[channel - 1].playing && channels[channel - 1].paused;
}

int Audio::findFreeChannel() const {
  // With 2 reserved the search starts at channel 3; with all reserved it finds nothing and returns
  // 0.
  for (int ch = reserved + 1; ch <= kChannels; ++ch)
    if (!isChannelPlaying(ch)) return ch;
  return 0;
}

void Audio::update() {
  // Callbacks may start sounds on channels further down the list: those must
  // not be taken for the finished ones.
  std::vector<std::pair<int, std::uint64_t>> done;
  for (int m : backend->finished()) {
    const int ch = m + 1;
    if (valid(ch) && channels[ch - 1].playing) done.emplace_back(ch, channels[ch - 1].generation);
  }
  for (auto [ch, gen] : done) {
    ChannelState& st = channels[ch - 1];
    // An earlier callback in this loop may have stopped or replaced this sound, which has then had
    // its own callback.
    if (!st.playing || st.generation != gen) continue;
    st.playing = false;
    st.paused = false;
    auto fn = std::move(st.onComplete);
    st.onComplete = nullptr;
    fire(std::move(fn), ch, true);
  }
}

}  // namespace engine
