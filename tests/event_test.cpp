#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event.h"

namespace {

std::vector<std::string> journal;

// A screen that only keeps a journal; it overrides neither Pause nor Resume.
class JournalScreen : public Event {
 public:
  explicit JournalScreen(std::string name, int switch_after = -1)
      : name_(std::move(name)), switch_after_(switch_after) {}
  ~JournalScreen() override { journal.push_back("~" + name_); }

  static std::shared_ptr<JournalScreen> Create(const std::string& name, int switch_after = -1) {
    auto screen = std::make_shared<JournalScreen>(name, switch_after);
    CurrentEvent = screen;
    return screen;
  }

  void Update(float dt) override {
    journal.push_back(name_ + ".Update(" + std::to_string(static_cast<int>(dt)) + ")");
    if (updates_++ == switch_after_) {
      Create(name_ + "'");
      // The screen goes on with its own fields after the switch; it must still be alive.
      leave_count_ += 1;
      journal.push_back(name_ + " still here");
    }
  }
  void Draw() override { journal.push_back(name_ + ".Draw"); }

 private:
  std::string name_;
  int switch_after_;
  int updates_ = 0;
  int leave_count_ = 0;
};

TEST(Event, BaseOperationsDoNothing) {
  Event plain;
  plain.Update(1);
  plain.Draw();
  plain.Pause();
  plain.Resume();
  journal.clear();
  {
    auto screen = JournalScreen::Create("A");
    screen->Pause();
    screen->Resume();
    EXPECT_TRUE(journal.empty());
    CurrentEvent.reset();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"~A"}));
}

TEST(Event, SwitchDuringUpdateKeepsTheOldScreenAliveAndDrawsTheNewOneFirst) {
  journal.clear();
  JournalScreen::Create("A", 1);
  RunCurrentEvent(1);
  RunCurrentEvent(2);  // A switches to A' here
  RunCurrentEvent(3);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "A.Update(1)", "A.Draw",
                         "A.Update(2)", "A still here", "~A", "A'.Draw",
                         "A'.Update(3)", "A'.Draw",
                     }));
  CurrentEvent.reset();
  EXPECT_EQ(journal.back(), "~A'");
  RunCurrentEvent(1);  // no screen: nothing happens
  EXPECT_EQ(journal.back(), "~A'");
}

}  // namespace
