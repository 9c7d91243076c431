// The Options dialog and the message window on the real display, over a test screen, with the
// demo data set's art and fonts when it has been made (else plain stand-in pictures). Saves
// "overlay_options.png" and "overlay_message.png" in the build folder for a look, and checks
// that the scene behind the overlays is dimmed while they stay bright.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/fileloader.h"
#include "framework/messagelist.h"
#include "framework/options.h"
#include "platform/headless_input.h"
#include "platform/platform.h"
#include "platform/sdl_system.h"
#include "platform/sdl_video.h"
#include "tests/display/frame_grab.h"
#include "tests/overlay_driver.h"
#include "tests/overlay_support.h"

namespace {

using overlay_test::OverlayDriver;
using overlay_test::OverlayScreen;

// Registers the demo data set's fonts and pictures and reads its messages; false when the data
// set has not been made.
bool LoadDemoData() {
  const std::string dir = DEMO_DATA_DIR;
  if (!std::filesystem::exists(dir + "/files.xml")) return false;
  std::filesystem::current_path(dir);
  FileLoader::FileList.Clear();
  if (FileLoader::LoadXML("files.xml") != 1) return false;
  for (const auto& e : FileLoader::FileList) {
    if (e->kind == FILEENTRY_FONT) {
      EXPECT_EQ(FontList::AddFont(e->path, e->id, e->size), 1) << e->path;
    } else if (e->kind == FILEENTRY_IMAGE) {
      const int added = e->number > 0 ? ImageList::AddAnimImage(e->path, e->id, e->size, e->size_y,
                                                                e->number)
                                      : ImageList::AddImage(e->path, e->id);
      EXPECT_EQ(added, 1) << e->path;
    }
  }
  FileLoader::FileList.Clear();
  return MessageList::Load("Data/messages.xml") == 1;
}

class OverlayDisplay : public testing::Test {
 protected:
  void SetUp() override {
    system_.SetWindowTitle("Fleecewold");
    if (!video_->VideoAvailable()) GTEST_SKIP() << "SDL has no video device here";
    SetPlatform({.clock = &clock_, .video = video_.get(), .input = &input_, .system = &system_});
    ASSERT_TRUE(video_->OpenDisplay(800, 600, 0, false));
    ResetSettings();
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    demo_ = LoadDemoData();
    if (!demo_) {
      overlay_test::RegisterResources();
      auto m = std::make_shared<MessageContainer>();
      m->id = 2;
      m->title = "Welcome, shepherd!";
      m->text = "\xA7Your dog runs where you point.|Click to bark.||\xA7Good luck!";
      MessageList::message_list->Add(m);
    }
  }
  void TearDown() override {
    CurrentEvent = nullptr;
    GUI::Clear();
    OverlayScreen::options_button = nullptr;
  }

  ScreenFrame Grab() { return ::Grab(*video_); }
  void Save(const ScreenFrame& f, const std::string& name) { SaveScreenshot(f, name); }
  // A point of the background that no overlay covers is dimmed to about half.
  void ExpectDimmed(const ScreenFrame& before, const ScreenFrame& now, int x, int y) {
    const int full = before.Grey(x, y), dim = now.Grey(x, y);
    EXPECT_GT(full, 40) << "the background at " << x << "," << y << " is too dark to tell";
    EXPECT_NEAR(dim, full / 2, 6) << x << "," << y;
  }

  // Static: the platform keeps pointers to them after the test.
  static inline VirtualClock clock_;
  static inline HeadlessInput input_;
  static inline SdlSystem system_;
  static inline std::unique_ptr<SdlVideo> video_ = std::make_unique<SdlVideo>(&system_);
  bool demo_ = false;
};

TEST_F(OverlayDisplay, OptionsDialogAndMessageWindowOverATestScreen) {
  OverlayDriver driver(clock_, input_, nullptr);
  OverlayScreen::Create();
  driver.Frames(3);
  const ScreenFrame plain = Grab();

  driver.Click(*OverlayScreen::options_button);
  ASSERT_EQ(Options::status, 1);
  driver.Frames(60);
  const ScreenFrame options = Grab();
  Save(options, "overlay_options.png");
  ExpectDimmed(plain, options, 60, 300);
  ExpectDimmed(plain, options, 740, 580);
  // The panel is lighter than the dimmed scene around it.
  EXPECT_GT(options.Grey(200, 460), options.Grey(60, 300));

  driver.Click(*Options::Control_OK);
  driver.Frames(30);
  ASSERT_EQ(Options::status, 0);
  MessageList::SetMessage(2, nullptr);
  driver.Frames(60);
  ASSERT_EQ(MessageList::status, 1);
  const ScreenFrame message = Grab();
  Save(message, "overlay_message.png");
  ExpectDimmed(plain, message, 20, 20);
  EXPECT_GT(message.Grey(400, 300), message.Grey(20, 20));
  if (!demo_) std::fprintf(stderr, "The demo data set was not made: stand-in art only.\n");
}

}  // namespace
