#include "shell/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace tess {

namespace {

constexpr float kRate = eng::AudioClip::kRate;
constexpr float kTwoPi = 6.2831853f;

// A mono buffer that notes are mixed into, then written as a clip.
struct Track {
  std::vector<float> s;
  // A loop: notes that ring past the end carry on from the start, so the seam does not click.
  bool wrap = false;
  explicit Track(float seconds, bool loop = false) : s(static_cast<size_t>(seconds * kRate), 0.0f), wrap(loop) {}
  // A soft bell-like note: sine plus a quiet octave, quick attack, exponential decay.
  void Note(float start, float freq, float length, float gain, float decay = 6, float bright = 0.25f) {
    size_t a = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    // The sines and the decay by recurrence (a rotation and a constant factor per sample): the
    // music is a minute of notes, made at every start.
    const double w1 = kTwoPi * freq / kRate, w2 = 2 * w1;
    const double c1 = 2 * std::cos(w1), c2 = 2 * std::cos(w2);
    double y1 = 0, y1Before = -std::sin(w1), y2 = 0, y2Before = -std::sin(w2);
    const double fall = std::exp(-decay / kRate);
    double decayed = 1;
    for (size_t i = 0; i < n && (wrap || a + i < s.size()); ++i) {
      float t = i / kRate;
      float env = std::min(1.0f, t / 0.005f) * static_cast<float>(decayed) * std::min(1.0f, (length - t) / 0.02f);
      s[(a + i) % s.size()] += gain * env * static_cast<float>(y1 + bright * y2);
      const double y1Next = c1 * y1 - y1Before, y2Next = c2 * y2 - y2Before;
      y1Before = y1;
      y1 = y1Next;
      y2Before = y2;
      y2 = y2Next;
      decayed *= fall;
    }
  }
  // A short filtered noise burst (the soft "tk" of a pencil mark).
  void Tick(float start, float length, float gain, float tone) {
    size_t a = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    uint32_t seed = 12345;
    float low = 0;
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      float t = i / kRate;
      seed = seed * 1664525u + 1013904223u;
      float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
      low += tone * (noise - low);  // one-pole low-pass: lower tone, duller tick
      float env = std::min(1.0f, t / 0.002f) * std::exp(-60 * t);
      s[a + i] += gain * env * low;
    }
  }
  // A pitch sweep (the mistake buzz, the coin chirp).
  void Sweep(float start, float f0, float f1, float length, float gain, bool square) {
    size_t a = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      float t = i / kRate;
      float f = f0 + (f1 - f0) * t / length;
      phase += kTwoPi * f / kRate;
      float v = std::sin(phase);
      if (square) v = std::tanh(3 * v);
      float env = std::min(1.0f, t / 0.004f) * std::min(1.0f, (length - t) / 0.03f);
      s[a + i] += gain * env * v;
    }
  }
  std::vector<int16_t> Samples() const {
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      // Round half away from zero without lround's cost: this runs for every sample of the music.
      const float x = std::clamp(s[i], -1.0f, 1.0f) * 32000;
      out[i] = static_cast<int16_t>(x + (x < 0 ? -0.5f : 0.5f));
    }
    return out;
  }
};

// A clip whose notes `write` puts into a track of `seconds` when it is first played, so a
// start that plays nothing, and a silent mixer, make no samples.
template <typename Write>
eng::AudioClipPtr Lazy(const char* name, float seconds, Write write, bool loop = false) {
  return eng::AudioClip::Lazy(name, static_cast<size_t>(seconds * kRate), [seconds, write, loop] {
    Track t(seconds, loop);
    write(t);
    return t.Samples();
  });
}

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A slow arpeggio over four chords with a bass note, as a seamless loop.
eng::AudioClipPtr Music(const char* name, const std::array<std::array<int, 3>, 4>& chords, float beat, int pattern) {
  constexpr int beatsPerChord = 8;
  return Lazy(
      name, beat * beatsPerChord * 4,
      [chords, beat, pattern](Track& t) {
        for (int c = 0; c < 4; ++c) {
          float chordStart = c * beatsPerChord * beat;
          t.Note(chordStart, Midi(chords[c][0] - 12), beat * beatsPerChord, 0.16f, 0.8f, 0.1f);
          for (int b = 0; b < beatsPerChord; ++b) {
            int idx = pattern == 0 ? (b % 4 == 3 ? 1 : b % 4) : (b * 2) % 3;
            int octave = (b / 4) % 2 ? 12 : 0;
            t.Note(chordStart + b * beat, Midi(chords[c][idx] + octave), beat * 2.2f, 0.11f, 2.2f);
          }
        }
      },
      true);
}

GameSounds Make() {
  GameSounds g;
  g.buttonClick = Lazy("button", 0.09f, [](Track& t) {
    t.Note(0, 1320, 0.09f, 0.35f, 45, 0.1f);
  });
  g.lineComplete = Lazy("line", 0.5f, [](Track& t) {
    // Quiet enough that a row and a column completed by one fill, over the music, stay clear
    // of full scale.
    t.Note(0, Midi(76), 0.4f, 0.2f, 8);
    t.Note(0.08f, Midi(83), 0.42f, 0.2f, 7);
  });
  g.win = Lazy("win", 1.6f, [](Track& t) {
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) t.Note(i * 0.12f, Midi(notes[i]), 1.2f, 0.18f, 3);
    t.Note(0.5f, Midi(88), 1.1f, 0.15f, 2.5f);
  });
  g.mistake = Lazy("mistake", 0.3f, [](Track& t) {
    t.Sweep(0, 220, 150, 0.28f, 0.22f, true);
  });
  g.coin = Lazy("coin", 0.35f, [](Track& t) {
    t.Note(0, Midi(88), 0.12f, 0.25f, 20);
    t.Note(0.07f, Midi(95), 0.28f, 0.25f, 10);
  });
  // Fill: a soft pencil tick with a low C under it.
  g.fill = Lazy("fill", 0.12f, [](Track& t) {
    t.Tick(0, 0.06f, 0.35f, 0.35f);
    t.Note(0, Midi(60), 0.1f, 0.14f, 40, 0.05f);
  });
  // Cross: a duller, lower tick, quieter than a fill.
  g.cross = Lazy("cross", 0.1f, [](Track& t) {
    t.Tick(0, 0.05f, 0.28f, 0.15f);
    t.Note(0, Midi(55), 0.08f, 0.1f, 50, 0.05f);
  });
  g.hint = Lazy("hint", 0.45f, [](Track& t) {
    t.Note(0, Midi(79), 0.2f, 0.22f, 14);
    t.Note(0.09f, Midi(84), 0.34f, 0.22f, 9);
  });
  g.unlock = Lazy("unlock", 0.5f, [](Track& t) {
    int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) t.Note(i * 0.07f, Midi(notes[i]), 0.35f, 0.2f, 9);
  });
  g.flash = Lazy("flash", 0.25f, [](Track& t) {
    t.Note(0, Midi(96), 0.22f, 0.12f, 18, 0.4f);
    t.Note(0.03f, Midi(100), 0.2f, 0.08f, 20, 0.4f);
  });
  g.music.push_back(Music("music-1", {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, 0.42f, 0));
  g.music.push_back(Music("music-2", {{{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 60, 64}}}, 0.46f, 1));
  g.music.push_back(Music("music-3", {{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}}, 0.5f, 0));
  return g;
}

}  // namespace

const GameSounds& Sounds() {
  static const GameSounds sounds = Make();
  return sounds;
}

}  // namespace tess
