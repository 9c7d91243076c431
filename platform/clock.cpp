/*
 * Keeps the one clock that the program's time and sleeps go through, and formats the local date
 * and time, which come from the system even while another clock is installed.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {
RealClock real_clock;
Clock* current_clock = &real_clock;

// Indexed by tm_mon, which starts at 0.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

int64_t RealClock::Millisecs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void RealClock::Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& GetClock() { return *current_clock; }
// The clock is borrowed: it must be replaced here before it is destroyed.
void SetClock(Clock* clock) { current_clock = clock ? clock : &real_clock; }

std::string CurrentDate() {
  const std::tm tm = LocalNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d %s %04d", tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900);
  return buf;
}

std::string CurrentTime() {
  const std::tm tm = LocalNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}
