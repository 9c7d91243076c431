// The set-up the control tests share: the headless platform with scripted input and a recording
// mixer, pictures, fonts and the hover and click sounds made by the test, and helpers to look at
// the draw calls of the last frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/animationlist.h"
#include "framework/audiolist.h"
#include "framework/fontlist.h"
#include "framework/gui.h"
#include "framework/imagelist.h"
#include "include/fonts.h"
#include "include/settings.h"
#include "tests/frame_driver.h"
#include "tests/graphics_support.h"
#include "tests/sound_fixtures.h"

namespace gui_test {

// Pictures registered by the fixture, with their sizes.
constexpr int kPicture = 20;      // 60 x 30
constexpr int kCheckMark = 21;    // 12 x 12
constexpr int kFrameA = 30;       // 40 x 20, first frame of the animations
constexpr int kFrameB = 31;       // 20 x 10
constexpr int kUnregistered = 99;

// Callbacks are plain functions: these count clicks and run what the test put in Action.
inline int clicks_a = 0, clicks_b = 0;
inline std::function<void()> action;
inline void ClickA() {
  ++clicks_a;
  if (action) action();
}
inline void ClickB() { ++clicks_b; }

class GuiTest : public ::testing::Test {
 protected:
  using DrawCall = HeadlessVideo::DrawCall;

  void SetUp() override {
    ResetSettings();
    GUI::Clear();
    GUI::clickOK = 1;
    ClearRegistries();
    clicks_a = clicks_b = 0;
    action = nullptr;
    SoundVolume->value = SoundVolume->target = 1.0f;
    Picture(kButtonImage, 100, 40, 0xFFC0C0C0u);
    Picture(kPicture, 60, 30, 0xFF3080F0u);
    Picture(kCheckMark, 12, 12, 0xFF20C020u);
    Picture(kFrameA, 40, 20, 0xFFF0A020u);
    Picture(kFrameB, 20, 10, 0xFFA020F0u);
    Picture(77, 128, 32, 0xFF806040u);    // the slider's track
    Picture(3033, 10, 20, 0xFFFFFFFFu);   // the slider's knob
    for (int id : {GUITextFont, AdventureInfoFont, TextButtonFont})
      ASSERT_EQ(FontList::AddFont(test_support::kFontPath, id, 10 + 2 * id), 1);
    for (int id : {kHoverSound, kClickSound}) {
      const std::string wav = sounds.Write("sound" + std::to_string(id) + ".wav",
                                           fixtures::Wav16(std::vector<int16_t>(100, 1000)));
      ASSERT_EQ(AudioList::AddSound(wav, id, 0, 1.0f), 1);
    }
    platform.input.SetMousePosition(0, 0);
  }
  void TearDown() override {
    GUI::Clear();
    action = nullptr;
    ClearRegistries();
    ResetSettings();
  }
  static void ClearRegistries() {
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    AudioList::mSounds.Clear();
    AnimationList::mAnimations.Clear();
  }

  void Picture(int id, int w, int h, uint32_t argb) {
    const std::string path = pictures.File("p" + std::to_string(id) + ".png");
    ASSERT_TRUE(SavePng(path, test_support::Filled(w, h, argb)));
    ASSERT_EQ(ImageList::AddImage(path, id), 1);
  }

  // Input, as the devices report it.
  void MouseAt(int x, int y) { platform.input.SetMousePosition(x, y); }
  void Press() { platform.input.PressMouse(1); }
  void Release() { platform.input.ReleaseMouse(1); }
  // Runs one frame (10 ms, dt 1).
  void Frame() { frames.Frame(); }
  void Frames(int n) { frames.Frames(n); }
  // Sounds played since the last call, by id.
  std::vector<int> Sounds() { return test_support::TakePlayedSounds(platform.mixer); }

  // The image draw calls of the last frame showing that picture id.
  std::vector<DrawCall> ImageCalls(int id) const {
    std::vector<DrawCall> out;
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    for (const DrawCall& call : platform.video.Calls())
      if (call.kind == HeadlessVideo::DRAW_IMAGE && c && call.image == c->image.get())
        out.push_back(call);
    return out;
  }
  std::vector<DrawCall> TextCalls() const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : platform.video.Calls())
      if (call.kind == HeadlessVideo::DRAW_TEXT) out.push_back(call);
    return out;
  }
  static const Font* FontOf(int id) { return FontList::GetFontContainer(id)->font.get(); }
  // Width and height of a text in a font at scale 1.
  static float TextW(int font, const std::string& text) {
    FontList::SetFont(font);
    return static_cast<float>(Gfx().TextWidth(text));
  }
  static float TextH(int font, const std::string& text) {
    FontList::SetFont(font);
    return static_cast<float>(Gfx().TextHeight(text));
  }

  test_support::TempDir pictures;
  fixtures::TempDir sounds;
  test_support::FramePlatform platform = test_support::FramePlatform::Fresh();
  test_support::FrameDriver frames{platform};
};

}  // namespace gui_test
