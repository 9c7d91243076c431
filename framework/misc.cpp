#include "framework/misc.h"

#include "platform/files.h"

std::shared_ptr<Interpolation> Interpolation::Create(float value) {
  auto i = std::make_shared<Interpolation>();
  i->value = value;
  i->target = value;
  i->step = 0.0f;
  return i;
}

void Interpolation::SetDelta(float new_target, float speed) {
  target = new_target;
  step = value <= target ? speed : -speed;
}

void Interpolation::Set(float new_target, int ticks) {
  target = new_target;
  const float difference = target - value;
  step = difference / static_cast<float>(ticks);
}

void Interpolation::Update(float dt) {
  if (value < target) {
    value += step * dt;
    if (value >= target) {
      value = target;
      step = 0.0f;
    }
  } else if (value > target) {
    value += step * dt;
    if (value <= target) {
      value = target;
      step = 0.0f;
    }
  }
}

namespace {
// 32-bit sums that wrap like the game's Ints instead of overflowing.
int Sum(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
}  // namespace

int Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  if ((y1 >= Sum(y2, h2)) == (Sum(y1, h1) >= y2)) return 0;
  if ((x1 >= Sum(x2, w2)) == (Sum(x1, w1) >= x2)) return 0;
  return 1;
}

void Logging::ResetLog(const std::string& path) { DeleteFile(path); }

void Logging::LogMessage(const std::string& message, const std::string& path) {
  if (FileSize(path) == -1) CreateFile(path);
  auto stream = Stream::Open(path, Stream::READ_WRITE);
  if (!stream) return;
  stream->Seek(stream->Size());
  stream->WriteLine(message);
  stream->Close();
}
