// The music of the quest maps and of the levels (tools/quest_layout.h names the ids) and of the
// credits (70): short looping tunes, each a melody over a bar-by-bar accompaniment, rendered
// from a plucked string (a delay line with a damped average, the classic plucked-string
// algorithm) and a soft reed voice of odd harmonics, then encoded as mono Ogg Vorbis. Every tune
// ends its last bar in silence, so that the loop joins without a click.
#include <cmath>
#include <string>
#include <vector>

#include "tools/demo_data.h"
#include "tools/ogg_encode.h"
#include "tools/quest_layout.h"

namespace demo {

namespace {

constexpr int kRate = 22050;

struct Note {
  double beat, length;
  int pitch;  // MIDI note number
};

struct Tune {
  double beat_seconds;
  int bars;                   // four beats each
  std::vector<Note> melody;   // the reed voice
  std::vector<int> roots;     // one bass root per bar, plucked on beats 1 and 3
  std::vector<int> thirds;    // interval of the chord's third above the root (3 minor, 4 major)
  double melody_gain, pluck_gain;
};

double Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// A plucked string: a burst of noise circulating in a delay line one period long, averaged and
// damped on every pass, so that it starts bright and mellows as it fades.
void Pluck(std::vector<float>& out, double start, int pitch, double seconds, double gain, Rng& rng) {
  const int period = std::max(2, static_cast<int>(kRate / Frequency(pitch)));
  std::vector<double> line(period);
  for (double& v : line) v = rng.Range(-1, 1);
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(seconds * kRate);
  double last = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const std::size_t k = i % period;
    const double v = line[k];
    line[k] = 0.996 * 0.5 * (v + last);
    last = v;
    const double release = i + kRate / 50 > count ? static_cast<double>(count - i) / (kRate / 50) : 1.0;
    out[first + i] += static_cast<float>(gain * v * release);
  }
}

// A reed voice: the odd harmonics of the note under a gentle swell and a short release.
void Reed(std::vector<float>& out, double start, double length, int pitch, double gain) {
  const double f = Frequency(pitch);
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>((length + 0.12) * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / 0.06) * (0.8 + 0.2 * std::cos(t * 3.0));
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / 0.12);
    const double w = 2 * M_PI * f * t + 0.03 * std::sin(2 * M_PI * 4.6 * t);
    out[first + i] += static_cast<float>(gain * env * (std::sin(w) + std::sin(3 * w) / 5 + std::sin(5 * w) / 14));
  }
}

std::string Render(const Tune& tune, int serial) {
  const double bar = 4 * tune.beat_seconds;
  std::vector<float> pcm(static_cast<std::size_t>(tune.bars * bar * kRate), 0.0f);
  Rng rng(static_cast<uint32_t>(serial));
  for (const Note& n : tune.melody)
    Reed(pcm, n.beat * tune.beat_seconds, n.length * tune.beat_seconds * 0.9, n.pitch, tune.melody_gain);
  for (int b = 0; b < tune.bars; ++b) {
    const int root = tune.roots[b % tune.roots.size()];
    const int third = tune.thirds[b % tune.thirds.size()];
    const double t = b * bar;
    const bool last = b == tune.bars - 1;
    Pluck(pcm, t, root, last ? bar * 0.8 : bar / 2, tune.pluck_gain, rng);
    if (!last) Pluck(pcm, t + bar / 2, root + 7, bar / 2, tune.pluck_gain * 0.7, rng);
    for (int k = 1; k <= 3; ++k) {
      const int pitch = root + 12 + (k == 1 ? third : k == 2 ? 7 : 12);
      Pluck(pcm, t + k * tune.beat_seconds, pitch, tune.beat_seconds, tune.pluck_gain * 0.35, rng);
    }
  }
  float peak = 0;
  for (float v : pcm) peak = std::max(peak, std::fabs(v));
  const std::size_t fade = kRate / 100;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] *= peak > 0 ? 0.7f / peak : 1.0f;
    if (pcm.size() - i < fade) pcm[i] *= static_cast<float>(pcm.size() - i) / fade;
  }
  const std::string ogg = EncodeOggVorbis(pcm, 1, kRate, 0.3f, serial, "make_demo_data");
  if (ogg.empty()) DataSet::Fail("the Vorbis encoder refused a tune");
  return ogg;
}

// 72, the quest maps: a light walking tune in G major.
Tune MapTune() {
  return {0.5, 8,
          {{0, 1, 67}, {1, 1, 71}, {2, 1, 74}, {3, 1, 71}, {4, 1.5, 72}, {5.5, 0.5, 71}, {6, 2, 69},
           {8, 1, 71}, {9, 1, 74}, {10, 1, 79}, {11, 1, 78}, {12, 3, 76},
           {16, 1, 74}, {17, 1, 72}, {18, 1, 71}, {19, 1, 69}, {20, 1.5, 71}, {21.5, 0.5, 72}, {22, 2, 74},
           {24, 1, 72}, {25, 1, 71}, {26, 1, 69}, {27, 1, 66}, {28, 3, 67}},
          {43, 48, 50, 43, 40, 45, 50, 43}, {4, 4, 4, 4, 3, 3, 4, 4}, 0.32, 0.5};
}

// 71, the levels of the first quests: a brisk tune in D major over a busy bass.
Tune LevelTune() {
  return {0.4, 8,
          {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 1, 78}, {2, 1, 74}, {3, 1, 69},
           {4, 0.5, 71}, {4.5, 0.5, 73}, {5, 1, 74}, {6, 2, 71},
           {8, 0.5, 69}, {8.5, 0.5, 71}, {9, 1, 73}, {10, 1, 76}, {11, 1, 73}, {12, 3, 74},
           {16, 1, 78}, {17, 1, 81}, {18, 1, 78}, {19, 1, 74}, {20, 1, 76}, {21, 1, 73}, {22, 2, 69},
           {24, 1, 71}, {25, 1, 73}, {26, 1, 76}, {27, 1, 73}, {28, 3, 74}},
          {38, 43, 45, 38, 47, 43, 45, 38}, {4, 4, 4, 4, 3, 4, 4, 4}, 0.3, 0.55};
}

// 73, the last level: the same drive in a darker A minor.
Tune FinalTune() {
  return {0.36, 8,
          {{0, 1, 69}, {1, 0.5, 72}, {1.5, 0.5, 71}, {2, 1, 69}, {3, 1, 64},
           {4, 1, 65}, {5, 1, 69}, {6, 2, 67},
           {8, 1, 64}, {9, 0.5, 67}, {9.5, 0.5, 69}, {10, 1, 71}, {11, 1, 72}, {12, 3, 71},
           {16, 1, 76}, {17, 1, 74}, {18, 1, 72}, {19, 1, 71}, {20, 1, 72}, {21, 1, 71}, {22, 2, 69},
           {24, 1, 65}, {25, 1, 67}, {26, 1, 68}, {27, 1, 71}, {28, 3, 69}},
          {45, 41, 43, 40, 45, 41, 40, 45}, {3, 4, 4, 4, 3, 4, 4, 3}, 0.3, 0.6};
}

// 70, the credits: a slow, warm tune in F major to watch the sheep go by.
Tune CreditsTune() {
  return {0.75, 8,
          {{0, 2, 72}, {2, 1, 69}, {3, 1, 70}, {4, 2, 72}, {6, 2, 77},
           {8, 1.5, 76}, {9.5, 0.5, 74}, {10, 2, 72}, {12, 3, 69},
           {16, 2, 70}, {18, 1, 72}, {19, 1, 74}, {20, 2, 72}, {22, 2, 69},
           {24, 1, 67}, {25, 1, 69}, {26, 1, 70}, {27, 1, 67}, {28, 3, 65}},
          {41, 46, 48, 41, 46, 41, 48, 41}, {4, 4, 4, 4, 4, 4, 4, 4}, 0.34, 0.45};
}

}  // namespace

void MakeMusic(DataSet& data) {
  struct Piece {
    int id;
    const char* file;
    Tune (*tune)();
  };
  const Piece pieces[] = {{kCreditsMusic, "Data/Music/credits.ogg", CreditsTune},
                          {kLevelMusic, "Data/Music/level.ogg", LevelTune},
                          {kQuestMusic, "Data/Music/map.ogg", MapTune},
                          {kFinalMusic, "Data/Music/final.ogg", FinalTune}};
  for (const Piece& p : pieces) {
    data.WriteText(p.file, Render(p.tune(), 2000 + p.id));
    data.AddAudio(p.id, p.file, true, "0.8");
  }
}

}  // namespace demo
