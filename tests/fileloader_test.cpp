/*
 * Writes small XML manifests into a temporary folder, loads them and compares the entries that end
 * up in the static FileLoader::FileList. A load answers 1 when the manifest was taken and 0 when
 * it was refused. Because the list is shared by the whole program and loading appends to it, it is
 * emptied around each test. The accepted manifests are checked by position, the refused ones by
 * the list staying as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fileloader.h"
#include "tests/temp_dir.h"

namespace {

// Copies the entries out of the list so that tests can index them; later changes to the list do
// not reach the copies.
std::vector<FileEntry> Entries() {
  std::vector<FileEntry> entries;
  for (const auto& e : FileLoader::FileList) entries.push_back(*e);
  return entries;
}

// Clearing both before and after keeps entries of other tests out of this one, and its own out of
// those that follow.
class Manifest : public ::testing::Test {
 protected:
  void SetUp() override { FileLoader::FileList.Clear(); }
  void TearDown() override { FileLoader::FileList.Clear(); }
  // Loads a manifest with these children under a root element.
  int Load(const std::string& children) {
    // The same file name is written on each call, so a test that loads several times sees just the
    // latest text.
    return FileLoader::LoadXML(dir_.Write("files.xml", "<?xml version=\"1.0\"?>\r\n<files>\r\n" + children + "</files>\r\n"));
  }
  TempDir dir_;
};

TEST_F(Manifest, ReadsEveryKindWithItsDefaultsInDocumentOrder) {
  ASSERT_EQ(Load("  <font id=\"2\" path=\"Data/Fonts/text.ttf\" size=\"22\"/>\r\n"
                 "  <font id=\"1\" path=\"Data/Fonts/gui.ttf\"/>\r\n"
                 "  <image id=\"24\" path=\"Data\\Gui\\frame.png\"/>\r\n"
                 "  <image id=\"100\" path=\"Data/Sheep/white.png\" size_x=\"64\" size_y=\"48\" number=\"100\"/>\r\n"
                 "  <audio id=\"64\" path=\"Data/Music/title.ogg\" loop=\"0\" volume=\"0.8\"/>\r\n"
                 "  <audio id=\"20\" path=\"Data/Sound/bark1.ogg\"/>\r\n"),
            1);
  const auto e = Entries();
  // Stops the test here if the count is wrong, since the indexing below would run past the end.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].kind, FILEENTRY_FONT);
  EXPECT_EQ(e[0].id, 2);
  EXPECT_EQ(e[0].path, "Data/Fonts/text.ttf");
  EXPECT_EQ(e[0].size, 22);
  EXPECT_EQ(e[1].size, 12);  // default font size
  // The default volume of 1 belongs to sounds; a font keeps 0.
  EXPECT_EQ(e[1].volume, 0.0f);
  EXPECT_EQ(e[2].kind, FILEENTRY_IMAGE);
  EXPECT_EQ(e[2].path, "Data\\Gui\\frame.png");  // kept as written
  EXPECT_EQ(e[2].size + e[2].size_y + e[2].number, 0);
  EXPECT_EQ(e[3].size, 64);
  EXPECT_EQ(e[3].size_y, 48);
  EXPECT_EQ(e[3].number, 100);
  EXPECT_EQ(e[4].kind, FILEENTRY_AUDIO);
  EXPECT_EQ(e[4].loop, 1);  // present, whatever its value
  EXPECT_EQ(e[4].volume, 0.8f);
  EXPECT_EQ(e[4].size, 0);
  EXPECT_EQ(e[5].loop, 0);
  EXPECT_EQ(e[5].volume, 1.0f);
}

TEST_F(Manifest, StripAttributesCountOnlyAllThreeTogetherAndAsWritten) {
  ASSERT_EQ(Load("<image id=\"1\" path=\"a.png\" size_x=\"64\" size_y=\"64\"/>"
                 "<image id=\"2\" path=\"b.png\" size_x=\"64\" size_y=\"0\" number=\"4\"/>"
                 "<image id=\"3\" path=\"c.png\" size_x=\"-64\" size_y=\"32\" number=\"-2\"/>"
                 "<image id=\" 12.7\" path=\"d.png\" size_x=\"$20\" size_y=\"%100\" number=\"+3x\"/>"),
            1);
  const auto e = Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].size + e[0].size_y + e[0].number, 0);  // no "number": none taken
  EXPECT_EQ(e[1].size, 64);
  // A zero that is written down still counts as present, so the three values are taken together.
  EXPECT_EQ(e[1].size_y, 0);
  EXPECT_EQ(e[1].number, 4);
  EXPECT_EQ(e[2].size, -64);  // kept, for the image registry to refuse
  EXPECT_EQ(e[2].number, -2);
  // The blank in front is skipped and reading stops at the point.
  EXPECT_EQ(e[3].id, 12);  // lenient integers
  // Hexadecimal: $20 is 2 * 16 = 32.
  EXPECT_EQ(e[3].size, 32);
  // Binary: %100 is 4.
  EXPECT_EQ(e[3].size_y, 4);
  EXPECT_EQ(e[3].number, 3);
}

TEST_F(Manifest, OtherElementNamesAreSkipped) {
  // Names are compared with their case, so Font is not font. An unknown element does not make the
  // load fail.
  ASSERT_EQ(Load("<font id=\"1\" path=\"f.ttf\"/><sound id=\"2\" path=\"s.ogg\"/><Font id=\"3\" path=\"g.ttf\"/>"
                 "<note/><image id=\"4\" path=\"i.png\"/>"),
            1);
  const auto e = Entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].id, 1);
  EXPECT_EQ(e[1].id, 4);
}

TEST_F(Manifest, RejectedManifestsAppendNothing) {
  // An entry already in the list shows that a refused manifest neither adds nor removes anything.
  // Two of the broken ones begin with a valid font, which must not be left behind either.
  auto kept = std::make_shared<FileEntry>();
  FileLoader::FileList.Add(kept);
  const char* const broken[] = {
      "",                                                     // root without children
      "<font id=\"1\" path=\"f.ttf\"/><image id=\"2\"/>",     // an image without its path
      "<audio path=\"s.ogg\"/>",                              // a sound without its id
      "<font id=\"1\" path=\"f.ttf\"/><image id=\"2\" path=\"i.png\" >",  // not valid XML
  };
  for (const char* children : broken) EXPECT_EQ(Load(children), 0) << children;
  EXPECT_EQ(FileLoader::LoadXML(dir_ / "missing.xml"), 0);
  EXPECT_EQ(FileLoader::LoadXML(dir_.Path()), 0);
  EXPECT_EQ(FileLoader::ParseXML("<files/>"), 0);
  ASSERT_EQ(FileLoader::FileList.Count(), 1u);
  EXPECT_EQ(FileLoader::FileList.First(), kept);

  // A valid one adds to what the list holds.
  EXPECT_EQ(FileLoader::ParseXML("<r><audio id=\"7\" path=\"x.wav\"/></r>"), 1);
  EXPECT_EQ(FileLoader::FileList.Count(), 2u);
  EXPECT_EQ(FileLoader::FileList.Last()->id, 7);
}

}  // namespace
