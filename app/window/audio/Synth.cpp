/*
 * Turns a clip name and a length into mono float samples. synthesizeClip picks a SoundKind from
 * words in the name, allocates a silent buffer, lets one generator write it from start to end,
 * then joins the ends of a loop or fades the end of a one-shot, and clamps last. The generators
 * work out time from the sample index and keep their noise and filters as locals, so no state
 * passes from one clip to the next. Their noise starts from a fixed number or from a hash of the
 * name, which is what makes the result repeatable.
 */
#include "app/window/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace cc {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Loops fade their tail into their head over this long.
constexpr double kLoopSeam = 0.25;

// Seeded white noise, the same for the same seed.
class Noise {
 public:
  // Multiplying spreads neighbouring seeds far apart, which matters because music() uses seed and
  // seed + 1. Unsigned overflow wraps by definition, so the result is the same on each platform.
  explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  float next() {
    // A linear congruential step modulo 2^32. The low bits of such a generator repeat quickly, so
    // the 8 lowest are dropped. The 24 left fit a float exactly and map to -1 up to just under 1:
    // a state of 2^31 gives 2^23 / 2^23 - 1 = 0.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // The same draw moved to 0 up to just under 1. It advances the same state as next(), so adding
  // or removing a draw changes the noise that follows.
  float unit() { return next() * 0.5f + 0.5f; }

 private:
  uint32_t state_;
};

// A one-pole low-pass filter.
struct LowPass {
  float coefficient = 1.0f;
  float state = 0.0f;
  LowPass(float cutoff, float rate) { setCutoff(cutoff, rate); }
  // The share of the gap to the input that is closed per sample. For 5000 Hz at a rate of 44100 it
  // is about 0.51; with a positive cutoff it stays between 0 and 1, so the filter can't overshoot.
  void setCutoff(float cutoff, float rate) { coefficient = 1.0f - std::exp(-kTau * cutoff / rate); }
  float operator()(float in) { return state += coefficient * (in - state); }
};

// A two-pole resonant band-pass (state variable filter).
struct BandPass {
  float low = 0.0f;
  float band = 0.0f;
  float f = 0.1f;
  float damping = 0.5f;
  void tune(float center, float rate, float q) {
    // This filter form becomes unstable when f grows large, so the centre is capped at a fifth of
    // the rate, which keeps f below about 1.18. Tuning leaves low and band alone, so drop() can
    // sweep the centre sample by sample without a jump.
    f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(center, rate * 0.2f) / rate);
    damping = 1.0f / q;
  }
  float operator()(float in) {
    // The order matters: low takes the previous band, high takes the new low, and band takes the
    // new high.
    low += f * band;
    const float high = in - low - damping * band;
    band += f * high;
    return band;
  }
};

// An envelope that is 1 at t = 0 and falls to about 0.37 after 1 / rate seconds, so a rate of 55
// lasts about 18 ms. Before zero it would grow above 1, so callers skip parts that have not begun.
float decay(float t, float rate) {
  return std::exp(-t * rate);
}

// Equal temperament around note 69 at 440 Hz, where 12 notes double the pitch: note 60 gives about
// 261.6 Hz.
float pitchOf(int midiNote) {
  return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69.0f) / 12.0f);
}

std::string lower(std::string_view name) {
  std::string out(name);
  // std::tolower is undefined for negative values, and char may be signed, hence the unsigned char
  // parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Matches a word anywhere inside the name, not just at word boundaries, so a short word also
// matches within a longer one.
bool hasAny(const std::string& name, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return name.find(w) != std::string::npos; });
}

// The 32-bit FNV-1a hash. It takes the name as given, not lowered: two names that differ in case
// share a kind but get different noise.
uint32_t seedOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// ---------------------------------------------------------------- sounds

void click(std::vector<float>& out, float rate) {
  Noise noise(7);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float body = std::sin(kTau * 1250.0f * t) * decay(t, 55.0f) +
                       0.35f * std::sin(kTau * 2630.0f * t) * decay(t, 90.0f);
    // A burst of noise falling in a straight line to zero over 4 ms, so at 2 ms it is at half
    // strength.
    const float tick = t < 0.004f ? noise.next() * (1.0f - t / 0.004f) : 0.0f;
    out[i] = 0.45f * body + 0.3f * tick;
  }
}

void stationAmbience(std::vector<float>& out, float rate, uint32_t seed) {
  Noise noise(seed);
  BandPass murmur;
  murmur.tune(520.0f, rate, 0.9f);
  BandPass murmur2;
  murmur2.tune(1150.0f, rate, 1.4f);
  // Voices: short vowel sounds at random moments, and now and then a bird.
  struct Voice {
    float at, length, pitch;
  };
  std::vector<Voice> voices;
  const float seconds = static_cast<float>(out.size()) / rate;
  // Voices start 0.25 to 0.95 s apart and last 0.12 to 0.37 s, so at most two overlap. The plan
  // draws from the same noise as the sample loop below, so changing it changes the murmur too.
  for (float at = 0.2f; at < seconds; at += 0.25f + noise.unit() * 0.7f) {
    voices.push_back({at, 0.12f + noise.unit() * 0.25f, 150.0f + noise.unit() * 170.0f});
  }
  BandPass formant;
  formant.tune(700.0f, rate, 3.0f);
  size_t firstVoice = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float swell =
        0.7f + 0.3f * std::sin(kTau * 0.23f * t) * std::sin(kTau * 0.61f * t + 1.0f);
    const float n = noise.next();
    float sample = (murmur(n) * 0.5f + murmur2(n) * 0.25f) * swell;
    float voice = 0.0f;
    // Voices are in time order and short: only the few near now can sound.
    while (firstVoice < voices.size() && voices[firstVoice].at + 0.4f < t) ++firstVoice;
    // Voices are dropped 0.4 s after they start, which is longer than the longest one (0.37 s), so
    // none is cut short. The loop ends at the first voice that has not begun.
    for (size_t k = firstVoice; k < voices.size() && voices[k].at <= t; ++k) {
      const Voice& v = voices[k];
      const float local = t - v.at;
      if (local > v.length) continue;
      // Half a sine wave, zero at both ends of the voice, so it starts and stops without a click.
      const float shape = std::sin(std::numbers::pi_v<float> * local / v.length);
      const float wobble = 1.0f + 0.03f * std::sin(kTau * 5.0f * local);
      const float phase = kTau * v.pitch * wobble * local;
      voice +=
          shape * (std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase));
    }
    // One filter colours the sum of the voices. It also runs while they are silent, letting its
    // resonance ring out.
    sample += formant(voice) * 0.25f;
    // The bird sings for the first 0.18 s of each 3.7 s, beginning at t = 0.
    const float bird = std::fmod(t, 3.7f);
    if (bird < 0.18f) {
      const float chirp = 3200.0f + 1400.0f * std::sin(kTau * 14.0f * bird);
      sample += 0.05f * std::sin(kTau * chirp * bird) *
                std::sin(std::numbers::pi_v<float> * bird / 0.18f);
    }
    out[i] = 0.55f * sample;
  }
}

void rideStart(std::vector<float>& out, float rate) {
  Noise noise(11);
  LowPass hissTone(5000.0f, rate);
  // Ratios that are not whole numbers make the tone ring like a bell. Higher partials are weaker
  // and die sooner: the last has a quarter of the first one's strength and a decay rate of 8.5
  // against 2.5.
  const std::array<float, 4> partials{1.0f, 2.76f, 5.4f, 8.93f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    float sample = 0.0f;
    // Two strikes of the station bell.
    for (float strike : {0.0f, 0.42f}) {
      const float local = t - strike;
      if (local < 0.0f) continue;
      for (size_t p = 0; p < partials.size(); ++p) {
        sample += std::sin(kTau * 830.0f * partials[p] * local) * decay(local, 2.5f + 2.0f * p) /
                  (1.0f + p);
      }
    }
    sample *= 0.32f;
    // The brakes let go with a hiss, then the train lurches with a clunk.
    const float hiss = t - 0.9f;
    // Subtracting the low-passed noise leaves its high part, the hiss, which swells in over 25 ms.
    // A clip shorter than 0.9 s ends before this point.
    if (hiss > 0.0f) {
      const float n = noise.next();
      sample += (n - hissTone(n)) * 0.35f * decay(hiss, 2.6f) * std::min(1.0f, hiss * 40.0f);
    }
    const float clunk = t - 1.55f;
    if (clunk > 0.0f)
      sample += 0.6f * std::sin(kTau * (55.0f + 40.0f * decay(clunk, 20.0f)) * clunk) *
                decay(clunk, 9.0f);
    out[i] = sample;
  }
}

void rideRumble(std::vector<float>& out, float rate, uint32_t seed) {
  Noise noise(seed);
  LowPass deep(90.0f, rate);
  LowPass deeper(45.0f, rate);
  BandPass wind;
  wind.tune(900.0f, rate, 0.7f);
  const float clackEvery = 0.42f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float n = noise.next();
    // Two low-passes in a row cut more steeply than one, and the factor 6 makes up for the level
    // they take away.
    float sample = deeper(deep(n)) * 6.0f + wind(n) * 0.08f;
    // The wheels over the rail joints: clack-clack.
    const float inBeat = std::fmod(t, clackEvery);
    for (float hit : {0.0f, 0.075f}) {
      const float local = inBeat - hit;
      // After 0.06 s the clack has decayed to under 3 percent, so cutting it there is barely
      // heard. It also ends before the second hit at 0.075 s.
      if (local >= 0.0f && local < 0.06f) {
        sample += 0.35f * std::sin(kTau * 140.0f * local) * decay(local, 60.0f);
      }
    }
    // tanh rounds peaks off smoothly below 1, so the output stays within 0.6 either way.
    out[i] = 0.6f * std::tanh(sample);
  }
}

void climb(std::vector<float>& out, float rate) {
  Noise noise(13);
  BandPass ratchet;
  ratchet.tune(2100.0f, rate, 4.0f);
  const float clickEvery = 1.0f / 8.5f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float local = std::fmod(t, clickEvery);
    // The noise is shaped before it enters the band-pass, so the filter goes on ringing after the
    // burst, like struck metal.
    const float hit = decay(local, 140.0f);
    float sample =
        ratchet(noise.next() * hit) * 1.2f + 0.25f * std::sin(kTau * 3150.0f * local) * hit;
    // The chain motor's hum under it.
    sample += 0.12f * (std::sin(kTau * 50.0f * t) + 0.5f * std::sin(kTau * 100.0f * t));
    out[i] = 0.5f * sample;
  }
}

void drop(std::vector<float>& out, float rate) {
  Noise noise(17);
  BandPass rush;
  const float seconds = static_cast<float>(out.size()) / rate;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = t / std::max(seconds, 0.01f);
    // The swell peaks at about 38 percent of the clip and is back near zero at 77 percent. A 2 s
    // clip is loudest at 0.77 s and practically silent from 1.54 s on.
    const float swell = std::sin(std::numbers::pi_v<float> * std::min(progress * 1.3f, 1.0f));
    rush.tune(300.0f + 2200.0f * swell, rate, 1.2f);
    float sample = rush(noise.next()) * swell * 0.7f;
    // Riders screaming with delight, a little apart.
    for (float voice : {0.0f, 0.13f}) {
      const float local = t - 0.15f - voice;
      if (local < 0.0f) continue;
      // The second voice starts 0.13 s later and lies 0.13 * 120 * 8, about 125 Hz, higher.
      const float pitch = 760.0f + 120.0f * voice * 8.0f + 60.0f * std::sin(kTau * 6.0f * local);
      const float phase = kTau * pitch * local;
      sample += 0.08f * swell * (std::sin(phase) + 0.4f * std::sin(2.0f * phase + 0.5f));
    }
    out[i] = sample;
  }
}

void crash(std::vector<float>& out, float rate) {
  Noise noise(19);
  LowPass body(1800.0f, rate);
  const std::array<float, 3> clangs{420.0f, 1130.0f, 2370.0f};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float n = noise.next();
    float sample = body(n) * decay(t, 3.5f) * 0.9f;
    sample += 0.8f * std::sin(kTau * (38.0f + 60.0f * decay(t, 8.0f)) * t) * decay(t, 4.0f);
    for (float strike : {0.0f, 0.12f, 0.37f}) {
      const float local = t - strike;
      if (local < 0.0f) continue;
      for (size_t c = 0; c < clangs.size(); ++c) {
        // Later strikes ring higher: the one at 0.37 s moves the 420 Hz clang to about 575 Hz.
        sample += 0.12f * std::sin(kTau * clangs[c] * (1.0f + strike) * local) *
                  decay(local, 5.0f + 3.0f * c);
      }
    }
    // Bits rattling down afterwards.
    if (t > 0.3f && noise.unit() > 0.9985f) sample += noise.next() * decay(t - 0.3f, 1.5f);
    // The overlapping layers can add up to more than 1, and tanh squeezes them into range without
    // hard clipping.
    out[i] = std::tanh(sample);
  }
}

// A wreck striking the ground: a heavy thud, the body's steel ringing from
// a few strikes as it settles, and loose parts clattering after.
void impact(std::vector<float>& out, float rate) {
  Noise noise(23);
  LowPass thump(320.0f, rate);
  // Inharmonic, as struck sheet steel rings.
  const std::array<float, 4> rings{640.0f, 1510.0f, 2690.0f, 3970.0f};
  struct Strike {
    float at;
    float strength;
  };
  const std::array<Strike, 4> strikes{
      {{0.0f, 1.0f}, {0.06f, 0.55f}, {0.15f, 0.4f}, {0.31f, 0.25f}}};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float n = noise.next();
    // The thud: a falling low tone with a short burst of dull noise.
    const float attack = std::min(1.0f, t * 600.0f);
    float sample =
        attack * 1.1f * std::sin(kTau * (34.0f + 70.0f * decay(t, 14.0f)) * t) * decay(t, 5.5f);
    sample += attack * 1.4f * thump(n) * decay(t, 11.0f);
    for (const Strike& strike : strikes) {
      const float local = t - strike.at;
      if (local < 0.0f) continue;
      for (size_t r = 0; r < rings.size(); ++r) {
        const float pitch = rings[r] * (1.0f + 0.07f * strike.at);
        sample += strike.strength * 0.09f * std::sin(kTau * pitch * local) *
                  decay(local, 9.0f + 5.0f * static_cast<float>(r));
      }
      // The strikes reuse this sample's n rather than drawing again, so their number doesn't
      // affect how fast the noise advances.
      sample += strike.strength * 0.25f * n * decay(local, 60.0f);
    }
    // Loose bits rattling: sparse ticks dying away.
    if (t > 0.08f && noise.unit() > 0.9975f) sample += 0.6f * noise.next() * decay(t - 0.08f, 3.0f);
    out[i] = std::tanh(sample);
  }
}

// A cheerful loop: bass, chords, a melody and drums, in whole bars so that it
// repeats seamlessly.
void music(std::vector<float>& out, float rate, uint32_t seed) {
  const float seconds = static_cast<float>(out.size()) / rate;
  // The length is split into whole bars of roughly 2 s and the tempo gives way: 7 s rounds to 4
  // bars of 1.75 s. The length comes from the buffer, so the buffer must already have its final
  // size, without a seam tail.
  const int bars = std::max(1, static_cast<int>(std::lround(seconds / 2.0f)));
  const float bar = seconds / static_cast<float>(bars);
  const float beat = bar / 4.0f;
  // I - V - vi - IV in C.
  constexpr std::array<std::array<int, 3>, 4> kChords{
      {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
  constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
  Noise pick(seed);
  // 32 eighth notes make four bars, the same span as the chord cycle.
  std::array<int, 32> melody{};
  for (int& note : melody) {
    const float r = pick.unit();
    // -1 is a rest, a quarter of the steps on average, and uses up no second draw. The factor 4.99
    // keeps the index within 0 to 4. With r = 0.95 and a second draw of 0.5 the note is 72 + 4 +
    // 12 = 88.
    note = r < 0.25f ? -1
                     : 72 + kScale[static_cast<size_t>(pick.unit() * 4.99f)] + (r > 0.9f ? 12 : 0);
  }
  // The drums have their own noise stream, so they don't depend on how many draws the melody took.
  Noise drums(seed + 1);
  LowPass soften(3500.0f, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const int barIndex = static_cast<int>(t / bar);
    const auto& chord = kChords[static_cast<size_t>(barIndex % 4)];
    const float inBeat = std::fmod(t, beat);
    const float inEighth = std::fmod(t, beat * 0.5f);
    const int beatIndex = static_cast<int>(t / beat) % 4;

    float sample = 0.0f;
    // Bass on eighths: a soft triangle.
    const float bassPhase = std::fmod(pitchOf(chord[0] - 24) * t, 1.0f);
    // A triangle wave from the phase: 1 at phase 0, -1 at phase 0.5 and back. The envelope
    // restarts with each eighth.
    sample += 0.28f * (4.0f * std::abs(bassPhase - 0.5f) - 1.0f) * decay(inEighth, 5.0f);
    // Chord stabs on the off-beats.
    if (inBeat > beat * 0.5f) {
      const float local = inBeat - beat * 0.5f;
      for (int note : chord)
        sample += 0.06f * std::sin(kTau * pitchOf(note) * t) * decay(local, 7.0f);
    }
    // The tune, an eighth note at a time.
    const int step = static_cast<int>(t / (beat * 0.5f)) % static_cast<int>(melody.size());
    if (melody[static_cast<size_t>(step)] >= 0) {
      const float phase = std::fmod(pitchOf(melody[static_cast<size_t>(step)]) * t, 1.0f);
      const float pulse = phase < 0.3f ? 1.0f : -1.0f;
      // The last factor fades the note in over 2.5 ms, which softens the click of the pulse wave's
      // start.
      sample += 0.07f * pulse * decay(inEighth, 6.0f) * std::min(1.0f, inEighth * 400.0f);
    }
    // Kick on every beat, snare on two and four, hats on eighths.
    sample += 0.5f * std::sin(kTau * (50.0f + 90.0f * decay(inBeat, 30.0f)) * inBeat) *
              decay(inBeat, 9.0f);
    const float n = drums.next();
    if (beatIndex == 1 || beatIndex == 3) sample += 0.22f * n * decay(inBeat, 18.0f);
    sample += 0.05f * n * decay(inEighth, 90.0f);
    out[i] = 0.7f * soften(sample);
  }
}

void chime(std::vector<float>& out, float rate) {
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    float sample = std::sin(kTau * 988.0f * t) * decay(t, 6.0f);
    // The second, higher tone joins 90 ms after the first, which is still ringing.
    if (t > 0.09f) sample += std::sin(kTau * 1319.0f * (t - 0.09f)) * decay(t - 0.09f, 6.0f);
    out[i] = 0.3f * sample;
  }
}

bool loops(SoundKind kind) {
  return kind == SoundKind::StationAmbience || kind == SoundKind::RideRumble ||
         kind == SoundKind::Music;
}

// Fades the extra tail over the head so that the last sample leads into the
// first.
void closeLoop(std::vector<float>& samples, size_t length) {
  // Without a tail there is nothing to blend, so one-shots and music pass through unchanged.
  if (samples.size() <= length) return;
  const size_t seam = samples.size() - length;
  for (size_t i = 0; i < seam; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(seam);
    // At i = 0 the head is wholly samples[length], the sample generated right after the last one
    // kept, so the jump back to the start continues the sound. The weight then shifts to the
    // original head. With a length of 88200 and a seam of 11025, both count about half near i =
    // 5512.
    samples[i] = samples[i] * t + samples[length + i] * (1.0f - t);
  }
  samples.resize(length);
}

}  // namespace

SoundKind soundKindOf(std::string_view clipName) {
  const std::string name = lower(clipName);
  // The first match wins, so the order of these tests is part of the rule: "stationMusic" is music
  // and "trackStart" is a start. The broad words of the rumble come last.
  if (hasAny(name, {"impact", "thud"})) return SoundKind::Impact;
  if (hasAny(name, {"crash", "collide", "collision", "explo", "smash", "hit"}))
    return SoundKind::Crash;
  if (hasAny(name, {"music", "theme", "song"})) return SoundKind::Music;
  if (hasAny(name, {"button", "click", "tap", "press"})) return SoundKind::Click;
  if (hasAny(name, {"station", "ambien", "crowd", "people", "platform"})) {
    return SoundKind::StationAmbience;
  }
  if (hasAny(name, {"start", "bell", "depart"})) return SoundKind::RideStart;
  if (hasAny(name, {"climb", "chain", "lift"})) return SoundKind::Climb;
  if (hasAny(name, {"drop", "fall", "whoosh", "scream"})) return SoundKind::Drop;
  if (hasAny(name, {"rumble", "ride", "roll", "track", "bg", "background", "loop", "rc"})) {
    return SoundKind::RideRumble;
  }
  return SoundKind::Chime;
}

std::vector<float> synthesizeClip(std::string_view clipName, double seconds, int sampleRate) {
  const SoundKind kind = soundKindOf(clipName);
  // Low rates and short lengths are raised to 8000 Hz and 0.02 s, so the generators get a buffer
  // that isn't empty.
  const float rate = static_cast<float>(std::max(sampleRate, 8000));
  const size_t length = static_cast<size_t>(std::max(seconds, 0.02) * rate);
  // Loops are made longer by the part closeLoop() blends away: 0.25 s for a clip of 2 s, but 0.1 s
  // for one of 0.4 s, as the seam is held to a quarter of the clip.
  const size_t seam =
      loops(kind) ? static_cast<size_t>(std::min(kLoopSeam, seconds * 0.25) * rate) : 0;
  std::vector<float> samples(length + seam, 0.0f);
  const uint32_t seed = seedOf(clipName);
  switch (kind) {
    case SoundKind::Click:
      click(samples, rate);
      break;
    case SoundKind::StationAmbience:
      stationAmbience(samples, rate, seed);
      break;
    case SoundKind::RideStart:
      rideStart(samples, rate);
      break;
    case SoundKind::RideRumble:
      rideRumble(samples, rate, seed);
      break;
    case SoundKind::Climb:
      climb(samples, rate);
      break;
    case SoundKind::Drop:
      drop(samples, rate);
      break;
    case SoundKind::Crash:
      crash(samples, rate);
      break;
    case SoundKind::Impact:
      impact(samples, rate);
      break;
    case SoundKind::Music:
      // Music is cut into whole bars of the loop itself; no seam needed.
      samples.resize(length);
      music(samples, rate, seed);
      break;
    case SoundKind::Chime:
      chime(samples, rate);
      break;
  }
  closeLoop(samples, length);
  // Clips that don't loop end softly instead of being cut off.
  if (!loops(kind)) {
    // The fade covers the last 10 ms, or the whole clip if that is shorter. It counts back from
    // the end, so the very last sample becomes 0.
    const size_t fade = std::min(samples.size(), static_cast<size_t>(0.01f * rate));
    for (size_t i = 0; i < fade; ++i) {
      samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
  }
  // Some generators, such as rideStart() and drop(), add up their layers without a limit of their
  // own.
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

}  // namespace cc
