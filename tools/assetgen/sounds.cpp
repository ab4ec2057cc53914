// Sound synthesis: each kind of game sound gets a short recipe of oscillators,
// noise, envelopes and filters, so a click, a shot or a robot step is told
// apart by ear. Loops are cross-faded into their own start.
#include "tools/assetgen/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Samples per second for all synthesis and for the WAV header, so pitch and length stay right if
// both keep using it.
constexpr int kRate = 44100;
using Buffer = std::vector<double>;

// Never less than 1, so a buffer sized with it is not empty, whatever the length.
int samples(double seconds) { return std::max(1, static_cast<int>(seconds * kRate)); }

// Rises in a straight line to 1 over attack, then falls exponentially to about 37% after each
// further decay seconds. A decay of 100, as the loops use, is practically flat: after 4.4 s the
// level is still near 96%.
double env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / std::max(1e-4, decay));
}

// Adds a tone whose frequency moves from f0 to f1 (exponentially) over its length.
void tone(Buffer& b, double start, double len, double f0, double f1, double amp, double attack, double decay,
          int wave = 0) {
  // Anything past the end of the buffer is dropped, so a recipe must size its buffer first and
  // leave room for its tails.
  const int s0 = samples(start), n = samples(len);
  double ph = 0;
  for (int i = 0; i < n && s0 + i < static_cast<int>(b.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Halfway through, the frequency is the geometric mean: 200 to 800 Hz passes 400. f0 must not
    // be zero, since it divides, and f1 needs the same sign.
    const double f = f0 * std::pow(f1 / f0, t / len);
    // Phase is summed sample by sample and wrapped to 0..1. This keeps the wave unbroken while the
    // frequency moves and gives the shapes below one common input.
    ph += f / kRate;
    ph -= std::floor(ph);
    double v = 0;
    switch (wave) {
      case 0: v = std::sin(2 * kPi * ph); break;
      case 1: v = ph < 0.5 ? 1 : -1; break;                 // square
      case 2: v = 2 * ph - 1; break;                        // saw
      default: v = 1 - 4 * std::abs(ph - 0.5); break;       // triangle
    }
    b[s0 + i] += v * amp * env(t, attack, decay);
  }
}

void noise(Buffer& b, Rng& rng, double start, double len, double amp, double attack, double decay, double lowpass = 1.0,
           double highpass = 0.0) {
  // White noise through a one-pole low-pass, then an optional high-pass. A lowpass of 1 leaves the
  // noise unfiltered and smaller values make it duller; a highpass of 0 switches that stage off,
  // and values nearer 1 let more of the low end through.
  const int s0 = samples(start), n = samples(len);
  double lp = 0, hpPrev = 0, hpOut = 0;
  for (int i = 0; i < n && s0 + i < static_cast<int>(b.size()); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // One draw per sample, so changing the length or order of a noise call shifts the random
    // values for everything after it in the same sound.
    const double w = rng.range(-1, 1);
    lp += (w - lp) * lowpass;
    double v = lp;
    if (highpass > 0) {
      hpOut = highpass * (hpOut + v - hpPrev);
      hpPrev = v;
      v = hpOut;
    }
    b[s0 + i] += v * amp * env(t, attack, decay);
  }
}

// Two-pole resonator (band-pass) applied in place over a stretch.
void resonate(Buffer& b, double freq, double q, double mixWet = 1.0) {
  const double w = 2 * kPi * freq / kRate;
  // The pole radius, below 1 for a positive frequency and q, so the ringing dies out. A higher q
  // brings it nearer 1, which narrows the band and lengthens the ring.
  const double r = std::exp(-w / (2 * q));
  const double a1 = -2 * r * std::cos(w), a2 = r * r;
  double y1 = 0, y2 = 0;
  for (double& x : b) {
    const double y = (1 - r) * x - a1 * y1 - a2 * y2;
    y2 = y1;
    y1 = y;
    // With mixWet at 1 the input is replaced by the filtered signal, raised four times to make up
    // for the narrow band.
    x = x * (1 - mixWet) + y * mixWet * 4;
  }
}

void lowpass(Buffer& b, double k) {
  // One pole, applied to everything already in the buffer; parts added later stay unfiltered, so
  // its place in a recipe matters. k runs from 0 to 1: 0.08 cuts at roughly 585 Hz, 0.3 at roughly
  // 2500 Hz.
  double s = 0;
  for (double& x : b) {
    s += (x - s) * k;
    x = s;
  }
}

// A voice-like vowel: a buzz through two formant filters.
Buffer vowel(double len, double f0, double f1, double formA, double formB, double amp) {
  Buffer src(samples(len));
  tone(src, 0, len, f0, f1, 1.0, 0.02, len * 0.6, 2);
  // Both filters work on copies of the same saw wave side by side, since in series the second
  // would mostly remove what the first let through.
  Buffer a = src, c = src;
  resonate(a, formA, 6);
  resonate(c, formB, 8);
  Buffer out(src.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Opens over 20 ms and closes over the last 50 ms, so syllables placed one after another do
    // not click.
    const double e = std::min(1.0, t / 0.02) * std::min(1.0, (len - t) / 0.05);
    out[i] = (a[i] * 0.7 + c[i] * 0.4) * amp * std::max(0.0, e);
  }
  return out;
}

// Mixes a finished part in from start on, cutting it at the end of b. Recipes use it to filter one
// layer in its own buffer without touching the others.
void addAt(Buffer& b, const Buffer& part, double start, double gain = 1) {
  const int s0 = samples(start);
  for (std::size_t i = 0; i < part.size() && s0 + i < b.size(); ++i) b[s0 + i] += part[i] * gain;
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 is 880 Hz. Fractions are allowed.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Folds the tail of a loop over its start so it repeats without a click.
Buffer makeLoop(Buffer b, double fadeSeconds) {
  // The fade takes at most a third of the buffer, and the result is shorter by that amount: 4.4 s
  // with a 0.4 s fade gives 4.0 s. Recipes have to allow for the loss.
  const int fade = std::min(samples(fadeSeconds), static_cast<int>(b.size()) / 3);
  const int n = static_cast<int>(b.size()) - fade;
  Buffer out(b.begin(), b.begin() + n);
  for (int i = 0; i < fade; ++i) {
    const double t = static_cast<double>(i) / fade;
    // The first sample out is b[n], the one that followed the last sample kept, so the jump back
    // to the start carries on the same wave. By the end of the fade the loop's own start has taken
    // over.
    out[i] = out[i] * t + b[n + i] * (1 - t);
  }
  return out;
}

void normalise(Buffer& b, double peak) {
  // The tiny floor avoids dividing by zero on a silent buffer, which stays silent.
  double m = 1e-9;
  for (double x : b) m = std::max(m, std::abs(x));
  // Scales the loudest sample to peak, then bends it with tanh, which lifts quiet parts relative
  // to loud ones. A peak of 0.85 ends near 0.92 and 0.6 near 0.74; 1 would end at exactly 1.
  for (double& x : b) x = std::tanh(x / m * peak * 1.2) / std::tanh(1.2);
}

void fadeEdges(Buffer& b) {
  // Ramps up to 64 samples, about 1.5 ms, at both ends, so the first and last samples are 0 and
  // playback does not click. Very short buffers ramp a quarter at each end.
  const int n = std::min<int>(64, static_cast<int>(b.size()) / 4);
  for (int i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

// Builds one pass through a four-chord progression from pads, bass, drums and a lead, then folds
// the tail so the track can repeat. The random source is used only for the hat; the notes follow
// from the style alone.
Buffer music(const std::string& style, Rng& rng) {
  struct Style {
    double root, bpm;
    std::vector<int> chords;  // scale degrees of the progression
    bool minor;
    // Wave number handed to tone: 0 sine, 1 square, 2 saw, 3 triangle.
    int lead;
  };
  static const std::map<std::string, Style> styles = {
      {"home", {45, 112, {0, 5, 3, 4}, true, 1}},       {"intro", {40, 80, {0, 3, 5, 4}, true, 0}},
      {"enemyBase", {38, 96, {0, 1, 0, 6}, true, 2}},   {"reborn", {43, 70, {0, 5, 3, 4}, true, 0}},
      {"alienPet", {48, 100, {0, 4, 5, 3}, false, 3}},  {"league", {47, 120, {0, 4, 5, 3}, false, 1}},
  };
  const auto it = styles.find(style);
  // An unknown style falls back to "home", so that entry must stay in the table.
  const Style s = it != styles.end() ? it->second : styles.at("home");
  const int major[] = {0, 2, 4, 5, 7, 9, 11}, minorScale[] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = s.minor ? minorScale : major;
  // A bar is two beats. At 112 beats per minute a beat lasts 0.54 s, a bar 1.07 s and four chords
  // about 4.29 s.
  const double beat = 60.0 / s.bpm, bar = beat * 2;
  const double len = bar * s.chords.size();
  // The extra second holds the last pads, which ring 0.3 s past the final bar.
  Buffer b(samples(len + 1.0));
  for (std::size_t rep = 0; rep < 1; ++rep)
    for (std::size_t c = 0; c < s.chords.size(); ++c) {
      const double t0 = (rep * s.chords.size() + c) * bar;
      const int deg = s.chords[c];
      // Turns a scale degree into a note, adding an octave for every seven degrees. In "home"
      // degree 9 is scale step 2 one octave up: 45 + 3 + 12 = 60.
      auto noteOf = [&](int d) { return s.root + scale[d % 7] + 12 * (d / 7); };
      // pad chord
      for (int k : {0, 2, 4}) {
        const double f = midi(noteOf(deg + k) + 12);
        tone(b, t0, bar + 0.3, f, f, 0.10, 0.25, bar * 1.2, 3);
        // Slightly sharp of the first layer, so the two drift against each other and the pad
        // sounds wider.
        tone(b, t0, bar + 0.3, f * 1.003, f * 1.003, 0.06, 0.3, bar * 1.2, 2);
      }
      // bass on every beat
      for (int q = 0; q < 2; ++q) {
        const double f = midi(noteOf(deg));
        tone(b, t0 + q * beat, beat * 0.9, f, f, 0.22, 0.01, beat * 0.5, 3);
      }
      // kick and hat
      for (int q = 0; q < 2; ++q) {
        // The drop from 120 to 45 Hz makes the thump; the hat below falls half a beat later.
        tone(b, t0 + q * beat, 0.2, 120, 45, 0.35, 0.002, 0.08, 0);
        noise(b, rng, t0 + q * beat + beat / 2, 0.05, 0.08, 0.001, 0.02, 1.0, 0.9);
      }
      // arpeggio lead
      for (int q = 0; q < 4; ++q) {
        // Visits steps 0, 3, 1, 4, which become 0, 6, 2 and 7 degrees above the chord's root.
        const int step = (q * 3 + static_cast<int>(rep)) % 5;
        const double f = midi(noteOf(deg + (step == 4 ? 7 : step * 2 % 7)) + 24);
        tone(b, t0 + q * beat / 2, beat / 2, f, f, 0.07, 0.005, beat * 0.3, s.lead);
      }
    }
  // Leaves exactly the half second that makeLoop folds away, so the result is the length of the
  // progression and the beat holds across the repeat.
  b.resize(samples(len + 0.5));
  return makeLoop(b, 0.5);
}

// Picks the recipe by kind, lets it size and fill the buffer, then levels the result and fades its
// ends where that applies. Variant shifts pitch or vowels in many recipes so that sounds of one
// kind differ.
Buffer synth(const SoundEntry& e) {
  // Seeded from the path, so a sound gets the same noise on each run and two paths of one kind get
  // different noise. Renaming a path changes its sound.
  Rng rng(hashText(e.path));
  const int v = e.num("variant", 0);
  const std::string& k = e.kind;
  Buffer b;
  // Sets length and silence; it has to run before any tone or noise, which write nothing into an
  // empty buffer.
  auto sized = [&](double s) { b.assign(samples(s), 0.0); };
  if (k == "click") {
    sized(0.07);
    tone(b, 0, 0.06, 2000, 1400, 0.8, 0.001, 0.012);
    noise(b, rng, 0, 0.01, 0.3, 0.0005, 0.003);
  } else if (k == "clickSoft") {
    sized(0.08);
    tone(b, 0, 0.07, 1200, 1000, 0.8, 0.002, 0.02, 3);
  } else if (k == "close") {
    sized(0.16);
    tone(b, 0, 0.06, 1600, 1200, 0.7, 0.001, 0.02);
    tone(b, 0.07, 0.08, 1000, 700, 0.7, 0.001, 0.03);
  } else if (k == "coins") {
    sized(0.6);
    const double notes[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) {
      tone(b, i * 0.07, 0.35, midi(notes[i]), midi(notes[i]), 0.4, 0.002, 0.12);
      // The 2.7 ratio is no whole multiple of the note, which gives the ring of metal instead of a
      // musical overtone.
      tone(b, i * 0.07, 0.3, midi(notes[i]) * 2.7, midi(notes[i]) * 2.7, 0.12, 0.002, 0.06);
    }
  } else if (k == "keys") {
    sized(0.55);
    for (int i = 0; i < 7; ++i) {
      const double f = rng.range(2500, 5200), t = rng.range(0, 0.3);
      tone(b, t, 0.2, f, f * 0.99, 0.25, 0.001, 0.05);
      tone(b, t, 0.2, f * 1.41, f * 1.4, 0.12, 0.001, 0.03);
    }
  } else if (k == "reward" || k == "upgrade") {
    sized(1.0);
    // Same rising major chord for both kinds, with "upgrade" five semitones lower and a saw sweep
    // beneath it.
    const double base = k == "reward" ? 72 : 67;
    const double notes[] = {0, 4, 7, 12, 16};
    for (int i = 0; i < 5; ++i) tone(b, i * 0.09, 0.6, midi(base + notes[i]), midi(base + notes[i]), 0.3, 0.003, 0.25, 3);
    if (k == "upgrade") tone(b, 0, 0.5, 300, 1200, 0.2, 0.05, 0.4, 2);
    noise(b, rng, 0.3, 0.6, 0.05, 0.1, 0.2, 1.0, 0.95);
  } else if (k == "unlock") {
    sized(0.65);
    noise(b, rng, 0, 0.03, 0.6, 0.001, 0.008, 0.6);
    noise(b, rng, 0.08, 0.03, 0.6, 0.001, 0.008, 0.6);
    tone(b, 0.12, 0.5, 400, 1600, 0.35, 0.05, 0.3, 3);
  } else if (k == "fanfare" || k == "alienFanfare") {
    sized(1.4);
    const double notes[] = {60, 64, 67, 72};
    const double lens[] = {0.15, 0.15, 0.15, 0.8};
    double t = 0;
    for (int i = 0; i < 4; ++i) {
      const double f = midi(notes[i] + (k == "alienFanfare" ? 3 : 0));
      tone(b, t, lens[i] + 0.1, f, f, 0.35, 0.01, lens[i], 2);
      tone(b, t, lens[i] + 0.1, f * 2, f * 2, 0.1, 0.01, lens[i], 1);
      if (k == "alienFanfare") tone(b, t, lens[i] + 0.1, f * 1.5, f * 1.55, 0.15, 0.02, lens[i], 0);
      // Notes start at 0, 0.15, 0.3 and 0.45 s. The last rings 0.9 s and ends at 1.35, inside the
      // 1.4 s buffer.
      t += lens[i];
    }
    lowpass(b, 0.3);
  } else if (k == "equip") {
    sized(0.35);
    noise(b, rng, 0, 0.04, 0.5, 0.001, 0.01, 0.5);
    tone(b, 0.03, 0.3, 1800, 1800, 0.3, 0.001, 0.08);
    tone(b, 0.03, 0.3, 2700, 2700, 0.15, 0.001, 0.05);
  } else if (k == "chest") {
    sized(1.2);
    tone(b, 0, 0.5, 90, 140, 0.3, 0.05, 0.4, 2);
    // Comes before the chimes, so only the creak is muffled and they stay bright.
    lowpass(b, 0.08);
    for (int i = 0; i < 10; ++i) {
      const double f = rng.range(1800, 4000);
      tone(b, 0.45 + i * 0.05, 0.3, f, f, 0.12, 0.002, 0.08);
    }
  } else if (k == "caveLoop") {
    sized(4.4);
    noise(b, rng, 0, 4.4, 0.5, 0.01, 100, 0.02);
    tone(b, 0, 4.4, 55, 55, 0.2, 0.5, 100, 3);
    for (int i = 0; i < 5; ++i) {
      const double t = rng.range(0.2, 3.8), f = rng.range(900, 1600);
      tone(b, t, 0.25, f, f * 1.8, 0.15, 0.002, 0.05);
    }
    b = makeLoop(b, 0.4);
  } else if (k == "tickets") {
    sized(0.5);
    noise(b, rng, 0, 0.2, 0.3, 0.01, 0.08, 0.4, 0.5);
    tone(b, 0.15, 0.3, midi(84), midi(84), 0.3, 0.002, 0.1);
    tone(b, 0.22, 0.3, midi(91), midi(91), 0.3, 0.002, 0.1);
  } else if (k == "warning") {
    sized(0.55);
    tone(b, 0, 0.18, 220, 200, 0.4, 0.005, 0.2, 1);
    tone(b, 0.25, 0.22, 196, 180, 0.4, 0.005, 0.2, 1);
    lowpass(b, 0.2);
  } else if (k == "voice") {
    const int syl = std::max(1, e.num("syllables", 2));
    const bool female = e.flag("female");
    const double base = (female ? 210 : 115) * (1 + 0.04 * (v % 5));
    // Pairs of formant frequencies in Hz, one pair per vowel.
    const double vowels[][2] = {{730, 1090}, {270, 2290}, {530, 1840}, {570, 840}, {300, 870}, {660, 1700}};
    // Two syllables take 0.61 s: one every 0.18 s and a tail of 0.25 s.
    sized(0.18 * syl + 0.25);
    for (int i = 0; i < syl; ++i) {
      // The variant picks the first vowel and each syllable moves on by two: variant 1 runs
      // through entries 3, 5 and 1.
      const auto& vw = vowels[(v * 3 + i * 2) % 6];
      // The last syllable falls in pitch like the end of a sentence; earlier ones end a little
      // above the base.
      const double rise = i == syl - 1 ? 0.85 : 1.05;
      addAt(b, vowel(0.17, base * (1.08 - 0.04 * i), base * rise, vw[0], vw[1], 0.6), 0.02 + i * 0.18);
      noise(b, rng, 0.01 + i * 0.18, 0.03, 0.12, 0.002, 0.01, 1.0, 0.8);
    }
  } else if (k == "alarmLoop") {
    // Needs no fold: the beeps sit at 0 and 0.5 s and the buffer ends in the quiet after the
    // second, so the rhythm runs on evenly when it repeats.
    sized(1.0);
    tone(b, 0, 0.2, 880, 880, 0.4, 0.005, 0.3, 1);
    tone(b, 0.5, 0.2, 880, 880, 0.4, 0.005, 0.3, 1);
    lowpass(b, 0.3);
  } else if (k == "jingleWin" || k == "jingleLose") {
    sized(1.8);
    const bool win = k == "jingleWin";
    // A win climbs from 72 to 84, a loss sinks from 67 to 55.
    const double notes[] = {win ? 72.0 : 67.0, win ? 76.0 : 63.0, win ? 79.0 : 60.0, win ? 84.0 : 55.0};
    for (int i = 0; i < 4; ++i) {
      const double f = midi(notes[i]), len = i == 3 ? 0.9 : 0.2;
      tone(b, i * 0.2, len + 0.1, f, f, 0.3, 0.01, len, 1);
      tone(b, i * 0.2, len + 0.1, f / 2, f / 2, 0.25, 0.01, len, 3);
    }
    lowpass(b, 0.25);
  } else if (k == "pickup") {
    sized(0.25);
    tone(b, 0, 0.2, 600, 1800, 0.5, 0.003, 0.1, 3);
  } else if (k == "footstepsLoop" || k == "runningLoop" || k == "robotSteps" || k == "robotHeavySteps" ||
             k == "robotMetalSteps") {
    const bool run = k == "runningLoop";
    const double gap = run ? 0.18 : (k == "robotHeavySteps" ? 0.45 : 0.3);
    // Exactly two steps long, so a repeat puts the next step on time: 0.36 s for running, 0.9 s
    // for the heavy robot, 0.6 s for the rest.
    sized(gap * 2);
    for (int i = 0; i < 2; ++i) {
      const double t = i * gap;
      if (k == "footstepsLoop" || run) {
        noise(b, rng, t, 0.08, 0.6, 0.002, 0.025, 0.08);
      } else if (k == "robotHeavySteps") {
        tone(b, t, 0.3, 90, 40, 0.7, 0.002, 0.1);
        noise(b, rng, t, 0.1, 0.3, 0.002, 0.04, 0.05);
      } else {
        noise(b, rng, t, 0.05, 0.4, 0.001, 0.015, 0.3);
        tone(b, t, 0.15, k == "robotMetalSteps" ? 1450 : 620, k == "robotMetalSteps" ? 1400 : 580, 0.3, 0.001, 0.04);
        tone(b, t + 0.04, 0.1, 2300, 2200, 0.1, 0.001, 0.02);
      }
    }
  } else if (k == "explosion" || k == "bigExplosion") {
    const double len = k == "bigExplosion" ? 2.2 : 1.3;
    sized(len);
    // Decay scales with length, so the big blast is also slower to die: 0.55 s against about 0.33
    // s.
    noise(b, rng, 0, len, 1.0, 0.003, len * 0.25, 0.08);
    noise(b, rng, 0, 0.3, 0.4, 0.001, 0.05, 0.6);
    tone(b, 0, len * 0.6, 90, 30, 0.8, 0.005, len * 0.2);
  } else if (k == "throw" || k == "web" || k == "shuriken") {
    sized(0.35);
    // The swish is filtered in its own buffer, since resonate reworks a whole buffer and would
    // colour the added tone too.
    Buffer n(b.size());
    noise(n, rng, 0, 0.3, 0.8, 0.08, 0.06, 1.0);
    resonate(n, k == "web" ? 2500 : 1200, 2);
    addAt(b, n, 0);
    if (k == "shuriken") tone(b, 0, 0.3, 3000, 2600, 0.2, 0.01, 0.1);
  } else if (k == "rolling" || k == "rumble") {
    const double len = k == "rumble" ? 2.0 : 0.9;
    sized(len);
    // A row of short noise grains at random gaps, 50 ms apart on average, makes the uneven rattle.
    // Stopping 50 ms early leaves room for the last 40 ms grain.
    for (double t = 0; t < len - 0.05; t += rng.range(0.03, 0.07)) noise(b, rng, t, 0.04, 0.4, 0.001, 0.01, k == "rumble" ? 0.05 : 0.3);
    if (k == "rumble") tone(b, 0, len, 50, 45, 0.3, 0.2, len, 3);
  } else if (k == "pain" || k == "painFemale") {
    const bool f = k == "painFemale";
    sized(0.45);
    addAt(b, vowel(0.38, f ? 360 : 190 * (1 + 0.06 * (v % 3)), f ? 240 : 110, 700, 1200, 0.8), 0.01);
  } else if (k == "gunPickup") {
    sized(0.35);
    for (double t : {0.0, 0.12}) {
      noise(b, rng, t, 0.03, 0.7, 0.0005, 0.008, 0.7);
      tone(b, t, 0.12, 3200, 3100, 0.25, 0.001, 0.03);
      tone(b, t, 0.12, 900, 850, 0.3, 0.001, 0.04);
    }
  } else if (k == "spawn") {
    sized(0.6);
    for (int i = 0; i < 6; ++i) tone(b, i * 0.06, 0.3, midi(84 + i * 2), midi(84 + i * 2), 0.2, 0.002, 0.08);
    tone(b, 0, 0.5, 300, 900, 0.15, 0.1, 0.3, 3);
  } else if (k == "rocket") {
    sized(1.0);
    noise(b, rng, 0, 1.0, 0.8, 0.05, 0.5, 0.15);
    tone(b, 0, 0.9, 200, 900, 0.2, 0.1, 0.6, 2);
    lowpass(b, 0.3);
  } else if (k == "lightningLoop" || k == "electric") {
    const double len = k == "electric" ? 0.5 : 1.6;
    sized(len);
    for (double t = 0; t < len - 0.05; t += rng.range(0.02, 0.09)) {
      // Random loudness on top of random spacing makes the crackle irregular; the steady 100 Hz
      // saw below is the hum under it.
      noise(b, rng, t, 0.04, rng.range(0.3, 0.9), 0.0005, 0.01, 0.9);
    }
    tone(b, 0, len, 100, 100, 0.2, 0.01, len * 2, 2);
    if (k == "lightningLoop") b = makeLoop(b, 0.2);
  } else if (k == "sphere" || k == "teleporterLoop" || k == "magnetHum") {
    const double len = k == "sphere" ? 0.6 : 1.2;
    sized(len);
    const double base = k == "magnetHum" ? 70 : (k == "sphere" ? 500 : 330);
    for (int i = 0; i < samples(len); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double wob = std::sin(2 * kPi * (k == "magnetHum" ? 5 : 7) * t);
      // The slow wobble is added to the phase, which bends the pitch up and down around the base.
      // The weaker partial at 2.01 times the base drifts against it.
      b[i] += std::sin(2 * kPi * base * t + 3 * wob) * 0.4 + std::sin(2 * kPi * base * 2.01 * t) * 0.15;
    }
    if (k != "sphere") b = makeLoop(b, 0.2);
    else
      for (int i = 0; i < samples(len); ++i) b[i] *= env(static_cast<double>(i) / kRate, 0.02, 0.3);
  } else if (k == "bolts" || k == "robotShot") {
    sized(0.28);
    const double hi = k == "bolts" ? 2400 : 1400 + 120 * (v % 5);
    tone(b, 0, 0.25, hi, hi / 5, 0.5, 0.002, 0.08, 1);
    lowpass(b, 0.4);
  } else if (k == "reborn") {
    sized(2.4);
    for (int n : {48, 55, 60, 64, 67}) {
      tone(b, 0, 2.3, midi(n), midi(n), 0.12, 0.6, 1.5, 2);
      // Sharp by 0.4%, about half a beat per second on the lowest note, so the chord shimmers
      // slowly.
      tone(b, 0, 2.3, midi(n) * 1.004, midi(n) * 1.004, 0.1, 0.6, 1.5, 2);
    }
    lowpass(b, 0.12);
    // Added after the filter to keep its brightness. Steps of five modulo 12 touch all twelve
    // semitones once: 0, 5, 10, 3, 8 and so on.
    for (int i = 0; i < 12; ++i) tone(b, 0.5 + i * 0.1, 0.4, midi(84 + (i * 5) % 12), midi(84 + (i * 5) % 12), 0.08, 0.005, 0.15);
  } else if (k == "boss") {
    sized(1.6);
    for (int n : {36, 43, 48}) tone(b, 0, 1.5, midi(n), midi(n), 0.3, 0.01, 0.8, 2);
    lowpass(b, 0.1);
    // The hit and its noise come after the filter, so they cut through the muffled chord.
    tone(b, 0, 0.4, 110, 40, 0.8, 0.002, 0.15);
    noise(b, rng, 0, 0.5, 0.3, 0.002, 0.15, 0.2);
  } else if (k == "mosquitoLoop" || k == "flyLoop" || k == "sawLoop" || k == "botLoop") {
    sized(1.2);
    const double base = k == "mosquitoLoop" ? 560 : (k == "flyLoop" ? 140 : (k == "sawLoop" ? 190 : 260));
    const double am = k == "mosquitoLoop" ? 28 : (k == "flyLoop" ? 22 : (k == "sawLoop" ? 40 : 3));
    for (int i = 0; i < samples(1.2); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Base frequency with a slight 3 Hz vibrato. It is scaled by base, so the depth is the same
      // in proportion for each kind.
      const double ph = base * t + 0.002 * std::sin(2 * kPi * 3 * t) * base;
      const double saw = 2 * (ph - std::floor(ph)) - 1;
      // The level swings between 0.2 and 1.0 at the am rate, which gives the wing beat or the
      // motor flutter.
      b[i] += saw * 0.4 * (0.6 + 0.4 * std::sin(2 * kPi * am * t));
    }
    if (k == "sawLoop") noise(b, rng, 0, 1.2, 0.2, 0.01, 100, 0.5, 0.5);
    if (k == "flyLoop") noise(b, rng, 0, 1.2, 0.3, 0.01, 100, 0.1);
    lowpass(b, k == "mosquitoLoop" ? 0.25 : 0.4);
    b = makeLoop(b, 0.15);
  } else if (k == "shotPistol") {
    sized(0.25);
    noise(b, rng, 0, 0.2, 0.9, 0.0005, 0.03, 0.7);
    tone(b, 0, 0.15, 900 + 80 * (v % 4), 180, 0.5, 0.001, 0.04);
  } else if (k == "shotHeavy") {
    sized(0.5);
    noise(b, rng, 0, 0.45, 1.0, 0.0005, 0.09, 0.25);
    tone(b, 0, 0.3, 110 + 10 * (v % 3), 40, 0.9, 0.001, 0.08);
  } else if (k == "shotLight") {
    sized(0.3);
    noise(b, rng, 0, 0.12, 0.7, 0.0005, 0.02, 0.9, 0.3);
    tone(b, 0, 0.25, 1700 + 150 * (v % 8), 350, 0.45, 0.001, 0.06, 2);
    lowpass(b, 0.5);
  } else if (k == "heal") {
    sized(0.9);
    for (int i = 0; i < 5; ++i) tone(b, i * 0.1, 0.5, midi(76 + i * 3), midi(76 + i * 3), 0.25, 0.01, 0.2);
  } else if (k == "shieldOn" || k == "teleport" || k == "teleportClose" || k == "charge" || k == "pillar") {
    const double len = k == "pillar" ? 1.0 : 0.7;
    sized(len);
    const bool down = k == "teleportClose";
    // Only "teleportClose" sweeps downwards. The second saw starts and ends a few Hz away on most
    // kinds, so the pair beats.
    tone(b, 0, len, down ? 1600 : 200, down ? 200 : (k == "charge" ? 2400 : 1600), 0.4, 0.05, len * 0.8, k == "pillar" ? 1 : 2);
    tone(b, 0, len, down ? 1610 : 203, down ? 205 : 1620, 0.3, 0.05, len * 0.8, 2);
    lowpass(b, 0.3);
  } else if (k == "countdown") {
    sized(1.0);
    for (int i = 0; i < 4; ++i) tone(b, i * 0.25, 0.08, 1500, 1500, 0.5, 0.002, 0.03, 1);
    lowpass(b, 0.4);
  } else if (k == "airStrike") {
    sized(1.5);
    tone(b, 0, 1.4, 2200, 500, 0.4, 0.05, 1.5);
    // The impact begins at 1.1 s, while the falling whistle is still fading out.
    noise(b, rng, 1.1, 0.4, 0.7, 0.003, 0.12, 0.1);
  } else if (k == "gasLoop" || k == "gas") {
    const double len = k == "gas" ? 0.8 : 1.5;
    sized(len);
    // The long decay holds the hiss level for the loop; the single puff dies away with 0.3 s.
    noise(b, rng, 0, len, 0.6, 0.05, k == "gas" ? 0.3 : 100, 1.0, 0.85);
    if (k == "gasLoop") b = makeLoop(b, 0.2);
  } else if (k == "fireLoop") {
    sized(1.6);
    noise(b, rng, 0, 1.6, 0.4, 0.01, 100, 0.06);
    for (double t = 0; t < 1.5; t += rng.range(0.03, 0.12)) noise(b, rng, t, 0.02, rng.range(0.2, 0.6), 0.0005, 0.005, 0.8);
    b = makeLoop(b, 0.2);
  } else if (k == "thornsLoop") {
    // Four hits 0.25 s apart fill the second exactly, so the repeat keeps time without a fold.
    sized(1.0);
    for (int i = 0; i < 4; ++i) {
      noise(b, rng, i * 0.25, 0.05, 0.5, 0.001, 0.02, 0.9, 0.5);
      tone(b, i * 0.25, 0.1, 2600, 2400, 0.15, 0.001, 0.03);
    }
  } else if (k == "jump") {
    sized(0.4);
    tone(b, 0, 0.35, 180, 700, 0.5, 0.003, 0.15, 3);
  } else if (k == "metalImpact") {
    sized(0.3);
    const double f = 1200 + 230 * (v % 5);
    noise(b, rng, 0, 0.02, 0.6, 0.0005, 0.005, 0.9);
    // Uneven partials sound like struck metal, each quieter in proportion to its ratio. From 1200
    // Hz they lie at 1200, 3312 and 6480 Hz.
    for (double m : {1.0, 2.76, 5.4}) tone(b, 0, 0.28, f * m, f * m * 0.99, 0.25 / m, 0.0005, 0.06);
  } else if (k == "melee") {
    sized(0.3);
    Buffer n(b.size());
    noise(n, rng, 0, 0.15, 0.7, 0.03, 0.04, 1.0);
    resonate(n, 900, 2);
    addAt(b, n, 0);
    tone(b, 0.12, 0.15, 160, 60, 0.7, 0.001, 0.05);
    noise(b, rng, 0.12, 0.08, 0.4, 0.001, 0.02, 0.3);
  } else if (k == "robotVoice") {
    const int syl = 2 + v % 3;
    sized(0.16 * syl + 0.2);
    for (int i = 0; i < syl; ++i)
      addAt(b, vowel(0.14, 100, 95, 600 + 200 * ((i + v) % 3), 1500, 0.7), 0.02 + i * 0.16);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Multiplying by a 60 Hz sine, with part of the plain signal kept, makes the voice metallic.
      // Rounding to twelfths then adds a coarse digital grit, so it must follow the
      // multiplication.
      b[i] *= std::sin(2 * kPi * 60 * t) * 0.7 + 0.3;
      b[i] = std::round(b[i] * 12) / 12;
    }
  } else if (k == "radio" || k == "radioactive") {
    sized(0.8);
    if (k == "radio") {
      Buffer n(b.size());
      noise(n, rng, 0, 0.8, 0.5, 0.01, 100, 1.0);
      resonate(n, 1800, 3);
      addAt(b, n, 0, 0.5);
      tone(b, 0.1, 0.1, 1200, 1200, 0.3, 0.002, 0.05, 1);
      tone(b, 0.5, 0.1, 900, 900, 0.3, 0.002, 0.05, 1);
    } else {
      // Twenty-four clicks at random times, each about a millisecond long. Some may overlap, which
      // suits the uneven ticking.
      for (int i = 0; i < 24; ++i) noise(b, rng, rng.range(0, 0.75), 0.005, 0.8, 0.0002, 0.001, 1.0);
      tone(b, 0, 0.8, 150, 150, 0.25, 0.05, 0.6, 2);
    }
  } else if (k == "scream") {
    sized(0.9);
    const double f0 = 220 + 30 * (v % 6);
    tone(b, 0, 0.85, f0, f0 * 0.45, 0.6, 0.02, 0.5, 2);
    tone(b, 0, 0.85, f0 * 1.5, f0 * 0.7, 0.3, 0.02, 0.5, 1);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The threefold drive into tanh roughens the voice and holds it within 1 before the 45 Hz
      // tremor; the filter below takes off the harshest edge.
      b[i] = std::tanh(b[i] * 3) * (0.6 + 0.4 * std::sin(2 * kPi * 45 * t));
    }
    lowpass(b, 0.35);
  } else if (k == "telekinesis") {
    sized(1.0);
    for (int i = 0; i < samples(1.0); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The wobble is multiplied by the elapsed time, so the swing in pitch widens as the sound
      // goes on.
      b[i] += std::sin(2 * kPi * (300 + 150 * std::sin(2 * kPi * 2 * t)) * t) * 0.4 * env(t, 0.1, 0.5);
    }
    noise(b, rng, 0, 1.0, 0.15, 0.2, 0.4, 0.2);
  } else if (k == "bird" || k == "parrot" || k == "owl") {
    sized(2.0);
    if (k == "owl") {
      for (double t : {0.2, 0.7})
        for (int i = 0; i < samples(0.35); ++i) {
          const double tt = static_cast<double>(i) / kRate;
          // Writes without a bounds check, so a call must end inside the 2 s buffer; the later one
          // ends at 1.05 s.
          b[samples(t) + i] += std::sin(2 * kPi * (380 + 8 * std::sin(2 * kPi * 6 * tt)) * tt) * 0.5 * env(tt, 0.05, 0.15);
        }
    } else if (k == "parrot") {
      addAt(b, vowel(0.25, 900, 700, 1500, 2600, 0.7), 0.2);
      addAt(b, vowel(0.2, 1000, 800, 1400, 2800, 0.6), 0.6);
    } else {
      // Three to six chirps. Even ones glide up by a third or so and odd ones down, and the last
      // of six still ends at 1.1 s.
      const int chirps = 3 + v % 4;
      for (int i = 0; i < chirps; ++i) {
        const double f = 2600 + 400 * ((v + i) % 4);
        tone(b, 0.2 + i * 0.16, 0.1, f, f * (i % 2 ? 0.7 : 1.35), 0.4, 0.005, 0.05);
      }
    }
  } else if (k == "ambience") {
    sized(4.5);
    noise(b, rng, 0, 4.5, 0.6, 0.01, 100, 0.015);
    tone(b, 0, 4.5, 65 + 10 * v, 65 + 10 * v, 0.15, 0.5, 100, 3);
    b = makeLoop(b, 0.5);
  } else if (k == "music") {
    b = music(e.str("style", "home"), rng);
  } else if (k == "typing") {
    sized(0.5);
    for (int i = 0; i < 5; ++i) {
      // Each click lands up to 20 ms late at random, so the keys do not sound like a machine,
      // while the tones keep an even beat.
      noise(b, rng, i * 0.09 + rng.range(0, 0.02), 0.02, 0.7, 0.0005, 0.005, 0.8);
      tone(b, i * 0.09, 0.03, 2200, 2000, 0.2, 0.0005, 0.008);
    }
  } else if (k == "breath") {
    sized(1.6);
    Buffer n(b.size());
    // The long 0.6 s attack makes the noise swell like drawn air instead of starting with a burst.
    noise(n, rng, 0, 1.6, 0.8, 0.6, 0.5, 0.3);
    resonate(n, 500, 1.5);
    addAt(b, n, 0);
    tone(b, 0.2, 1.2, 70, 60, 0.2, 0.5, 0.5, 2);
  } else {
    // A kind with no recipe becomes a plain 440 Hz beep rather than an error, so a misspelt kind
    // in the list shows up only by ear.
    sized(0.2);
    tone(b, 0, 0.2, 440, 440, 0.5, 0.005, 0.1);
  }
  // Goes by the ending of the name, so a new looping kind must end in "Loop" to keep its edges.
  const bool loop = k.size() > 4 && k.compare(k.size() - 4, 4, "Loop") == 0;
  // Background sounds are kept lower than effects.
  normalise(b, k == "music" || k == "ambience" || k == "caveLoop" ? 0.6 : 0.85);
  // Fading the edges of a loop would put a short dip at every repeat.
  if (!loop && k != "music" && k != "ambience") fadeEdges(b);
  return b;
}

// Low byte first, as WAV requires. Negative samples come out in two's complement: -1 becomes FF
// FF.
void put16(std::string& s, int v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>((v >> 8) & 255);
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}

}  // namespace

// Wraps the samples in a 44-byte header as 16-bit mono. One second is 44100 samples, so dataBytes
// is 88200 and the RIFF size field 88236.
std::string synthesiseWav(const SoundEntry& e) {
  const Buffer b = synth(e);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // Counts everything after this field: the remaining 36 header bytes and the samples.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);      // PCM
  put16(s, 1);      // mono
  put32(s, kRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample. These three must
  // change together with the sample format.
  put32(s, kRate * 2);
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (double x : b) {
    // Clamped first, so a stray value above 1 turns into full level instead of wrapping round to
    // the opposite sign.
    const int v = static_cast<int>(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
    put16(s, v);
  }
  return s;
}

}  // namespace assetgen
