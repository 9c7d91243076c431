// Synthesised sound effects, encoded as mono Ogg Vorbis: the hover tick (4), the click (6) and
// the running patter (9). Every sound is made from sines, enveloped noise and simple filters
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

}  // namespace

void MakeSounds(DataSet& data) {
  AddSound(data, 4, "Data/Sound/hover.ogg", Hover(), "");
  AddSound(data, 6, "Data/Sound/click.ogg", Click(), "");
  AddSound(data, 9, "Data/Sound/run.ogg", Running(), "0.8");
}

}  // namespace demo
