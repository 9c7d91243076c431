// Synthesised sound effects, encoded as mono Ogg Vorbis: the hover tick (4), the click (6), the
// confirming chime (8), the running patter (9), the thud of a title letter landing (12), the
// dog's three barks (20, 21, 22) and the title music (64, a looping tune). Every sound is made from sines, enveloped noise and simple filters
// with a fixed seed, so the files come out the same on every run.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demo_data.h"
#include "tools/ogg_encode.h"

namespace demo {

namespace {

constexpr int kRate = 22050;

using Samples = std::vector<float>;

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

double Time(std::size_t i) { return static_cast<double>(i) / kRate; }

// Adds a sine whose pitch glides from f0 to f1, under an attack and an exponential decay.
void AddTone(Samples& s, double start, double f0, double f1, double attack, double decay,
             double gain) {
  double phase = 0;
  for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
    const double t = Time(i) - start;
    const double f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.7));
    phase += 2 * M_PI * f / kRate;
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    s[i] += static_cast<float>(gain * env * std::sin(phase));
  }
}

// Adds noise through a one-pole low-pass (cutoff in Hz) under an attack and a decay.
void AddNoise(Samples& s, Rng& rng, double start, double cutoff, double attack, double decay,
              double gain) {
  const double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
  double y = 0;
  for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
    const double t = Time(i) - start;
    y += a * (rng.Range(-1, 1) - y);
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    s[i] += static_cast<float>(gain * env * y);
  }
}

// Keeps the loudest sample at `peak` and fades the last few milliseconds out.
void Finish(Samples& s, double peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  const float scale = top > 0 ? static_cast<float>(peak / top) : 1.0f;
  const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] *= scale;
    const std::size_t left = s.size() - i;
    if (left < fade) s[i] *= static_cast<float>(left) / fade;
  }
}

// Encodes mono samples as an Ogg Vorbis stream.
std::string EncodeOgg(const Samples& pcm, int serial) {
  std::string out = EncodeOggVorbis(pcm, 1, kRate, 0.4f, serial, "make_demo_data");
  if (out.empty()) DataSet::Fail("the Vorbis encoder refused");
  return out;
}

void AddSound(DataSet& data, int id, const std::string& relative, const Samples& pcm,
              const std::string& volume) {
  data.WriteText(relative, EncodeOgg(pcm, 1000 + id));
  data.AddAudio(id, relative, false, volume);
}

// 4: a soft, bright tick as a control lights up.
Samples Hover() {
  Samples s = Silence(0.07);
  AddTone(s, 0, 1320, 1760, 0.002, 0.014, 1.0);
  AddTone(s, 0, 2640, 3520, 0.002, 0.008, 0.25);
  Finish(s, 0.32);
  return s;
}

// 6: a wooden "tock" for a click.
Samples Click() {
  Rng rng(6);
  Samples s = Silence(0.11);
  AddTone(s, 0, 980, 560, 0.001, 0.022, 1.0);
  AddTone(s, 0, 1960, 1200, 0.001, 0.010, 0.3);
  AddNoise(s, rng, 0, 3500, 0.0005, 0.004, 0.6);
  Finish(s, 0.6);
  return s;
}

// 9: four quick soft footfalls on grass, about 0.4 s; it plays once and is not looped.
Samples Running() {
  Rng rng(9);
  Samples s = Silence(0.42);
  const double steps[] = {0.0, 0.1, 0.2, 0.3};
  for (int i = 0; i < 4; ++i) {
    const double g = (i % 2) ? 0.8 : 1.0;
    AddNoise(s, rng, steps[i], 900, 0.003, 0.028, 0.9 * g);
    AddNoise(s, rng, steps[i] + 0.01, 4200, 0.004, 0.02, 0.18 * g);  // the grass rustling
    AddTone(s, steps[i], 150, 95, 0.002, 0.03, 0.7 * g);
  }
  Finish(s, 0.5);
  return s;
}

// 8: a small two-note bell, for a prize, a bought level or a cheat code that took.
Samples Chime() {
  Samples s = Silence(0.7);
  for (auto [start, f] : {std::pair{0.0, 1046.5}, {0.09, 1568.0}}) {
    AddTone(s, start, f, f, 0.003, 0.22, 1.0);
    AddTone(s, start, f * 2.76, f * 2.76, 0.002, 0.07, 0.25);  // the bell's bright partial
    AddTone(s, start, f * 0.5, f * 0.5, 0.004, 0.3, 0.2);
  }
  Finish(s, 0.55);
  return s;
}

// 12: a soft, deep thud, as a heavy woollen letter lands on the grass.
Samples Thud() {
  Rng rng(12);
  Samples s = Silence(0.3);
  AddTone(s, 0, 110, 48, 0.002, 0.07, 1.0);
  AddNoise(s, rng, 0, 600, 0.001, 0.03, 0.5);
  Finish(s, 0.7);
  return s;
}

// The predators' and the rescue's sounds: the bleat of a carried sheep (10), the bonus jingle of
// a sheep saved (11), the eagle's cry as its shadow catches a sheep (13), the wolf's howl (14)
// and yelp when a bark hits it (19), and the bandit's swing at the dog (26) and his sack thrown
// over a sheep (27).

// Adds an animal call whose pitch glides linearly from f0 to f1 over `length` seconds, with a vibrato of
// `depth` (a share of the pitch) at `rate` Hz, the given harmonics' weights, under an attack and a
// release at the end.
void AddCall(Samples& s, double start, double length, double f0, double f1, double rate,
              double depth, std::initializer_list<double> harmonics, double attack, double release,
              double gain) {
  double phase = 0;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t last = std::min(s.size(), static_cast<std::size_t>((start + length) * kRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = Time(i) - start;
    const double f = (f0 + (f1 - f0) * t / length) * (1 + depth * std::sin(2 * M_PI * rate * t));
    phase += 2 * M_PI * f / kRate;
    const double env = std::min({1.0, t / attack, (length - t) / release});
    double v = 0;
    int k = 1;
    for (double h : harmonics) v += h * std::sin(k++ * phase);
    s[i] += static_cast<float>(gain * env * v);
  }
}

// 10: a carried sheep's frightened bleat, "meh-eh-eh", about 0.8 s; restarted while it is carried.
Samples Bleat() {
  Rng rng(10);
  Samples s = Silence(0.85);
  AddCall(s, 0.02, 0.75, 520, 430, 11, 0.05, {1.0, 0.7, 0.45, 0.3, 0.15}, 0.03, 0.2, 1.0);
  AddNoise(s, rng, 0.02, 2500, 0.02, 0.3, 0.08);  // breath
  // The bleat's tremble: the voice pulses in loudness.
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * M_PI * 7 * Time(i)));
  Finish(s, 0.6);
  return s;
}

// 11: "Sheep save bonus!": a bright rising arpeggio with a held top note.
Samples Bonus() {
  Samples s = Silence(0.8);
  const double notes[] = {784.0, 988.0, 1175.0, 1568.0};
  for (int i = 0; i < 4; ++i) {
    const double t = 0.07 * i;
    const double decay = i == 3 ? 0.3 : 0.1;
    AddTone(s, t, notes[i], notes[i], 0.003, decay, 1.0);
    AddTone(s, t, notes[i] * 2, notes[i] * 2, 0.003, decay * 0.5, 0.3);
  }
  Finish(s, 0.55);
  return s;
}

// 13: the eagle's cry as it stoops, a high scream that falls away, about 0.9 s.
Samples EagleCry() {
  Rng rng(13);
  Samples s = Silence(0.95);
  AddCall(s, 0.0, 0.35, 2400, 2900, 28, 0.03, {1.0, 0.35, 0.15}, 0.01, 0.08, 1.0);
  AddCall(s, 0.3, 0.6, 2800, 1700, 24, 0.04, {1.0, 0.4, 0.2}, 0.02, 0.35, 0.9);
  AddNoise(s, rng, 0.0, 5000, 0.01, 0.4, 0.12);  // the rush of air
  Finish(s, 0.5);
  return s;
}

// 14: the wolf's howl, rising and then held and falling, lasting the howl's 95 ticks.
Samples Howl() {
  Samples s = Silence(0.95);
  AddCall(s, 0.0, 0.3, 300, 520, 5, 0.01, {1.0, 0.25, 0.08}, 0.08, 0.02, 1.0);
  AddCall(s, 0.29, 0.64, 520, 380, 5.5, 0.02, {1.0, 0.25, 0.08}, 0.02, 0.3, 1.0);
  Finish(s, 0.6);
  return s;
}

// 19: the wolf's yelp when a bark hits it: short and high, falling fast.
Samples Yelp() {
  Rng rng(19);
  Samples s = Silence(0.3);
  AddCall(s, 0.0, 0.22, 1300, 700, 0, 0, {1.0, 0.5, 0.2}, 0.005, 0.1, 1.0);
  AddNoise(s, rng, 0.0, 3000, 0.002, 0.04, 0.25);
  Finish(s, 0.7);
  return s;
}

// 26: the bandit's swing at the dog: a whoosh and a dull knock.
Samples Swing() {
  Rng rng(26);
  Samples s = Silence(0.4);
  AddNoise(s, rng, 0.0, 1800, 0.12, 0.05, 0.5);
  AddTone(s, 0.16, 140, 70, 0.002, 0.06, 1.0);
  AddNoise(s, rng, 0.16, 700, 0.001, 0.03, 0.6);
  Finish(s, 0.7);
  return s;
}

// 27: the bandit's sack thrown over a sheep: a rustle of cloth and a short muffled bleat.
Samples Sack() {
  Rng rng(27);
  Samples s = Silence(0.5);
  for (double t : {0.0, 0.06, 0.14}) AddNoise(s, rng, t, 2600, 0.01, 0.05, 0.6);
  AddCall(s, 0.2, 0.25, 480, 420, 10, 0.04, {1.0, 0.5, 0.2}, 0.02, 0.1, 0.35);
  Finish(s, 0.6);
  return s;
}

double MidiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A soft wind-like voice: a sine with a little second and third harmonic under a slow attack
// and a release at the note's end, with a touch of vibrato.
void AddVoice(Samples& s, double start, double length, int note, double gain) {
  const double f = MidiFrequency(note);
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>((length + 0.25) * kRate);
  double phase = 0;
  for (std::size_t i = first; i < s.size() && i < first + count; ++i) {
    const double t = Time(i) - start;
    phase += 2 * M_PI * f * (1 + 0.004 * std::sin(2 * M_PI * 5.2 * t)) / kRate;
    double env = std::min(1.0, t / 0.04);
    if (t > length) env *= std::exp(-(t - length) / 0.06);
    env *= 0.75 + 0.25 * std::exp(-t / 0.3);
    s[i] += static_cast<float>(gain * env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)));
  }
}

// A plucked bass note.
void AddPluck(Samples& s, double start, int note, double gain) {
  const double f = MidiFrequency(note);
  AddTone(s, start, f, f, 0.004, 0.35, gain);
  AddTone(s, start, 2 * f, 2 * f, 0.003, 0.12, gain * 0.3);
}

// 64: the title music, a calm pastoral tune over plucked bass and soft chords, eight bars at
// 100 beats a minute that end in silence so that the loop joins without a seam.
Samples TitleMusic() {
  constexpr double kBeat = 0.6;
  Samples s = Silence(32 * kBeat);
  struct Note {
    double beat, length;
    int note;
  };
  const Note melody[] = {
      {0, 1, 74}, {1, 0.5, 71}, {1.5, 0.5, 67}, {2, 1, 71}, {3, 1, 74},
      {4, 1.5, 76}, {5.5, 0.5, 74}, {6, 1, 72}, {7, 1, 69},
      {8, 1, 71}, {9, 0.5, 67}, {9.5, 0.5, 69}, {10, 1, 71}, {11, 1, 72},
      {12, 3, 74},
      {16, 1, 76}, {17, 0.5, 79}, {17.5, 0.5, 76}, {18, 1, 74}, {19, 1, 71},
      {20, 1.5, 72}, {21.5, 0.5, 71}, {22, 1, 69}, {23, 1, 67},
      {24, 1, 69}, {25, 0.5, 71}, {25.5, 0.5, 72}, {26, 1, 71}, {27, 1, 69},
      {28, 2.5, 67},
  };
  for (const Note& n : melody) AddVoice(s, n.beat * kBeat, n.length * kBeat * 0.92, n.note, 0.5);
  // One chord a bar: root for the bass, three notes for the pad.
  const int chords[8][4] = {{43, 59, 62, 67}, {48, 60, 64, 67}, {43, 59, 62, 67}, {50, 57, 62, 66},
                            {48, 60, 64, 67}, {45, 57, 60, 64}, {50, 57, 62, 66}, {43, 59, 62, 67}};
  for (int bar = 0; bar < 8; ++bar) {
    const double t = bar * 4 * kBeat;
    AddPluck(s, t, chords[bar][0], 0.45);
    AddPluck(s, t + 2 * kBeat, chords[bar][0] + 7, 0.3);
    const double pad = bar == 7 ? 2.5 : 3.7;
    for (int k = 1; k < 4; ++k) AddVoice(s, t, pad * kBeat, chords[bar][k], 0.09);
  }
  Finish(s, 0.6);
  return s;
}

// 20..22: the dog's barks, one to three short yaps: a pitched tone that falls, with a breathy
// noise burst, each variant a little different in pitch and length.
Samples Bark(int variant) {
  Rng rng(2000 + variant);
  const double pitch[] = {560, 640, 500};
  const int yaps = variant + 1;
  Samples s = Silence(0.12 + 0.13 * yaps);
  for (int k = 0; k < yaps; ++k) {
    const double t = 0.01 + 0.13 * k;
    const double f = pitch[variant] * (1.0 - 0.06 * k);
    AddTone(s, t, f * 1.5, f * 0.7, 0.004, 0.05, 1.0);
    AddTone(s, t, f * 3.0, f * 1.4, 0.004, 0.03, 0.35);
    AddNoise(s, rng, t, 1800, 0.003, 0.035, 0.6);
  }
  Finish(s, 0.8);
  return s;
}

}  // namespace

void MakeSounds(DataSet& data) {
  AddSound(data, 20, "Data/Sound/bark1.ogg", Bark(0), "");
  AddSound(data, 21, "Data/Sound/bark2.ogg", Bark(1), "");
  AddSound(data, 22, "Data/Sound/bark3.ogg", Bark(2), "");
  AddSound(data, 4, "Data/Sound/hover.ogg", Hover(), "");
  AddSound(data, 6, "Data/Sound/click.ogg", Click(), "");
  AddSound(data, 8, "Data/Sound/chime.ogg", Chime(), "");
  AddSound(data, 9, "Data/Sound/run.ogg", Running(), "0.8");
  AddSound(data, 12, "Data/Sound/thud.ogg", Thud(), "");
  AddSound(data, 10, "Data/Sound/bleat.ogg", Bleat(), "");
  AddSound(data, 11, "Data/Sound/bonus.ogg", Bonus(), "");
  AddSound(data, 13, "Data/Sound/eagle_cry.ogg", EagleCry(), "0.8");
  AddSound(data, 14, "Data/Sound/howl.ogg", Howl(), "");
  AddSound(data, 19, "Data/Sound/yelp.ogg", Yelp(), "");
  AddSound(data, 26, "Data/Sound/swing.ogg", Swing(), "");
  AddSound(data, 27, "Data/Sound/sack.ogg", Sack(), "");
  data.WriteText("Data/Music/title.ogg", EncodeOgg(TitleMusic(), 1064));
  data.AddAudio(64, "Data/Music/title.ogg", true, "0.8");
}

}  // namespace demo
