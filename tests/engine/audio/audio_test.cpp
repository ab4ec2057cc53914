/*
 * Tests the audio service on a silent mixer with a manual clock, and at the end on SDL's mixer.
 * Rig writes short WAV files into a temporary directory, and its advance() moves time, runs the
 * timers and then updates the audio, which is when finished sounds are reported. Tests follow a
 * sound through the onComplete callback, the channel state and the log of calls. Exact times
 * matter, so many cases stop one millisecond short of an event and then step onto it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of the given length at 8000 Hz (16 bytes a millisecond).
void writeWav(const fs::path& path, int ms) {
  fs::create_directories(path.parent_path());
  // 8000 samples of 2 bytes make 16000 bytes a second, so a 250 ms sound has 4000 data bytes.
  const std::uint32_t rate = 8000, byteRate = rate * 2, dataSize = static_cast<std::uint32_t>(ms) * 16;
  std::ofstream out(path, std::ios::binary);
  // WAV numbers are little-endian. Writing byte by byte, lowest first, gives that order on any
  // host: 8000 (0x1F40) becomes 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  out << "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 36 bytes of remaining header plus the data,
  // so 4036 for 250 ms.
  u32(36 + dataSize);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(byteRate);
  // Bytes per sample frame, one channel of 16 bits; the bits per sample follow.
  u16(2);
  u16(16);
  out << "data";
  u32(dataSize);
  // Zero samples are silence. The tests depend on the length of the sound, not on what is heard.
  for (std::uint32_t i = 0; i < dataSize; ++i) out.put(0);
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp() replaces the X's in place, so it needs a writable string, and the finished name is
    // read back from tmpl.
    std::string tmpl = (fs::temp_directory_path() / "drelvik_audio_XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::temp_directory_path();
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The silent mixer on a manual clock, with a few generated sounds.
struct Rig {
  // The order of members matters: audio is built last from the ones above it, and is therefore
  // destroyed first, while the clock, timers and console still exist.
  TempDir dir;
  ManualClock clock;
  Timers timers{clock};
  Console console;
  Audio audio;
  Rig() : audio(makeSilentAudioBackend(clock), clock, timers, console, dir.path.string()) {
    console.setEcho(false);
    writeWav(dir.path / "sounds/sfx/click.wav", 250);
    writeWav(dir.path / "sounds/bg/music.wav", 1000);
  }
  // One frame, as the engine runs it: timers first, audio last.
  void advance(double ms) {
    clock.advance(ms);
    timers.update();
    audio.update();
  }
  SoundHandle click() { return audio.loadSound("sounds/sfx/click.mp3"); }
};

// One onComplete call: completed is true when the sound ran out by itself and false when it was
// stopped or replaced, and at is the clock time of the call.
struct Completion {
  int channel;
  bool completed;
  double at;
};

}  // namespace

// A delayed stop belongs to the sound playing when it was requested, not to the channel number.
// The stop is due at 500 ms, the click takes over the channel at 200 ms, and the clock then
// reaches 600 ms with the click still playing.
TEST(Audio, DelayedStopSparesASoundStartedOnTheChannelAfterwards) {
  Rig r;
  auto music = r.audio.loadStream("sounds/bg/music.mp3");
  std::vector<Completion> first, second;
  PlayOptions a;
  a.channel = 4;
  a.loops = -1;
  a.onComplete = [&](int ch, bool done) { first.push_back({ch, done, r.clock.nowMs()}); };
  ASSERT_EQ(r.audio.play(music, a), 4);
  r.audio.stopAfter(4, 500);

  r.advance(200);
  // The copy keeps channel 4 and the endless loop, so the click cannot end by itself and hide a
  // wrong stop.
  PlayOptions b = a;
  b.onComplete = [&](int ch, bool done) { second.push_back({ch, done, r.clock.nowMs()}); };
  ASSERT_EQ(r.audio.play(r.click(), b), 4);
  ASSERT_EQ(first.size(), 1u);  // replaced, not completed
  EXPECT_FALSE(first[0].completed);

  r.advance(400);  // past the delay
  EXPECT_TRUE(r.audio.isChannelPlaying(4));
  EXPECT_TRUE(second.empty());
  r.advance(10000);
  EXPECT_TRUE(r.audio.isChannelPlaying(4));
}

TEST(Audio, DelayedStopEndsTheSoundAtTheDelayAsStopped) {
  // Target 0 means all channels, so both ways of naming the sound must give the same result.
  for (int target : {7, 0}) {
    Rig r;
    std::vector<Completion> done;
    PlayOptions o;
    o.channel = 7;
    o.loops = -1;
    o.onComplete = [&](int ch, bool completed) { done.push_back({ch, completed, r.clock.nowMs()}); };
    r.audio.play(r.click(), o);
    r.audio.stopAfter(target, 500);
    // One millisecond short of the delay the sound must still play; the next step lands exactly on
    // 500.
    r.advance(499);
    EXPECT_TRUE(r.audio.isChannelPlaying(7)) << target;
    r.advance(1);
    EXPECT_FALSE(r.audio.isChannelPlaying(7)) << target;
    ASSERT_EQ(done.size(), 1u) << target;
    EXPECT_EQ(done[0].channel, 7);
    EXPECT_FALSE(done[0].completed);
    EXPECT_EQ(done[0].at, 500);
  }
}

TEST(Audio, DelayedStopOfAnIdleChannelLeavesALaterSoundAlone) {
  Rig r;
  // Nothing plays on channel 5 yet, so this stop has no sound to end. The one started at 100 ms
  // must live through the 300 ms mark.
  r.audio.stopAfter(5, 300);
  PlayOptions o;
  o.channel = 5;
  o.loops = -1;
  r.advance(100);
  r.audio.play(r.click(), o);
  r.advance(1000);
  EXPECT_TRUE(r.audio.isChannelPlaying(5));
}

TEST(Audio, FreePlaysSkipReservedChannelsAndFailWhenTheRestAreBusy) {
  Rig r;
  r.audio.reserveChannels(3);
  auto s = r.click();
  PlayOptions endless;
  endless.loops = -1;
  // With 1 to 3 reserved, 29 plays fill channels 4 to 32 in rising order, leaving none free.
  for (int expected = 4; expected <= 32; ++expected) ASSERT_EQ(r.audio.play(s, endless), expected);
  EXPECT_EQ(r.audio.findFreeChannel(), 0);
  // A play that finds no channel returns 0 and is still logged, with channel 0.
  EXPECT_EQ(r.audio.play(s), 0);
  EXPECT_EQ(r.audio.calls().back().op, "play");
  EXPECT_EQ(r.audio.calls().back().channel, 0);
  // The reserved channels still take plays that name them.
  PlayOptions on2;
  on2.channel = 2;
  EXPECT_EQ(r.audio.play(s, on2), 2);
  // A channel that ran out is free again.
  r.audio.stop(9);
  // Channel 9 is the only free one outside the reserved three, so the play must land there.
  EXPECT_EQ(r.audio.play(s), 9);
}

TEST(Audio, PausedChannelIsBusyAndItsTimeStandsStill) {
  Rig r;
  std::vector<Completion> done;
  PlayOptions o;
  o.onComplete = [&](int ch, bool completed) { done.push_back({ch, completed, r.clock.nowMs()}); };
  // The click lasts 250 ms. It plays for 100, stands paused for 1000 and needs 150 more, so it
  // ends at 1250 on the clock.
  ASSERT_EQ(r.audio.play(r.click(), o), 1);
  r.advance(100);
  r.audio.pause(1);
  EXPECT_TRUE(r.audio.isChannelPaused(1));
  EXPECT_EQ(r.audio.findFreeChannel(), 2);
  r.advance(1000);
  EXPECT_TRUE(done.empty());
  r.audio.resume(1);
  r.advance(149);
  EXPECT_TRUE(done.empty());
  r.advance(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].completed);
  EXPECT_EQ(done[0].at, 1250);
}

TEST(Audio, VolumesArePerChannelClampedAndRecorded) {
  Rig r;
  r.audio.setVolume(0, 0);  // every channel
  for (int ch = 1; ch <= 3; ++ch) r.audio.setVolume(1, ch);
  r.audio.setVolume(0.1, 32);
  EXPECT_EQ(r.audio.getVolume(1), 1);
  EXPECT_EQ(r.audio.getVolume(3), 1);
  EXPECT_EQ(r.audio.getVolume(4), 0);
  EXPECT_DOUBLE_EQ(r.audio.getVolume(32), 0.1);
  // Channel 33 lies past the last one and reads as 0.
  EXPECT_EQ(r.audio.getVolume(33), 0);

  // Pairs of the volume given and the volume kept. The log must hold the kept value as well, not
  // the one asked for.
  const std::vector<std::pair<double, double>> clamp = {{1.5, 1}, {-2, 0}, {0.25, 0.25}};
  for (auto [given, kept] : clamp) {
    r.audio.setVolume(given, 20);
    EXPECT_EQ(r.audio.getVolume(20), kept) << given;
    EXPECT_EQ(r.audio.calls().back().op, "volume");
    EXPECT_EQ(r.audio.calls().back().channel, 20);
    EXPECT_EQ(r.audio.calls().back().volume, kept);
  }
  // A sound keeps the channel's volume, and the play records it.
  PlayOptions o;
  o.channel = 32;
  r.audio.play(r.click(), o);
  EXPECT_DOUBLE_EQ(r.audio.calls().back().volume, 0.1);
}

TEST(Audio, CompletionComesAfterTheWavLengthTimesTheLoops) {
  struct Case {
    int loops;
    double endsAt;
  };
  // loops counts the repeats after the first pass: 0 gives 250 ms, and 2 gives three passes, 750
  // ms.
  for (Case c : {Case{0, 250}, Case{2, 750}}) {
    Rig r;
    std::vector<Completion> done;
    PlayOptions o;
    o.loops = c.loops;
    o.onComplete = [&](int ch, bool completed) { done.push_back({ch, completed, r.clock.nowMs()}); };
    const int ch = r.audio.play(r.click(), o);
    r.advance(c.endsAt - 1);
    EXPECT_TRUE(done.empty()) << c.loops;
    EXPECT_TRUE(r.audio.isChannelPlaying(ch));
    r.advance(1);
    ASSERT_EQ(done.size(), 1u) << c.loops;
    EXPECT_EQ(done[0].channel, ch);
    EXPECT_TRUE(done[0].completed);
    EXPECT_FALSE(r.audio.isChannelPlaying(ch));
    // Much later there is still one report, so a finished sound is not announced again.
    r.advance(5000);
    EXPECT_EQ(done.size(), 1u);
  }
}

TEST(Audio, EndlessLoopPlaysUntilStopped) {
  Rig r;
  std::vector<Completion> done;
  PlayOptions o;
  o.channel = 20;
  o.loops = -1;
  o.onComplete = [&](int ch, bool completed) { done.push_back({ch, completed, r.clock.nowMs()}); };
  r.audio.play(r.click(), o);
  r.advance(60000);
  EXPECT_TRUE(done.empty());
  r.audio.stop(20);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].completed);
  // Stopping a channel that is already idle must not call back a second time.
  r.audio.stop(20);
  r.advance(1000);
  EXPECT_EQ(done.size(), 1u);
}

TEST(Audio, CallbackMayStartTheNextSoundOnAnyChannel) {
  Rig r;
  auto s = r.click();
  std::vector<Completion> done;
  PlayOptions second;
  second.channel = 6;
  second.onComplete = [&](int ch, bool completed) { done.push_back({ch, completed, r.clock.nowMs()}); };
  PlayOptions first;
  first.channel = 5;
  // Ends in the same frame as the sound on 6, and starts a new one there.
  first.onComplete = [&](int ch, bool completed) {
    done.push_back({ch, completed, r.clock.nowMs()});
    PlayOptions next;
    next.channel = 6;
    next.loops = -1;
    r.audio.play(s, next);
  };
  r.audio.play(s, first);
  r.audio.play(s, second);
  // Both clicks ran out at 250 ms and are found finished in this one update. The callback for 5
  // replaces the sound on 6 before that one has been reported, yet it must still count as
  // completed.
  r.advance(300);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].channel, 5);
  EXPECT_EQ(done[1].channel, 6);
  EXPECT_TRUE(done[1].completed);  // it had run out before it was replaced
  // The endless sound started inside the callback must survive the rest of the same update.
  EXPECT_TRUE(r.audio.isChannelPlaying(6));
}

TEST(Audio, FindsTheGeneratedFileThatStandsForTheGamesName) {
  Rig r;
  // "both" exists as .wav and .ogg to show which is preferred. The expected order is the exact
  // name, then .ogg, then .wav.
  writeWav(r.dir.path / "sounds/sfx/both.wav", 100);
  writeWav(r.dir.path / "sounds/sfx/both.ogg", 100);
  writeWav(r.dir.path / "sounds/sfx/exact.mp3", 100);
  const auto base = r.dir.path.string();
  EXPECT_EQ(r.audio.resolve("sounds/sfx/exact.mp3"), base + "/sounds/sfx/exact.mp3");
  EXPECT_EQ(r.audio.resolve("sounds/sfx/both.mp3"), base + "/sounds/sfx/both.ogg");
  EXPECT_EQ(r.audio.resolve("sounds/sfx/click.mp3"), base + "/sounds/sfx/click.wav");
  EXPECT_EQ(r.audio.resolve("sounds/sfx/none.mp3"), "");
}

TEST(Audio, MissingOrBrokenSoundGivesOneConsoleLineAndPlaysNothing) {
  Rig r;
  {
    std::ofstream bad(r.dir.path / "sounds/sfx/bad.wav", std::ios::binary);
    // The leading tags look right but no usable chunks follow, so this file is found and then
    // fails to load, unlike the first path, which has no file at all.
    bad << "RIFF0000WAVEjunk";
  }
  for (const char* path : {"sounds/sfx/none.mp3", "sounds/sfx/bad.mp3"}) {
    r.console.clear();
    SoundHandle h;
    // Three loads of the same path may print one line in total, so a failure has to be remembered.
    for (int i = 0; i < 3; ++i) h = r.audio.loadSound(path);
    EXPECT_FALSE(h) << path;
    // A failed handle tests false but still carries the path that was asked for.
    EXPECT_EQ(h.path, path);
    ASSERT_EQ(r.console.lines().size(), 1u) << path;
    EXPECT_NE(r.console.lines()[0].find(path), std::string::npos);
    EXPECT_EQ(r.audio.play(h), 0);
    PlayOptions o;
    o.channel = 4;
    EXPECT_EQ(r.audio.play(h, o), 0);
    EXPECT_FALSE(r.audio.isChannelPlaying(4));
  }
}

TEST(Audio, RecordsEveryCallWithItsGameTime) {
  Rig r;
  auto s = r.click();
  r.advance(40);
  PlayOptions o;
  o.channel = 15;
  o.loops = -1;
  r.audio.play(s, o);
  r.audio.stopAfter(15, 500);
  r.advance(500);
  std::vector<std::string> ops;
  for (auto& c : r.audio.calls()) ops.push_back(c.op);
  // The final "stop" was not called by the test; it is the delayed stop taking effect, at 40 + 500
  // = 540 ms.
  EXPECT_EQ(ops, (std::vector<std::string>{"load", "play", "stopAfter", "stop"}));
  const AudioCall& play = r.audio.calls()[1];
  EXPECT_EQ(play.file, "sounds/sfx/click.mp3");
  EXPECT_EQ(play.channel, 15);
  EXPECT_EQ(play.loops, -1);
  EXPECT_EQ(play.time, 40);
  // A stopAfter entry carries its delay in the volume field.
  EXPECT_EQ(r.audio.calls()[2].volume, 500);
  EXPECT_EQ(r.audio.calls()[3].time, 540);
}

// The log is for tests: a long session keeps only the recent calls, and an
// engine that asks for none keeps none.
TEST(Audio, TheCallLogKeepsOnlyRecentCallsOrNone) {
  Rig r;
  r.audio.setCallLimit(10);
  // The volumes run from 0.01 to 0.25, so each entry shows which call it came from.
  for (int i = 1; i <= 25; ++i) r.audio.setVolume(i / 100.0, 1);
  const auto& calls = r.audio.calls();
  ASSERT_FALSE(calls.empty());
  // The limit is an upper bound here, so the test accepts fewer entries as long as they are the
  // latest ones without gaps.
  EXPECT_LE(calls.size(), 10u);
  EXPECT_DOUBLE_EQ(calls.back().volume, 0.25);
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_DOUBLE_EQ(calls[i].volume, calls[i - 1].volume + 0.01);

  // Lowering the limit trims the log at once, leaving 0.23, 0.24 and 0.25. calls is a reference,
  // so it shows the change.
  r.audio.setCallLimit(3);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_DOUBLE_EQ(calls.front().volume, 0.23);
  r.audio.setCallLimit(0);
  r.audio.play(r.click());
  EXPECT_TRUE(calls.empty());
}

TEST(Audio, DelayedStopAfterTheServiceIsGoneDoesNothing) {
  TempDir dir;
  writeWav(dir.path / "a.wav", 100);
  ManualClock clock;
  Timers timers(clock);
  Console console;
  console.setEcho(false);
  {
    // The inner block ends the service while the timers live on. Neither its destruction nor the
    // stop due at 100 ms may call onComplete.
    Audio audio(makeSilentAudioBackend(clock), clock, timers, console, dir.path.string());
    PlayOptions o;
    o.loops = -1;
    o.onComplete = [](int, bool) { FAIL() << "no callback from a destroyed service"; };
    audio.play(audio.loadSound("a.mp3"), o);
    audio.stopAfter(0, 100);
  }
  clock.advance(200);
  timers.update();
}

TEST(AudioSdl, PlaysAndStopsOnTheDeviceOrFallsBackToSilence) {
  // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL's dummy
  // driver is used, which needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir dir;
  writeWav(dir.path / "loop.wav", 200);
  ManualClock clock;
  Timers timers(clock);
  Console console;
  console.setEcho(false);
  Audio audio(makeSdlAudioBackend(console), clock, timers, console, dir.path.string());
  // A machine where the device cannot be opened skips the test, showing the console line that
  // gives the reason.
  if (!audio.isDeviceOpen()) GTEST_SKIP() << "no audio device: " << console.lines().at(0);

  auto s = audio.loadSound("loop.mp3");
  ASSERT_TRUE(s);
  std::vector<bool> done;
  PlayOptions o;
  o.channel = 4;
  o.loops = -1;
  o.onComplete = [&](int, bool completed) { done.push_back(completed); };
  ASSERT_EQ(audio.play(s, o), 4);
  EXPECT_TRUE(audio.isChannelPlaying(4));
  audio.stop(4);
  audio.update();  // the mixer's report of the halt must not count as a finish
  EXPECT_EQ(done, std::vector<bool>{false});
  EXPECT_FALSE(audio.isChannelPlaying(4));

  // A second mixer cannot open while this one is: it says so once and plays silently.
  Console other;
  other.setEcho(false);
  Audio second(makeSdlAudioBackend(other), clock, timers, other, dir.path.string());
  EXPECT_FALSE(second.isDeviceOpen());
  EXPECT_EQ(other.lines().size(), 1u);
  // The silent fallback still accepts plays: with nothing reserved or busy in this second service,
  // the first free channel is 1.
  EXPECT_EQ(second.play(second.loadSound("loop.mp3")), 1);
}
