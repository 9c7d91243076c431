// The scripted campaign (scripts/examples/campaign.script) and the herder that plays its two
// levels. The script is the campaign's screens (made here, step by step) with the input of a
// herder that won First Steps and Raradizeza in this harness: every frame it runs behind the
// sheep farthest from its pen, on the line from the pen (or first from the way in through the
// pen's gate) through the sheep, and barks once close; from inside a pen it leaves by the gate.
// Each level starts with the seed 1337 and runs frames of 10 ms here as in the real program, so
// its input, written at the same times after the frame in which the quest map hands over, plays
// the level again exactly.
//
// The test plays both levels, checks the five stars and compares the script it makes with the
// kept one. After a deliberate change of the world or of the screens,
// FLEECEWOLD_WRITE_CAMPAIGN=1 build/fleecewold_tests --gtest_filter='CampaignPlan*' writes it
// anew. It is built with the level screen's test fixture.
#if __has_include("tests/adventure_fixture.h")

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "include/kinds.h"
#include "game/dog.h"
#include "tests/adventure_fixture.h"
#include "tests/first_member.h"
#include "tests/pen_gate.h"

namespace {

using adventure_test::AdventureTest;

constexpr const char* kScript = TEST_SOURCE_DIR "/../scripts/examples/campaign.script";

// The steps of the campaign, as script lines at their times.
class Campaign {
 public:
  void Line(int64_t t, const std::string& what) { lines_ << t << " " << what << "\n"; }
  void Comment(const std::string& text) { lines_ << "# " << text << "\n"; }
  // A click on (x, y); the time of its press. Two moves first: the first one hands the cursor
  // back to the mouse after a level has steered it by keys.
  int64_t Click(int64_t t, int x, int y) {
    Line(t, "move " + std::to_string(x + 2) + " " + std::to_string(y + 2));
    Line(t + 20, "move " + std::to_string(x) + " " + std::to_string(y));
    Line(t + 50, "press 1");
    Line(t + 100, "release 1");
    return t + 50;
  }
  // A level's recorded input, its times counted from the frame in which the quest map handed
  // over: the quest map's leave takes 60 frames from the frame of the press.
  void Level(int64_t press, const std::vector<std::pair<int64_t, std::string>>& input) {
    for (const auto& [t, what] : input) Line(press + 600 + t, what);
  }
  // From a quest map through "Menu" and the title's "Play" to the quest at (x, y) of the list;
  // the time of the last press.
  int64_t ToQuest(int64_t t, int x, int y) {
    Click(t, 596, 556);
    Click(t + 1100, 280, 320);
    Click(t + 2100, x, y);
    return t + 2100;
  }
  std::string Text() const { return lines_.str(); }

 private:
  std::ostringstream lines_;
};

class CampaignPlanTest : public AdventureTest {
 protected:
  struct Pen {
    int type;
    float x, y;  // the centre of its first area
    Area area;
  };

  void Record(int64_t t, const std::string& what) { input_.push_back({t - start_, what}); }
  void Mouse(int64_t t, int x, int y) {
    platform_.input.Mouse(t, x, y);
    Record(t, "move " + std::to_string(x) + " " + std::to_string(y));
  }
  void Button(int64_t t, bool down) {
    platform_.input.Button(t, 1, down);
    Record(t, down ? "press 1" : "release 1");
  }
  void ClickAt(int x, int y) {
    const int64_t now = platform_.clock.Millisecs();
    Mouse(now + 5, x + 2, y + 2);
    Mouse(now + 15, x, y);
    Button(now + 35, true);
    Button(now + 55, false);
    driver_.Frames(6);
  }
  // Clicks "OK" on every message window until none is open.
  void Confirm() {
    for (int guard = 0; guard < 3000 && (MessageList::Active() || MessageList::status != 0); ++guard) {
      const auto& ok = MessageList::Control_OK;
      if (MessageList::status == 1 && ok && ok->alpha.Get() == 1.0f) {
        ClickAt(ok->x + ok->width / 2, ok->y + ok->height / 2);
      } else {
        driver_.Frame();
      }
    }
  }
  std::vector<Pen> Pens() const {
    std::vector<Pen> pens;
    for (const ConditionPtr& c : *game_map->win_conditions)
      if (auto a = std::dynamic_pointer_cast<AreaCondition>(c)) {
        const auto area = a->areas->First();
        pens.push_back({a->type, area->x + area->width / 2.0f, area->y + area->height / 2.0f, *area});
      }
    return pens;
  }
  // Every frame until the level is decided: the cursor 40 px behind the sheep farthest from its
  // pen (chosen anew every 60 frames or once it is in), a bark when the dog is within 30 px of
  // the cursor and has not barked for 45 frames.
  void Herd(int frames) {
    const pens::Route route(*game_map);
    const std::vector<Pen> pens = Pens();
    const CharacterPtr dog = scene::FirstMember<DogCharacter>();
    CharacterPtr target;
    ASSERT_NE(dog, nullptr);
    int last_bark = -1000, chosen = -1000, down = 0;
    for (int f = 0; f < frames && !Adventure::Decided(); ++f) {
      const int64_t now = platform_.clock.Millisecs();
      if (down) Button(now + 5, false);
      down = 0;
      if (f - chosen >= 60 || !target || target->in_goal) {
        float farthest = -1.0f;
        target = nullptr;
        for (const CharacterPtr& c : *CharacterList)
          for (const Pen& p : pens)
            if (c->kind == kinds::kSheep && !c->in_goal && p.type == c->type_id &&
                std::hypot(p.x - c->x, p.y - c->y) > farthest) {
              farthest = std::hypot(p.x - c->x, p.y - c->y);
              target = c;
            }
        chosen = f;
      }
      if (target) {
        const Pen pen = *std::find_if(pens.begin(), pens.end(), [&](const Pen& p) { return p.type == target->type_id; });
        float wx = 0, wy = 0;  // the pen's centre, or first the way in through its gate
        route.Next(pen.area, target->x, target->y, wx, wy);
        const float dx = wx - target->x, dy = wy - target->y, d = std::max(1.0f, std::hypot(dx, dy));
        float cx = target->x - 40.0f * dx / d, cy = target->y - 40.0f * dy / d;
        const bool round = route.DogNext(dog->x, dog->y, cx, cy);
        const int x = static_cast<int>(std::clamp(cx, 10.0f, 790.0f));
        const int y = static_cast<int>(std::clamp(cy, 200.0f, 590.0f));
        Mouse(now + 5, x, y);
        if (!round && std::hypot(dog->x - x, dog->y - y) < 30.0f && f - last_bark >= 45) {
          Button(now + 6, true);
          down = 1;
          last_bark = f;
        }
      }
      driver_.Frame();
    }
  }

  // Plays a level as the campaign enters it, from the button at (x, y) of its quest's map; the
  // input, the stars, the time from the hand-over to the next screen and to the first frame that
  // draws the won window's stars (once the bonus has counted down; 0 when none is drawn).
  struct Played {
    std::vector<std::pair<int64_t, std::string>> input;
    int stars = 0;
    int64_t length = 0;
    int64_t stars_shown = 0;
  };
  Played Play(const std::string& file, int quest, int x, int y) {
    input_.clear();
    Profile::SetCurrentQuest(quest);
    Profile::SetCurrentLevel(1);
    CurrentQuest = "Data/Quest" + std::to_string(quest) + "/quest.xml";
    platform_.input.Mouse(platform_.clock.Millisecs() + 5, x, y);
    driver_.Frames(2);
    start_ = platform_.clock.Millisecs();
    screen_ = Adventure::Create(file);
    driver_.Frame();
    Confirm();
    EXPECT_TRUE(RunUntil([] { return Adventure::game_state == Adventure::kIntroShown; }));
    const int64_t now = platform_.clock.Millisecs();
    Button(now + 5, true);
    Button(now + 25, false);
    driver_.Frames(3);
    Herd(24000);
    int64_t stars_shown = 0;
    for (int guard = 0; guard < 20000 && CurrentEvent == screen_; ++guard) {
      if (MessageList::Active() || MessageList::status != 0) {
        Confirm();
      } else {
        driver_.Frame();
        if (stars_shown == 0 && CurrentEvent == screen_ && StarsDrawn() > 0)
          stars_shown = platform_.clock.Millisecs() - start_;
      }
    }
    const ProfileLevelPtr record = Profile::GetLevel(1);
    return {input_, record ? record->rank : 0, platform_.clock.Millisecs() - start_, stars_shown};
  }

  std::vector<std::pair<int64_t, std::string>> input_;
  int64_t start_ = 0;
};

TEST_F(CampaignPlanTest, TheHerderWinsBothLevelsWithFiveStarsAsTheKeptScriptPlaysThem) {
  // First Steps as a new player meets it: the welcome and the level's own message unseen.
  SeeAllMessagesBut({2, 30});
  const Played first = Play("Data/Quest1/level1.xml", 1, 140, 330);
  EXPECT_EQ(first.stars, 5);
  EXPECT_GT(first.stars_shown, 0);
  // Raradizeza with the dog's top upgrades from the title's codes, the final messages unseen.
  Profile::NewProfile("Tester");
  SeeAllMessagesBut({55, 56});
  Profile::dog_speed = Profile::dog_range = 9;
  const Played last = Play("Data/Quest3/level1.xml", 3, 560, 330);
  EXPECT_EQ(last.stars, 5);
  EXPECT_EQ(Profile::won, 1);

  Campaign c;
  c.Comment("The whole demo campaign, played headless from a first start: scripts/campaign.sh runs it");
  c.Comment("and checks the files it leaves. Made by tests/campaign_plan_test.cpp, which writes it anew");
  c.Comment("with FLEECEWOLD_WRITE_CAMPAIGN=1. Times are milliseconds of the run's clock.");
  c.Comment("A new player; Play, then the Green Hills with their intro (two windows).");
  c.Line(4600, "text Shepherd Sam");
  c.Line(4800, "char 13");
  c.Line(6000, "shot title-menu");
  c.Click(6200, 280, 320);
  c.Line(7200, "shot title-quests");
  c.Click(7300, 324, 220);
  c.Line(9000, "shot quest1-intro");
  c.Click(9100, 400, 398);
  c.Click(10100, 400, 398);
  c.Line(11400, "shot quest1-map");
  c.Comment("First Steps, won by the herder with five stars.");
  int64_t press = c.Click(11500, 140, 330);
  c.Level(press, first.input);
  c.Line(press + 3600, "shot level-first-steps-intro");
  c.Line(press + 7000, "shot level-first-steps-played");
  // The won window half a second after its stars came, well before the scene fades out.
  c.Line(press + 600 + first.stars_shown + 500, "shot level-first-steps-won");
  int64_t t = press + 600 + first.length;
  c.Comment("Back on the map, the first-tokens message; the Orchard is bought with two of the five");
  c.Comment("tokens, and the click that buys it does not start it; First Steps shows its score and stars.");
  c.Line(t + 1500, "shot quest1-first-tokens");
  c.Click(t + 1600, 400, 430);
  t += 2600;
  c.Click(t + 100, 290, 430);
  c.Line(t + 1000, "move 292 436");
  c.Line(t + 1800, "shot quest1-bought");
  c.Line(t + 1900, "move 142 336");
  c.Line(t + 2700, "shot quest1-won-level");
  t += 2800;
  c.Comment("Menu; 50 tokens, the dog's top speed and bark range and every secret from the title's");
  c.Comment("codes; the Green Hills' secret stage, opened by the tokens earned in all quests.");
  c.Click(t, 596, 556);
  t += 1000;
  for (const char* code : {"plain muffler", "frog jumps", "stack six bales", "moldy trapezium"}) {
    c.Line(t, std::string("text ") + code);
    t += 400;
  }
  c.Click(t, 280, 320);
  c.Line(t + 1000, "shot title-quests-open");
  c.Click(t + 1100, 324, 220);
  t += 1100;
  c.Line(t + 1700, "shot quest1-secret-stage");
  c.Click(t + 1800, 400, 398);
  c.Line(t + 3000, "shot quest1-map-all");
  t += 3100;
  c.Comment("The Wildwood with its intro and its secret stage.");
  t = c.ToQuest(t, 344, 296);
  c.Line(t + 1700, "shot quest2-intro");
  c.Click(t + 1800, 400, 398);
  c.Click(t + 2800, 400, 398);
  c.Line(t + 4000, "shot quest2-map");
  t += 4100;
  c.Comment("The Mountain Pass and Raradizeza, won with five stars: its message, then the credits.");
  t = c.ToQuest(t, 364, 372);
  c.Line(t + 1700, "shot quest3-intro");
  c.Click(t + 1800, 400, 398);
  c.Line(t + 2900, "move 560 330");
  c.Line(t + 3700, "shot quest3-map");
  press = c.Click(t + 3800, 560, 330);
  c.Level(press, last.input);
  c.Line(press + 3600, "shot level-raradizeza-intro");
  c.Line(press + 15600, "shot level-raradizeza-played");
  t = press + 600 + last.length;
  c.Comment("The credits; Escape ends them, then Escape on the title quits.");
  c.Line(t + 5000, "shot credits");
  c.Line(t + 40000, "shot credits-text");
  c.Line(t + 40100, "down 27");
  c.Line(t + 40150, "up 27");
  c.Line(t + 43000, "shot title-after-credits");
  c.Line(t + 43100, "down 27");
  c.Line(t + 43150, "up 27");

  if (std::getenv("FLEECEWOLD_WRITE_CAMPAIGN")) {
    std::ofstream(kScript, std::ios::binary) << c.Text();
    return;
  }
  std::ifstream kept(kScript, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text == c.Text()) << "the campaign no longer plays as kept: after a deliberate change, "
                                   "FLEECEWOLD_WRITE_CAMPAIGN=1 writes scripts/examples/campaign.script anew";
}

}  // namespace

#endif
