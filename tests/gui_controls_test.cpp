// The animated button, the toggle, the text button and the slider: geometry, looks, sounds and
// how they take (or leave) the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/options.h"
#include "platform/random.h"
#include "tests/gui_fixture.h"

namespace gui_test {
namespace {

// --- AnimatedButton -------------------------------------------------------------------------

class AnimatedButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it clears the animation list, so frames added before it
    // would be lost, and it registers the two pictures these animations show.
    GuiTest::SetUp();
    // 500 loops over A (10 ticks) and B (10 ticks); 501 shows A once for 10 ticks.
    AnimationList::AddFrame(500, kFrameA, 10);
    AnimationList::AddFrame(500, kFrameB, 10);
    AnimationList::SetCyclic(500, 1);
    AnimationList::AddFrame(501, kFrameA, 10);
  }
  // The random phase the next button will get.
  static int NextPhase() {
    // Peeks at the generator: the seed is put back after the draw, so the Create that follows
    // draws the same number again. Without the restore the test would compare against a number the
    // button never got.
    const int32_t seed = RndSeed();
    const int phase = Rand(0, 100);
    SeedRnd(seed);
    return phase;
  }
};

TEST_F(AnimatedButtonTest, SizedByTheFirstFrameAndStartedAtARandomPhase) {
  SeedRnd(1337);
  const int phase1 = NextPhase();
  auto a = AnimatedButton::Create(200, 101, 500, ClickA);
  const int phase2 = NextPhase();
  auto b = AnimatedButton::Create(200, 101, 500, ClickA);
  ASSERT_NE(phase1, phase2) << "pick another seed";
  // The position passed to Create is the centre: with frame A at 40 x 20, x is 200 - 40 / 2 = 180
  // and y is 101 - 20 / 2 = 91.
  EXPECT_EQ(a->x, 180);
  EXPECT_EQ(a->y, 91);
  EXPECT_EQ(a->width, 40);
  EXPECT_EQ(a->height, 20);
  // The phase wraps at the loop's 20 ticks: a phase of 57 would start at tick 17, inside frame B.
  EXPECT_EQ(a->animation->time, static_cast<float>(phase1 % 20));
  EXPECT_EQ(b->animation->time, static_cast<float>(phase2 % 20));
  ASSERT_NE(a->animation, b->animation);
  // Advancing one button's animation must leave the other's alone, as it would not if both held
  // the same animation object.
  a->animation->Update(3);
  EXPECT_EQ(b->animation->time, static_cast<float>(phase2 % 20)) << "independent copies";

  // The drawn frame follows the animation; a frame of another size keeps the rectangle.
  a->animation->time = 12;
  GUI::AddControl(a);
  Frame();
  EXPECT_EQ(a->animation->time, 13.0f) << "Update advances the animation";
  auto calls = ImageCalls(kFrameB);
  ASSERT_EQ(calls.size(), 1u);
  // B is only 20 x 10 but is drawn around the centre of the rectangle taken from A: 180 + 40 / 2 =
  // 200 and 91 + 20 / 2 = 101. Scale 0.94 and red 248 are the idle look, as the cursor is still at
  // 0, 0.
  EXPECT_EQ(calls[0].x, 200.0f);
  EXPECT_EQ(calls[0].y, 101.0f);
  EXPECT_EQ(calls[0].state.scale_x, 0.94f);
  EXPECT_EQ(calls[0].state.red, 248);
  EXPECT_EQ(a->width, 40);
}

TEST_F(AnimatedButtonTest, PastItsLastFrameItDrawsNothingButStillClicks) {
  // Find a seed whose phase is at least the one-shot animation's 10 ticks.
  int32_t seed = 1;
  // NextPhase puts the seed back, so the loop ends with the generator still at the accepted seed
  // and Create draws that very phase. A phase below 10 would leave frame A visible and defeat the
  // test.
  for (SeedRnd(seed); NextPhase() < 10; SeedRnd(++seed)) {
  }
  auto b = AnimatedButton::Create(300, 300, 501, ClickA);
  EXPECT_EQ(b->animation->GetFrame(), 0);
  EXPECT_EQ(b->width, 40) << "the size of the first frame";
  GUI::AddControl(b);
  MouseAt(300, 300);
  Frame();
  EXPECT_TRUE(platform.video.Calls().empty());
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(b->active, 0);
}

TEST_F(AnimatedButtonTest, UnknownAnimationGivesAnInertButton) {
  SeedRnd(42);
  auto b = AnimatedButton::Create(300, 300, 777, ClickA);
  EXPECT_EQ(RndSeed(), 42) << "no random number drawn";
  EXPECT_FALSE(b->animation);
  EXPECT_EQ(b->x + b->y + b->width + b->height, 0);
  GUI::AddControl(b);
  // The cursor sits on the corner where the empty rectangle lies, so a hit test that counted a
  // rectangle of no size would click here.
  MouseAt(0, 0);
  Press();
  Frames(2);
  EXPECT_EQ(clicks_a, 0);
  EXPECT_TRUE(platform.video.Calls().empty());
}

TEST_F(AnimatedButtonTest, LooksSoundsAndFade) {
  auto b = AnimatedButton::Create(200, 100, 500, ClickA);
  b->tinted = 1;
  // Value and target are set together so that the screen colour does not drift while the frames
  // run.
  ScreenColorR->value = ScreenColorR->target = 128;
  GUI::AddControl(b);
  // A click leaves a button with active 0, so the callback enables it again for the fade that
  // follows.
  action = [&] { b->active = 1; };
  // One frame away from the button first: the hover sound belongs to the cursor's arrival, and a
  // control under the cursor from the start makes none.
  MouseAt(0, 0);
  Frame();
  MouseAt(200, 100);
  Frames(8);
  EXPECT_EQ(Sounds(), std::vector<int>{kHoverSound});
  EXPECT_EQ(b->scale.Get(), 1.0f);
  const auto calls = platform.video.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].state.red, 128);
  EXPECT_EQ(calls[0].state.green, 255);
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  // Sounds() returns only what was played since its last call, so the hover sound checked above is
  // not listed again.
  EXPECT_EQ(Sounds(), std::vector<int>{kClickSound});
  b->alpha.Set(0, 4);
  Frames(6);
  EXPECT_TRUE(GUI::mControls.Empty());
}

// --- ToggleButton ---------------------------------------------------------------------------

TEST_F(GuiTest, ToggleDrawsItsMarkWhereItsOwnerSays) {
  auto t = ToggleButton::CreateI(300, 200, kPicture, ClickA);
  EXPECT_EQ(t->x, 270);
  EXPECT_EQ(t->y, 185);
  EXPECT_EQ(t->width, 60);
  EXPECT_EQ(t->check_image + t->check_x + t->check_y, 0);
  t->text = "ignored";
  t->solid = 1;
  t->alpha = Resting(0.5f);
  GUI::AddControl(t);
  Frame();
  EXPECT_EQ(ImageCalls(kPicture).size(), 1u);
  EXPECT_TRUE(ImageCalls(kCheckMark).empty()) << "no mark while check_image is 0";
  EXPECT_TRUE(TextCalls().empty()) << "no caption";

  t->check_image = kCheckMark;
  t->check_x = 500;
  t->check_y = 50;
  t->x += 40;  // the mark's place is absolute
  Frame();
  const auto picture = ImageCalls(kPicture);
  const auto mark = ImageCalls(kCheckMark);
  ASSERT_EQ(picture.size(), 1u);
  ASSERT_EQ(mark.size(), 1u);
  // The picture moves with the rectangle, from centre 300 to 340, while the mark stays at 500.
  EXPECT_EQ(picture[0].x, 340.0f);
  EXPECT_EQ(mark[0].x, 500.0f);
  EXPECT_EQ(mark[0].y, 50.0f);
  EXPECT_EQ(picture[0].state.blend, ALPHABLEND) << "solid is not consulted";
  EXPECT_EQ(picture[0].state.alpha, 0.5f);
  EXPECT_EQ(mark[0].state.alpha, picture[0].state.alpha);
  EXPECT_EQ(mark[0].state.scale_x, picture[0].state.scale_x);
  EXPECT_EQ(mark[0].state.red, picture[0].state.red);

  // A click disables it like any ClickButton; it bounces.
  MouseAt(340, 200);
  Frame();
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(t->active, 0);
  Frames(20);
  EXPECT_EQ(t->bounced, 1);
}

// --- TextButton -----------------------------------------------------------------------------

TEST_F(GuiTest, TextButtonIsSizedByItsFirstCaption) {
  const float narrow = TextW(AdventureInfoFont, "Go");
  const float wide = TextW(AdventureInfoFont, "Change Profile");
  // These two guard the checks below: one caption must be narrower than the minimum width of 64
  // and the other wider, or only one of the two sizing cases would be tested.
  ASSERT_LT(narrow, 64.0f);
  ASSERT_GT(wide, 64.0f);
  // Makes another font current, so that finding AdventureInfoFont afterwards proves Create
  // selected it.
  FontList::SetFont(GUITextFont);
  auto go = TextButton::Create(100, 50, "Go", ClickA);
  EXPECT_EQ(Gfx().State().font, FontOf(AdventureInfoFont)) << "left current";
  auto change = TextButton::Create(100, 90, "Change Profile", ClickA);
  EXPECT_EQ(go->x, 100) << "placed by its top-left corner";
  EXPECT_EQ(go->y, 50);
  EXPECT_EQ(go->width, 64);
  EXPECT_EQ(go->height, static_cast<int>(TextH(AdventureInfoFont, "Go")));
  EXPECT_EQ(change->width, static_cast<int>(wide));
  EXPECT_EQ(go->image, 0);
  EXPECT_EQ(go->text, "Go");

  GUI::AddControl(go);
  go->text = "Press key for left";
  Frame();
  EXPECT_EQ(go->width, 64) << "a new caption keeps the rectangle";
  const auto text = TextCalls();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_TRUE(platform.video.Calls().size() == 1u) << "no picture";
  const float s = 0.94f, h = static_cast<float>(go->height);
  EXPECT_EQ(text[0].text, "Press key for left");
  // The caption is drawn in TextButtonFont, although the rectangle was measured with
  // AdventureInfoFont.
  EXPECT_EQ(text[0].state.font, FontOf(TextButtonFont));
  EXPECT_EQ(text[0].state.red + text[0].state.green + text[0].state.blue, 0);
  EXPECT_EQ(text[0].state.blend, ALPHABLEND);
  EXPECT_EQ(text[0].state.scale_x, s);
  // The width shrinks to 64 * 0.94 = 60.16 about its centre, so the text starts at 100 + 1.92 =
  // 101.92.
  EXPECT_FLOAT_EQ(text[0].x, 100 + (64 - 64 * s) / 2) << "from the scaled rectangle's left edge";
  EXPECT_FLOAT_EQ(text[0].y, 50 + (h - h * s) / 2);

  // Clicked like a ClickButton: it hides the press.
  MouseAt(110, 52);
  Frame();
  EXPECT_EQ(Sounds(), std::vector<int>{kHoverSound});
  Press();
  Frame();
  EXPECT_EQ(clicks_a, 1);
  // Both flags are cleared by the click, which keeps the same press from acting elsewhere.
  EXPECT_EQ(ActionKey, 0);
  EXPECT_EQ(ActionOK, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{kClickSound});
}

// --- SliderControl --------------------------------------------------------------------------

class SliderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    slider = SliderControl::Create(564, 300);  // left edge 500, 128 wide
    GUI::AddControl(slider);
  }
  SliderControlPtr slider;
};

TEST_F(SliderTest, FollowsTheCursorWhileTheInputIsHeldOnIt) {
  EXPECT_EQ(slider->x, 500);
  // The track picture is 32 high, so the height is 8 and the top is 300 - 8 / 2 = 296.
  EXPECT_EQ(slider->y, 296) << "a quarter of the track's height, centred";
  EXPECT_EQ(slider->width, 128);
  EXPECT_EQ(slider->height, 8);
  EXPECT_EQ(slider->value, 0.0f);
  MouseAt(560, 300);
  Frame();
  Press();
  // The value is (mx - 520) / 90, held between 0 and 1: 565 gives 45 / 90 = 0.5, and the 20 px at
  // the left end all give 0. The last case is a middle value, so that the checks after the loop
  // would notice a jump to either end.
  struct Case {
    int mx;
    float value;
  } cases[] = {{500, 0}, {520, 0}, {521, 1 / 90.0f}, {565, 0.5f}, {609, 89 / 90.0f},
               {610, 1}, {627, 1}, {570, 50 / 90.0f}};
  for (const Case& c : cases) {
    MouseAt(c.mx, 300);
    Frame();
    EXPECT_FLOAT_EQ(slider->value, c.value) << c.mx;
    EXPECT_EQ(ActionKey, 1) << "the slider takes nothing";
    EXPECT_EQ(GUI::clickOK, 1);
  }
  // The slider ends at 500 + 128 = 628, so 700 is off it with the button still held.
  MouseAt(700, 300);
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 50 / 90.0f) << "off the slider: unchanged";
  Release();
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 50 / 90.0f) << "kept after the release";
}

TEST_F(SliderTest, APressTakenByAButtonDoesNotMoveIt) {
  auto b = ClickButton::Create(300, 300, "", ClickA);
  GUI::AddControl(b);
  // The button spans x 250 to 350. A press begun there and dragged to 565 leaves the slider at
  // 0.25; one begun at 100, on nothing, moves it to 0.5 on arrival.
  for (bool button_first : {true, false}) {
    slider->value = 0.25f;
    // The first round's click disables the button, so each round enables it again.
    b->active = 1;
    MouseAt(button_first ? 300 : 100, 300);
    Frame();
    Press();
    Frame();
    MouseAt(565, 300);
    Frames(2);
    EXPECT_FLOAT_EQ(slider->value, button_first ? 0.25f : 0.5f)
        << (button_first ? "the press began on a button" : "the press began on empty space");
    Release();
    Frame();
  }
  EXPECT_EQ(clicks_a, 1);
}

TEST_F(SliderTest, DragSoundsAndOverlappingSliders) {
  auto other = SliderControl::Create(600, 300);
  GUI::AddControl(other);
  MouseAt(565, 300);
  Frames(2);
  EXPECT_TRUE(Sounds().empty()) << "under the cursor from the start";
  Press();
  Frame();
  EXPECT_EQ(Sounds(), (std::vector<int>{kClickSound, kClickSound})) << "both take the input";
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  // This slider's left edge is 600 - 64 = 536 and its travel starts 20 px further in, at 556, so
  // the cursor at 565 gives 9 / 90.
  EXPECT_FLOAT_EQ(other->value, 9 / 90.0f);
  Frames(3);
  EXPECT_TRUE(Sounds().empty()) << "no sound during the drag";
  EXPECT_EQ(slider->brightness.target, 248.0f) << "idle look while dragged";
  Release();
  Frame();
  EXPECT_EQ(Sounds(), (std::vector<int>{kHoverSound, kHoverSound})) << "hover look again";
}

TEST_F(SliderTest, DrawsTrackAndKnob) {
  slider->tinted = 1;
  ScreenColorB->value = ScreenColorB->target = 0;
  for (float value : {0.0f, 0.5f, 1.0f}) {
    slider->value = value;
    Frame();
    const auto track = ImageCalls(77);
    const auto knob = ImageCalls(3033);
    ASSERT_EQ(track.size(), 1u);
    ASSERT_EQ(knob.size(), 1u);
    EXPECT_EQ(track[0].x, 564.0f);
    EXPECT_EQ(track[0].y, 300.0f);
    // The knob's centre travels from 520 to 610 in whole pixels, the reverse of the cursor's
    // mapping: 0.5 puts it at 520 + 45 = 565.
    EXPECT_EQ(knob[0].x, 520.0f + static_cast<float>(static_cast<int>(value * 90))) << value;
    EXPECT_EQ(knob[0].y, 300.0f);
    EXPECT_EQ(knob[0].state.scale_x, 0.94f);
    EXPECT_EQ(knob[0].state.blue, 0) << "tinted";
    EXPECT_EQ(knob[0].state.red, 248);
  }
}

TEST_F(SliderTest, DisabledKeepsItsValueAndDims) {
  slider->value = 0.3f;
  slider->active = 0;
  // An enabled slider would take (600 - 520) / 90, about 0.89, from this press, so keeping 0.3
  // shows that the input is ignored.
  MouseAt(600, 300);
  Press();
  Frames(25);
  EXPECT_EQ(slider->value, 0.3f);
  const auto knob = ImageCalls(3033);
  ASSERT_EQ(knob.size(), 1u);
  EXPECT_EQ(knob[0].state.red, 128);
  EXPECT_EQ(knob[0].state.scale_x, 0.94f) << "its usual size";
  slider->alpha.Set(0, 3);
  Frames(5);
  EXPECT_TRUE(GUI::mControls.Empty()) << "fades out of the list like a button";
}

}  // namespace
}  // namespace gui_test
