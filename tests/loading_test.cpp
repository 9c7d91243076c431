// The loading screen registers the manifest's entries and has the video prepare the textures of
// every picture and font that it registered, so that no later frame waits for an upload.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "events/loading.h"
#include "framework/fileloader.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "tests/graphics_support.h"

namespace {

using test_support::Filled;
using test_support::kFontPath;
using test_support::TempDir;
using test_support::TestPlatform;

// Counts what it is asked to prepare.
class PreparingVideo : public HeadlessVideo {
 public:
  void PrepareImage(const std::shared_ptr<Image>& image) override { images.push_back(image.get()); }
  void PrepareFont(const std::shared_ptr<Font>& font) override { fonts.push_back(font.get()); }
  std::vector<const Image*> images;
  std::vector<const Font*> fonts;
};

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    video().images.clear();
    video().fonts.clear();
    SetPlatform({.video = &video()});
  }
  void TearDown() override {
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    TestPlatform::Fresh();  // the tests' own headless video again
  }
  // Static, so the platform never points at a finished test's video.
  static PreparingVideo& video() {
    static PreparingVideo v;
    return v;
  }

  static FileEntry Entry(int kind, const std::string& path, int id, int size = 0, int size_y = 0,
                         int number = 0) {
    FileEntry e;
    e.kind = kind;
    e.path = path;
    e.id = id;
    e.size = size;
    e.size_y = size_y;
    e.number = number;
    return e;
  }
};

TEST_F(LoadingTest, RegisteredPicturesAndFontsArePreparedAndRefusedOnesAreNot) {
  TempDir dir;
  ASSERT_TRUE(SavePng(dir.File("pic.png"), Filled(4, 4, 0xFFFF0000u)));
  ASSERT_TRUE(SavePng(dir.File("strip.png"), Filled(8, 4, 0xFF00FF00u)));
  LoadingEvent loading;
  const struct {
    FileEntry entry;
    int result;
  } cases[] = {
      {Entry(FILEENTRY_IMAGE, dir.File("pic.png"), 10), 1},
      {Entry(FILEENTRY_IMAGE, dir.File("strip.png"), 20, 4, 4, 2), 1},
      {Entry(FILEENTRY_FONT, kFontPath, 3, 12), 1},
      {Entry(FILEENTRY_IMAGE, dir.File("missing.png"), 30), 0},
      {Entry(FILEENTRY_IMAGE, dir.File("pic.png"), 21), 0},  // answered by the strip
      {Entry(FILEENTRY_IMAGE, dir.File("strip.png"), 40, 4, 4, 3), 0},  // too few cells
      {Entry(FILEENTRY_FONT, kFontPath, 3, 20), 0},                     // id taken
  };
  for (const auto& c : cases) EXPECT_EQ(loading.Load(c.entry), c.result) << c.entry.path;

  const std::vector<const Image*> images = {ImageList::GetImageContainer(10)->image.get(),
                                            ImageList::GetImageContainer(20)->image.get()};
  EXPECT_EQ(video().images, images);
  EXPECT_EQ(video().fonts, std::vector<const Font*>{FontList::GetFontContainer(3)->font.get()});
}

}  // namespace
