// The millisecond clock and the sleep; tests put a virtual clock in place of the real one.
#pragma once

#include <cstdint>
#include <string>

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start.
  virtual int64_t Millisecs() = 0;
  // Sleeps (or, for a virtual clock, advances) by ms milliseconds.
  virtual void Delay(int ms) = 0;
};

// The system's monotonic clock.
class RealClock : public Clock {
 public:
  int64_t Millisecs() override;
  void Delay(int ms) override;
};

// A clock that moves only when told to, or when Delay is called.
class VirtualClock : public Clock {
 public:
  int64_t Millisecs() override { return now_; }
  void Delay(int ms) override { now_ += ms > 0 ? ms : 0; }
  void Advance(int64_t ms) { now_ += ms; }
  void Set(int64_t ms) { now_ = ms; }

 private:
  int64_t now_ = 0;
};

// The clock in use (a RealClock until one is installed); SetClock(nullptr) restores the real one.
Clock& GetClock();
void SetClock(Clock* clock);
inline int64_t Millisecs() { return GetClock().Millisecs(); }
inline void Delay(int ms) { GetClock().Delay(ms); }

// The current local date as "%d %b %Y" and time as "%H:%M:%S", in the C locale.
std::string CurrentDate();
std::string CurrentTime();
