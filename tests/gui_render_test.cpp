// One frame of controls and particles painted by the headless video's software frame buffer,
// checked at a few telling pixels. Set FLEECEWOLD_TEST_PICTURES to a folder to keep the frame as
// "gui_frame.png" there for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/options.h"
#include "framework/particlelist.h"
#include "tests/gui_fixture.h"

namespace gui_test {
namespace {

// A button picture: a vertical grey gradient in a dark frame with rounded corners.
Pixmap ButtonPicture(int w, int h) {
  Pixmap p = test_support::Filled(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
      if (dx < 4 && dy < 4 && (4 - dx) * (4 - dx) + (4 - dy) * (4 - dy) > 16) continue;
      const bool edge = dx < 2 || dy < 2;
      const uint32_t g = edge ? 60 : static_cast<uint32_t>(255 - 60 * y / h);
      test_support::Set(p, x, y, 0xFF000000u | g << 16 | g << 8 | g);
    }
  }
  return p;
}

// A filled disc of that colour on transparency.
Pixmap Disc(int size, uint32_t argb) {
  Pixmap p = test_support::Filled(size, size, 0);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r) test_support::Set(p, x, y, argb);
  return p;
}

class GuiRenderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ImageList::mImages.Clear();
    ParticleList::Clear();
    Register(kButtonImage, ButtonPicture(160, 40));
    Register(kPicture, ButtonPicture(40, 40));
    Register(kCheckMark, Disc(16, 0xFF10A010u));
    Register(77, test_support::Filled(128, 8, 0xFF705030u));
    Register(3033, Disc(14, 0xFFE0E0E0u));
    Register(kFrameA, Disc(40, 0xFFF0B020u));
    ASSERT_TRUE(platform.video.OpenDisplay(800, 600, 0, false));
    platform.video.SetPainting(true);
  }
  void TearDown() override {
    ParticleList::Clear();
    GuiTest::TearDown();
  }
  void Register(int id, const Pixmap& p) {
    const std::string path = pictures.File("r" + std::to_string(id) + ".png");
    ASSERT_TRUE(SavePng(path, p));
    ASSERT_EQ(ImageList::AddImage(path, id), 1);
  }
};

TEST_F(GuiRenderTest, PaintsAFrameOfControls) {
  auto play = ClickButton::Create(200, 100, "Play", ClickA);
  auto options = Button::Create(200, 160, "Options", ClickA);
  auto toggle = ToggleButton::CreateI(200, 240, kPicture, ClickA);
  toggle->check_image = kCheckMark;
  toggle->check_x = 200;
  toggle->check_y = 240;
  auto text = TextButton::Create(420, 80, "Change Profile", ClickA);
  auto slider = SliderControl::Create(500, 240);
  slider->value = 0.5f;
  AnimationList::AddFrame(600, kFrameA, 10);
  AnimationList::SetCyclic(600, 1);
  auto level = AnimatedButton::Create(500, 160, 600, ClickA);
  options->active = 0;
  for (ControlPtr c : {ControlPtr(play), ControlPtr(options), ControlPtr(toggle),
                       ControlPtr(text), ControlPtr(slider), ControlPtr(level)})
    GUI::AddControl(c);
  auto note = std::make_shared<TextParticle>();
  note->font = AdventureInfoFont;
  note->text = "+100";
  note->x = 650;
  note->y = 300;
  note->lifetime = 100;
  note->alpha_peak = 1;
  note->scale_peak = 1.5f;
  note->forced = 1;
  ParticleList::AddParticle(note);

  MouseAt(200, 100);  // hovering Play
  Frames(30);
  Video& v = Gfx();
  v.Cls();
  v.SetBlend(SOLIDBLEND);
  v.SetScale(1, 1);
  v.SetColor(90, 140, 70);
  v.DrawRect(0, 0, 800, 600);
  GUI::Draw();
  ParticleList::Draw();

  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  ASSERT_TRUE(platform.video.GrabScreen(w, h, argb));
  auto rgb = [&](int x, int y) { return argb[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu; };
  if (const char* keep = std::getenv("FLEECEWOLD_TEST_PICTURES")) {
    Pixmap frame;
    frame.width = w;
    frame.height = h;
    frame.argb = argb;
    EXPECT_TRUE(SavePng(std::string(keep) + "/gui_frame.png", frame, false));
  }

  // The hovered button at full size: its frame starts 80 pixels left of the centre.
  EXPECT_EQ(rgb(121, 100), 0x3C3C3Cu) << "the dark edge of the full-size Play button";
  // The disabled button shrinks to 0.84 and dims to 128: the edge moves in, the face darkens.
  EXPECT_EQ(rgb(121, 160), 0x5A8C46u) << "background beyond the shrunk button";
  const uint32_t face = rgb(200, 145);
  EXPECT_LT(face & 0xFF, 140u);
  // Somewhere on the Play button's face the caption is black.
  bool black = false;
  for (int y = 90; y < 110; ++y)
    for (int x = 170; x < 230; ++x) black = black || rgb(x, y) == 0;
  EXPECT_TRUE(black);
  // The slider's knob sits at the middle of its travel: cx - 44 + 45.
  EXPECT_GT(rgb(501, 240) & 0xFF, 0xC0u);
  // The level button's disc in its idle grey.
  EXPECT_EQ(rgb(500, 160), 0xE9AB1Fu) << "248 / 255 of the picture";
  // The floating text is drawn white on top.
  bool white = false;
  for (int y = 285; y < 315; ++y)
    for (int x = 610; x < 690; ++x) white = white || (rgb(x, y) & 0xFF) > 0xF0;
  EXPECT_TRUE(white);
}

}  // namespace
}  // namespace gui_test
