// A stand-in for the world's generator: it hands out queued values and records every draw as
// "Rnd(min,max)" or "Rand(min,max)", so a test can state a character's order of draws. With the
// queue empty it answers the range's minimum. Installed while it lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/world.h"

class FakeRandom : public RandomSource {
 public:
  FakeRandom() { world::SetRandomSource(this); }
  ~FakeRandom() override { world::SetRandomSource(nullptr); }
  FakeRandom(const FakeRandom&) = delete;
  FakeRandom& operator=(const FakeRandom&) = delete;

  // Queues the next answers, in order.
  FakeRandom& Queue(std::initializer_list<double> values) {
    queue_.insert(queue_.end(), values);
    return *this;
  }

  double Rnd(double min, double max) override {
    calls_.push_back("Rnd(" + Number(min) + "," + Number(max) + ")");
    return Next(min);
  }
  int32_t Rand(int32_t min, int32_t max) override {
    calls_.push_back("Rand(" + std::to_string(min) + "," + std::to_string(max) + ")");
    return static_cast<int32_t>(Next(min));
  }

  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  std::size_t Left() const { return queue_.size(); }

 private:
  static std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  double Next(double fallback) {
    if (queue_.empty()) return fallback;
    const double v = queue_.front();
    queue_.pop_front();
    return v;
  }

  std::deque<double> queue_;
  std::vector<std::string> calls_;
};
