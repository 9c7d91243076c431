// The control list and the buttons: the walk, the one-click-per-press protocol, the looks,
// sounds, fades and callbacks, seen through the recorded draw calls and sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/gui_fixture.h"

namespace gui_test {
namespace {

// A control that logs what the list does with it, and runs a hook in its Update.
class Probe : public Control {
 public:
  // The probe only borrows the log, so the vector has to outlive each walk that visits the probe.
  Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void Update(float) override {
    log_->push_back(name_ + ".U");
    // The hook runs after the ".U" entry, so a change it makes to the list shows up only in the
    // entries that follow. A probe without a hook must skip the call, since calling an empty
    // std::function throws.
    if (hook) hook();
  }
  void UpdateActions(float) override { log_->push_back(name_ + ".A"); }
  void Draw() override { log_->push_back(name_ + ".D"); }
  std::function<void()> hook;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// The area is x to x + width and y to y + height with the far edges left out: here 10 to 39 across
// and 20 to 59 down. Two controls that touch therefore never share a pixel.
TEST_F(GuiTest, MouseOverIsHalfOpen) {
  Control c;
  c.x = 10;
  c.y = 20;
  c.width = 30;
  c.height = 40;
  struct Case {
    int mx, my, over;
  } cases[] = {{10, 20, 1}, {39, 59, 1}, {40, 20, 0}, {10, 60, 0}, {9, 30, 0}, {20, 19, 0}};
  for (const Case& k : cases) {
    MouseXPos = k.mx;
    MouseYPos = k.my;
    EXPECT_EQ(c.MouseOver(), k.over) << k.mx << "," << k.my;
  }
  // The cursor goes back to the control's own corner, which was a hit with width 30. With width 0
  // the range 10 <= x < 10 holds nothing.
  c.width = 0;
  MouseXPos = 10;
  MouseYPos = 20;
  EXPECT_EQ(c.MouseOver(), 0) << "a control of width 0 is never under the cursor";
}

TEST_F(GuiTest, ListOperations) {
  auto a = std::make_shared<Control>();
  auto b = std::make_shared<Control>();
  EXPECT_EQ(a->active, 1);
  GUI::AddControl(a);
  GUI::AddControl(b);
  // The list is now a, b, a. The removal below takes the first match and leaves b, a, which is why
  // b is expected at the front.
  GUI::AddControl(a);
  EXPECT_EQ(GUI::mControls.Count(), 3u) << "no check for a control already in the list";
  GUI::RemoveControl(std::make_shared<Control>());
  EXPECT_EQ(GUI::mControls.Count(), 3u) << "a control not in the list: nothing";
  GUI::RemoveControl(a);
  ASSERT_EQ(GUI::mControls.Count(), 2u);
  EXPECT_EQ(GUI::mControls.First(), b) << "the first element that is a goes";
  // A value other than 0 and 1 shows that the flag is not turned into a plain yes or no.
  GUI::SetAllActive(7);
  EXPECT_EQ(a->active, 7) << "stored unchanged";
  EXPECT_EQ(b->active, 7);
  GUI::Clear();
  EXPECT_TRUE(GUI::mControls.Empty());
  EXPECT_EQ(a.use_count(), 1) << "leaving the list drops only the list's reference";
}

// Each case is one Update and one Draw over the probes, logged as .U, .A and .D. The expected logs
// describe a walker that steps to the next element before it visits the current one, so what a
// change does depends on where that step has already led.
TEST_F(GuiTest, ChangesDuringTheWalk) {
  struct Case {
    const char* what;
    // What the first probe's Update does to the list of probes A, B, C.
    std::function<void(std::vector<std::shared_ptr<Probe>>&, std::vector<std::string>*)> change;
    // The expected entries in order, those of the Draw walk after all those of the Update walk.
    std::vector<std::string> log;
    std::size_t hooked = 0;  // the probe whose first Update makes the change
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto*) {},
       {"A.U", "A.A", "B.U", "B.A", "C.U", "C.A", "A.D", "B.D", "C.D"}},
      {"the visited control removes itself: it still gets UpdateActions, the rest run",
       [](auto& p, auto*) { GUI::RemoveControl(p[0].get()); },
       {"A.U", "A.A", "B.U", "B.A", "C.U", "C.A", "B.D", "C.D"}},
      {"a control removed before the walk reaches it is not visited",
       [](auto& p, auto*) { GUI::RemoveControl(p[1].get()); },
       {"A.U", "A.A", "C.U", "C.A", "A.D", "C.D"}},
      {"an appended control is visited later in the same walk",
       [](auto& p, auto* log) {
         auto d = std::make_shared<Probe>("D", log);
         GUI::AddControl(d);
         // The hook that is running lives in a probe owned by this vector. Growing the vector
         // moves the shared pointers but not the probes, so the running hook stays where it is.
         p.push_back(d);
       },
       {"A.U", "A.A", "B.U", "B.A", "C.U", "C.A", "D.U", "D.A", "A.D", "B.D", "C.D", "D.D"}},
      {"after a Clear only the visited control finishes; what is added is drawn at once",
       [](auto& p, auto* log) {
         // The list drops A while A's Update is still running. The vector of probes keeps A alive,
         // and its UpdateActions follows as usual. The walk has nothing left to lead it to D, so D
         // first appears in the Draw.
         GUI::Clear();
         auto d = std::make_shared<Probe>("D", log);
         GUI::AddControl(d);
         p.push_back(d);
       },
       {"A.U", "A.A", "D.D"}},
      {"SetAllActive(0) disables the rest of the walk, the visited one included",
       [](auto&, auto*) { GUI::SetAllActive(0); }, {"A.U", "B.U", "C.U", "A.D", "B.D", "C.D"}},
      {"the walker stepped past the end before visiting the last control: what it appends "
       "waits for the next walk, and is drawn at once",
       [](auto& p, auto* log) {
         auto d = std::make_shared<Probe>("D", log);
         GUI::AddControl(d);
         p.push_back(d);
       },
       {"A.U", "A.A", "B.U", "B.A", "C.U", "C.A", "A.D", "B.D", "C.D", "D.D"}, 2},
      {"the rest removed, then a control appended: the walker ran off the end with the last "
       "removed control",
       [](auto& p, auto* log) {
         // While A is visited the walker already stands on B. C is the last element when it is
         // removed, so the path from B over C ends there, and D, appended afterwards to A, is not
         // reached by this walk.
         GUI::RemoveControl(p[1].get());
         GUI::RemoveControl(p[2].get());
         auto d = std::make_shared<Probe>("D", log);
         GUI::AddControl(d);
         p.push_back(d);
       },
       {"A.U", "A.A", "A.D", "D.D"}},
      {"a control appended, then the rest removed: the removed ones lead the walker on to it",
       [](auto& p, auto* log) {
         // The same changes as in the case before, in the other order. D is linked behind C before
         // C is removed, so the walker gets from B over C to D without visiting the two removed
         // probes.
         auto d = std::make_shared<Probe>("D", log);
         GUI::AddControl(d);
         p.push_back(d);
         GUI::RemoveControl(p[1].get());
         GUI::RemoveControl(p[2].get());
       },
       {"A.U", "A.A", "D.U", "D.A", "A.D", "D.D"}},
  };
  for (const Case& c : cases) {
    // This drops the probes of the previous case before a new walk starts. Their log pointers and
    // hooks refer to locals of that finished loop pass and must not be used again.
    GUI::Clear();
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Probe>> probes;
    for (const char* name : {"A", "B", "C"}) {
      probes.push_back(std::make_shared<Probe>(name, &log));
      GUI::AddControl(probes.back());
    }
    bool done = false;
    // The hook captures this pass's locals by reference and is good only until the pass ends. The
    // done flag keeps the change to a single time even if the probe is updated again.
    probes[c.hooked]->hook = [&] {
      if (!done) c.change(probes, &log);
      done = true;
    };
    GUI::Update(1.0f);
    GUI::Draw();
    EXPECT_EQ(log, c.log) << c.what;
  }
}

TEST_F(GuiTest, DisabledControlIsUpdatedAndDrawnButNeverClicked) {
  auto b = Button::Create(400, 300, "Off", ClickA);
  b->active = 0;
  GUI::AddControl(b);
  MouseAt(400, 300);
  Frame();
  // The press comes with the cursor on the button and a frame already run, so the active flag is
  // the one thing that stands in the way of a click.
  Press();
  Frames(3);
  EXPECT_EQ(clicks_a, 0);
  EXPECT_EQ(ImageCalls(kButtonImage).size(), 1u) << "still drawn";
  EXPECT_EQ(ActionKey, 1) << "nothing took the press";
  b->alpha.Set(0, 5);
  // Seven frames outlast the ramp of five, with room for the update that finds alpha at 0 and
  // takes the button out.
  Frames(7);
  EXPECT_TRUE(GUI::mControls.Empty()) << "still fades and leaves the list";
}

// --- The press protocol ----------------------------------------------------------------------

class ProtocolTest : public GuiTest {
 protected:
  struct Step {
    const char* what;
    bool down;       // the mouse button during the frame
    int action_key;  // after the frame
    int action_ok;
    int click_ok;
    int clicks_a, clicks_b;
  };
  // Runs one frame per step and checks the press globals and the clicks after it.
  void Expect(std::initializer_list<Step> steps) {
    // The steps build on each other: the latch, the click counts and the active flags carry over
    // from one row to the next, so rows cannot be reordered or dropped on their own.
    for (const Step& s : steps) {
      // A held button is pressed anew before each frame of the hold. The rows check that this
      // repeated state does not count as a new press.
      if (s.down) Press(); else Release();
      Frame();
      EXPECT_EQ(ActionKey, s.action_key) << s.what;
      EXPECT_EQ(ActionOK, s.action_ok) << s.what;
      EXPECT_EQ(GUI::clickOK, s.click_ok) << s.what;
      EXPECT_EQ(clicks_a, s.clicks_a) << s.what;
      EXPECT_EQ(clicks_b, s.clicks_b) << s.what;
    }
  }
};

TEST_F(ProtocolTest, OnePressClicksOneButtonOnce) {
  // Two buttons overlap under the cursor; the earlier one takes the click. Its callback
  // enables it again at once, which must not give a second click while the press is held.
  auto a = ClickButton::Create(400, 300, "A", ClickA);
  // The pictures are 100 wide, so A covers x 350 to 449 and B 360 to 459. The cursor at 405 is
  // over both, and the order in the list decides.
  auto b = ClickButton::Create(410, 300, "B", ClickB);
  GUI::AddControl(a);
  GUI::AddControl(b);
  // A click disables its button, so without this the held rows would pass for the wrong reason: A
  // could not be clicked anyway.
  action = [&] { a->active = 1; };
  MouseAt(405, 300);
  Expect({
      {"before the press", false, 0, 1, 1, 0, 0},
      {"the press: A clicks and hides it", true, 0, 0, 0, 1, 0},
      {"held: the latch keeps ActionKey at 0", true, 0, 0, 1, 1, 0},
      {"still held", true, 0, 0, 1, 1, 0},
      {"release re-arms the latch", false, 0, 1, 1, 1, 0},
      {"a new press clicks again", true, 0, 0, 0, 2, 0},
  });
}

TEST_F(ProtocolTest, AnimatedButtonLeavesThePressToTheScreen) {
  AnimationList::AddFrame(500, kFrameA, 10);
  AnimationList::SetCyclic(500, 1);
  auto a = AnimatedButton::Create(200, 100, 500, ClickA);
  auto b = Button::Create(200, 100, "under", ClickB);
  GUI::AddControl(a);
  GUI::AddControl(b);
  // Both buttons stay enabled while ActionKey remains 1 through the hold. What holds back a second
  // click here is clickOK, which stays 0 until the release, whereas a ClickButton sets ActionKey
  // to 0 and gets clickOK back in the next frame.
  action = [&] { a->active = 1; };
  MouseAt(200, 100);
  Expect({
      {"before the press", false, 0, 1, 1, 0, 0},
      {"the press: ActionKey stays for the screen, the later button gets nothing", true, 1, 1,
       0, 1, 0},
      {"held: no second click", true, 1, 1, 0, 1, 0},
      {"release", false, 0, 1, 1, 1, 0},
      {"a new press", true, 1, 1, 0, 2, 0},
  });
}

TEST_F(GuiTest, AnUnconsumedPressClicksWhatTheCursorMovesOnto) {
  auto b = ClickButton::Create(400, 300, "Go", ClickA);
  GUI::AddControl(b);
  MouseAt(100, 100);
  Frame();
  Press();
  // The cursor at (100, 100) is outside the button's 350 to 449 by 280 to 319. No control takes
  // the press, so ActionKey is still set when the cursor arrives.
  Frames(2);
  EXPECT_EQ(clicks_a, 0);
  MouseAt(400, 300);
  Frame();
  EXPECT_EQ(clicks_a, 1) << "the press was still unconsumed";
  EXPECT_EQ(b->active, 0) << "a click disables the button before its callback";

  // The action key and the joystick button press like the mouse does.
  b->active = 1;
  // The release needs a frame of its own. The mapping re-arms the latch when it sees nothing
  // pressed, and without that the key below would count as part of the old press.
  Release();
  Frame();
  platform.input.PressKey(ActionKeyOK);
  Frame();
  EXPECT_EQ(clicks_a, 2);
  platform.input.ReleaseKey(ActionKeyOK);
  b->active = 1;
  // This frame sees the key up, so the joystick button that follows is a new press.
  Frame();
  platform.input.PressJoy(0);
  Frame();
  EXPECT_EQ(clicks_a, 3);
}

TEST_F(GuiTest, ButtonWithoutCallbackIsNeverClickedButHovers) {
  auto b = Button::Create(400, 300, "", nullptr);
  GUI::AddControl(b);
  MouseAt(100, 100);
  // A frame in the idle look comes first, because the hover sound belongs to the change from idle
  // to hover.
  Frame();
  MouseAt(400, 300);
  Frame();
  EXPECT_EQ(Sounds(), std::vector<int>{kHoverSound});
  Press();
  Frames(2);
  EXPECT_EQ(b->active, 1);
  EXPECT_EQ(ActionKey, 1) << "the press stays unconsumed";
  EXPECT_TRUE(Sounds().empty());
}

// --- Creation ----------------------------------------------------------------------------------

TEST_F(GuiTest, ButtonsAreCentredOnTheirPicture) {
  // Create takes the centre, while x and y hold the top left corner: 401 - 100 / 2 = 351 and 300 -
  // 40 / 2 = 280. A picture that is not registered has size 0, so corner and centre are the same
  // point.
  struct Case {
    const char* what;
    ButtonPtr b;
    int x, y, width, height, image;
    std::string text;
  };
  const Case cases[] = {
      {"standard picture with caption", Button::Create(401, 300, "Play", ClickA), 351, 280, 100,
       40, kButtonImage, "Play"},
      {"own picture", Button::CreateI(-5, 15, kPicture, ClickA), -35, 0, 60, 30, kPicture, ""},
      {"ClickButton", ClickButton::Create(50, 50, "Menu", ClickA), 0, 30, 100, 40, kButtonImage,
       "Menu"},
      {"unregistered picture", ClickButton::CreateI(50, 60, kUnregistered, ClickA), 50, 60, 0, 0,
       kUnregistered, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.b->x, c.x) << c.what;
    EXPECT_EQ(c.b->y, c.y) << c.what;
    EXPECT_EQ(c.b->width, c.width) << c.what;
    EXPECT_EQ(c.b->height, c.height) << c.what;
    EXPECT_EQ(c.b->image, c.image) << c.what;
    EXPECT_EQ(c.b->text, c.text) << c.what;
    EXPECT_EQ(c.b->callback, ClickA) << c.what;
    // A new button starts with the idle look already reached, so its first frames show no ramp
    // towards it.
    EXPECT_EQ(c.b->brightness.Get(), 248.0f) << c.what;
    EXPECT_EQ(c.b->scale.Get(), 0.94f) << c.what;
    EXPECT_EQ(c.b->alpha.Get(), 1.0f) << c.what;
    EXPECT_EQ(c.b->active, 1) << c.what;
    EXPECT_EQ(c.b->tinted + c.b->armed + c.b->hover_ready, 0) << c.what;
  }
  EXPECT_TRUE(GUI::mControls.Empty()) << "creating adds nothing";
}

// --- Looks ----------------------------------------------------------------------------------

TEST_F(GuiTest, ClickButtonShrinksThenSpringsBack) {
  for (bool click_button : {true, false}) {
    GUI::Clear();
    // The round before ends with the press still held. One released frame re-arms the latch, or
    // the second button would not get its click.
    Release();
    Frame();
    clicks_a = 0;
    ButtonPtr b = click_button ? ClickButton::Create(400, 300, "", ClickA)
                               : Button::Create(400, 300, "", ClickA);
    GUI::AddControl(b);
    MouseAt(400, 300);
    Frames(10);
    ASSERT_EQ(b->scale.Get(), 1.0f) << "hover look reached";
    ASSERT_EQ(b->brightness.Get(), 255.0f);
    Press();
    std::vector<float> scales;
    std::vector<int> greys;
    // The index counts frames since the click. Frame 0 still shows the full hover look, since the
    // ramps start to move in the frame after it.
    for (int i = 0; i <= 23; ++i) {
      Frame();
      const auto calls = ImageCalls(kButtonImage);
      ASSERT_EQ(calls.size(), 1u);
      scales.push_back(calls[0].state.scale_x);
      greys.push_back(calls[0].state.red);
      EXPECT_EQ(calls[0].state.green, calls[0].state.red);
    }
    EXPECT_EQ(clicks_a, 1);
    // The scale falls by 0.025 a frame. A seventh full step would give 0.825, so the ramp is cut
    // off at its target 0.84.
    const std::vector<float> shrink = {1.0f, 0.975f, 0.95f, 0.925f, 0.9f, 0.875f, 0.85f, 0.84f};
    for (std::size_t i = 0; i < shrink.size(); ++i) EXPECT_NEAR(scales[i], shrink[i], 1e-5) << i;
    EXPECT_EQ(scales[7], 0.84f) << "the ramp stops exactly on its target";
    // The grey falls by 6 a frame: 255 - 7 x 6 = 213 when the scale reaches its target.
    const std::vector<int> dim = {255, 249, 243, 237, 231, 225, 219, 213};
    for (std::size_t i = 0; i < dim.size(); ++i) EXPECT_EQ(greys[i], dim[i]) << i;
    if (click_button) {
      // On reaching 0.84 the ClickButton turns round. The scale then gains 0.02 a frame and the
      // grey 4: 213 + 10 x 4 = 253 in frame 17, and the next step is cut off at 255.
      EXPECT_NEAR(scales[8], 0.86f, 1e-5);
      EXPECT_EQ(greys[8], 217);
      EXPECT_EQ(greys[17], 253);
      EXPECT_EQ(greys[18], 255);
      EXPECT_EQ(scales[16], 1.0f);
      EXPECT_EQ(scales[23], 1.0f) << "stays at full size while disabled";
      EXPECT_EQ(std::static_pointer_cast<ClickButton>(b)->bounced, 1);
    } else {
      // A plain Button keeps its small size and goes on dimming: 255 - 21 x 6 = 129, then the last
      // step stops at 128 instead of 123.
      EXPECT_EQ(scales[8], 0.84f);
      EXPECT_EQ(greys[8], 207);
      EXPECT_EQ(greys[21], 129);
      EXPECT_EQ(greys[22], 128);
      EXPECT_EQ(scales[23], 0.84f);
    }
  }
}

TEST_F(GuiTest, BouncedClickButtonSkipsTheShrinkNextTime) {
  auto b = ClickButton::Create(400, 300, "", ClickA);
  GUI::AddControl(b);
  MouseAt(400, 300);
  Frames(3);
  GUI::SetAllActive(0);  // an overlay opening: any disabled ClickButton bounces
  Frames(30);
  ASSERT_EQ(b->bounced, 1);
  ASSERT_EQ(b->scale.Get(), 1.0f);
  GUI::SetAllActive(1);
  Frames(10);
  GUI::SetAllActive(0);
  Frame();
  // The target is checked, not the current value: in the first disabled frame the scale is still
  // 1.0 either way, and a shrink would show only as a target of 0.84.
  EXPECT_EQ(b->scale.target, 1.0f) << "straight to the bounce look";
}

TEST_F(GuiTest, LookColoursAndCaption) {
  auto b = Button::Create(400, 300, "Play", ClickA);
  GUI::AddControl(b);
  MouseAt(0, 0);
  Frame();
  auto picture = ImageCalls(kButtonImage);
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(picture[0].x, 400.0f);
  EXPECT_EQ(picture[0].y, 300.0f);
  EXPECT_EQ(picture[0].state.blend, ALPHABLEND);
  EXPECT_EQ(picture[0].state.red, 248) << "idle grey";
  auto text = TextCalls();
  ASSERT_EQ(text.size(), 1u);
  const float s = 0.94f;
  const float tw = TextW(GUITextFont, "Play") * s, th = TextH(GUITextFont, "Play") * s;
  EXPECT_EQ(text[0].text, "Play");
  EXPECT_EQ(text[0].state.font, FontOf(GUITextFont));
  EXPECT_EQ(text[0].state.red + text[0].state.green + text[0].state.blue, 0) << "black";
  EXPECT_EQ(text[0].state.scale_x, s);
  // The picture is drawn by its centre but the caption by its top left corner. The caption's
  // scaled size is therefore taken from the picture's size, and half of what is left is the
  // margin.
  EXPECT_FLOAT_EQ(text[0].x, 350 + (100 - tw) / 2);
  EXPECT_FLOAT_EQ(text[0].y, 280 + (40 - th) / 2);

  // Tinted at 128 and hovered: Int(128 / 255 x 255) = 128 in each channel.
  b->tinted = 1;
  // Value and target are set together so that the tint is in force at once, with no ramp from the
  // old colour.
  ScreenColorR->value = ScreenColorR->target = 128;
  ScreenColorG->value = ScreenColorG->target = 128;
  ScreenColorB->value = ScreenColorB->target = 64;
  MouseAt(400, 300);
  // The frames bring the brightness up to 255, where the tint comes through unchanged. At the idle
  // 248 a tint of 128 would give only 124.
  Frames(10);
  picture = ImageCalls(kButtonImage);
  EXPECT_EQ(picture[0].state.red, 128);
  EXPECT_EQ(picture[0].state.green, 128);
  EXPECT_EQ(picture[0].state.blue, 64);
  EXPECT_EQ(TextCalls()[0].state.red, 0) << "the caption stays black";

  // A caption wider than the picture overhangs it equally on both sides.
  b->text = "A caption much wider than the button";
  Frame();
  text = TextCalls();
  const float wide = TextW(GUITextFont, b->text) * b->scale.Get();
  ASSERT_GT(wide, 100.0f);
  // The margin (100 - wide) / 2 is negative here, so the text starts left of 350. Both sides of
  // the comparison are overhangs: past the left edge 350 and past the right edge 450.
  EXPECT_FLOAT_EQ(350 - text[0].x, text[0].x + wide - 450);
}

TEST_F(GuiTest, SolidClickButtonKeepsTheAlphaItFinds) {
  auto b = ClickButton::Create(400, 300, "", ClickA);
  b->solid = 1;
  GUI::AddControl(b);
  // The value stands for whatever was drawn before. After one of 20 fade steps the button's own
  // alpha is 0.95, so a recorded 0.3 shows that the solid button did not set it.
  Gfx().SetAlpha(0.3f);
  b->alpha.Set(0, 20);
  Frame();
  auto calls = ImageCalls(kButtonImage);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].state.blend, SOLIDBLEND);
  EXPECT_EQ(calls[0].state.alpha, 0.3f);
  Frames(25);
  EXPECT_TRUE(GUI::mControls.Empty()) << "a fade to 0 still removes it";
}

// --- Sounds ---------------------------------------------------------------------------------

TEST_F(GuiTest, HoverAndClickSounds) {
  auto b = Button::Create(400, 300, "", ClickA);
  // The click leaves the button disabled. Enabling it in the callback lets the next frame return
  // to the hover look, which the last sound check needs.
  action = [&] { b->active = 1; };
  GUI::AddControl(b);
  MouseAt(400, 300);
  Frames(3);
  EXPECT_TRUE(Sounds().empty()) << "hovered from the start: no idle look before, no sound";
  MouseAt(0, 0);
  Frame();
  MouseAt(400, 300);
  Frame();
  EXPECT_EQ(Sounds(), std::vector<int>{kHoverSound}) << "idle to hover";
  Frames(3);
  EXPECT_TRUE(Sounds().empty()) << "once per entry";

  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(Sounds(), std::vector<int>{kClickSound}) << "armed: the click sounds";
  Frame();
  EXPECT_EQ(Sounds(), std::vector<int>{kHoverSound})
      << "re-enabled: idle in the click frame, hover again in the next";
  Release();
  Frame();
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GuiTest, ClickBeforeAnyArmingIsSilent) {
  GUI::AddControl(ClickButton::Create(400, 300, "", ClickA));
  MouseAt(400, 300);
  // The press is there in the button's first frame, so it is clicked while armed is still 0 from
  // its creation.
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  EXPECT_TRUE(Sounds().empty());
}

// --- Fades ----------------------------------------------------------------------------------

TEST_F(GuiTest, FadesAndSelfRemoval) {
  // A fade-in from 0 survives its first update.
  auto in = Button::Create(100, 100, "", ClickA);
  // The value is set directly so that the ramp starts at 0. The first update moves it to 1 / 50 =
  // 0.02 before the check for 0 could remove the button.
  in->alpha.value = 0;
  in->alpha.Set(1, 50);
  GUI::AddControl(in);
  Frame();
  EXPECT_EQ(GUI::mControls.Count(), 1u);
  EXPECT_FLOAT_EQ(in->alpha.Get(), 0.02f);

  // Alpha exactly 0 without a ramp: gone at the next update.
  auto zero = Button::Create(300, 100, "", ClickA);
  zero->alpha = Resting(0.0f);
  GUI::AddControl(zero);
  Frame();
  EXPECT_FALSE(GUI::mControls.Contains(zero.get()));

  // A fade-out is drawn ever fainter and stays clickable until the update that ends on 0: a
  // press half-way through the fade clicks it.
  GUI::Clear();
  auto out = Button::Create(400, 300, "", ClickA);
  action = [&] { out->active = 1; };
  GUI::AddControl(out);
  MouseAt(400, 300);
  Frames(2);
  out->alpha.Set(0, 10);
  float last = 1.0f;
  int frames = 0;
  // The limit of 20 ends the loop if the button never leaves the list.
  while (GUI::mControls.Contains(out.get()) && frames < 20) {
    // The press falls into the sixth frame, where alpha is about 0.4. It is released for the next
    // one, so that the press after the loop is a new one.
    if (frames == 5) Press();
    if (frames == 6) Release();
    Frame();
    ++frames;
    if (frames == 6) {
      EXPECT_GT(out->alpha.Get(), 0.0f);
      EXPECT_EQ(clicks_a, 1) << "pressed while fading";
    }
    const auto calls = ImageCalls(kButtonImage);
    if (out->alpha.Get() == 0.0f) {
      EXPECT_TRUE(calls.empty()) << "removed in its Update, so not drawn";
      break;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_LT(calls[0].state.alpha, last);
    last = calls[0].state.alpha;
  }
  EXPECT_FALSE(GUI::mControls.Contains(out.get()));
  // Ten steps of a tenth may leave a tiny remainder in floating point, which then takes one more
  // frame to reach 0.
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 11);
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1) << "out of the list, nothing clicks it";
}

}  // namespace
}  // namespace gui_test
