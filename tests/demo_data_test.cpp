// The generated demo data set (DEMO_DATA_DIR): the manifest loads completely the way the loading
// screen loads it, no id is answered twice, the animation table finds every frame, and the
// pictures have the sizes and opaque boxes the game's layouts and collision boxes rely on.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "events/cursor_trail.h"
#include "events/quest_list.h"
#include "framework/animationlist.h"
#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "framework/window.h"
#include "framework/xml.h"
#include "game/animations.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/graphics_support.h"

namespace {

const std::string kDir = DEMO_DATA_DIR;

struct Entry {
  std::string kind, path;
  int id = 0, size_x = 0, size_y = 0, number = 0, size = 12;
  bool loop = false;
};

int IntOf(const xmlNodePtr& node, const char* name) {
  return node->HasAttribute(name) ? ParseInt(node->Attribute(name)->value) : 0;
}

class DemoDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TestPlatform::Fresh();
    Clear();
    ReadManifest();
  }
  void TearDown() override { Clear(); }

  static void Clear() {
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    AnimationList::mAnimations.Clear();
  }

  void ReadManifest() {
    root = xmlNode::Load(kDir + "/files.xml");
    ASSERT_NE(root, nullptr) << "the manifest is missing or not valid";
    for (int i = 0; i < root->ChildCount(); ++i) {
      const xmlNodePtr c = root->GetChild(i);
      Entry e;
      e.kind = c->name;
      ASSERT_TRUE(c->HasAttribute("id") && c->HasAttribute("path")) << "entry " << i;
      e.id = IntOf(c, "id");
      e.path = c->Attribute("path")->value;
      const int strip = c->HasAttribute("size_x") + c->HasAttribute("size_y") + c->HasAttribute("number");
      EXPECT_TRUE(strip == 0 || strip == 3) << e.path << ": all three strip attributes or none";
      e.size_x = IntOf(c, "size_x");
      e.size_y = IntOf(c, "size_y");
      e.number = IntOf(c, "number");
      if (c->HasAttribute("size")) e.size = IntOf(c, "size");
      e.loop = c->HasAttribute("loop");
      entries.push_back(e);
    }
  }

  // Registers the two fixed pictures and every picture and font of the manifest, in order, as
  // the loading screen does; every registration must succeed.
  void RegisterAll() {
    ASSERT_EQ(ImageList::AddImage(kDir + "/Data\\Title1.png", 4000), 1);
    ASSERT_EQ(ImageList::AddImage(kDir + "/Data\\Loading.png", 5000), 1);
    for (const Entry& e : entries) {
      const std::string path = kDir + "/" + e.path;
      if (e.kind == "image" && e.size_x && e.size_y && e.number) {
        EXPECT_EQ(ImageList::AddAnimImage(path, e.id, e.size_x, e.size_y, e.number), 1) << e.path;
      } else if (e.kind == "image") {
        EXPECT_EQ(ImageList::AddImage(path, e.id), 1) << e.path;
      } else if (e.kind == "font") {
        EXPECT_EQ(FontList::AddFont(path, e.id, e.size), 1) << e.path;
      }
    }
  }

  // The quests of "Data/quests.xml", read as the title reads them.
  static std::vector<QuestListEntry> Quests() {
    std::vector<QuestListEntry> quests;
    const xmlNodePtr list = xmlNode::Load(kDir + "/Data/quests.xml");
    EXPECT_TRUE(list && ReadQuestList(*list, quests) == 1) << "Data/quests.xml does not read";
    return quests;
  }

  static const Pixmap& Pixels(int id) {
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    return c->image->frames[id - c->first_id];
  }

  xmlNodePtr root;
  std::vector<Entry> entries;
};

TEST_F(DemoDataTest, ManifestIsStrictEightBitXml) {
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(kDir + "/files.xml", bytes));
  ASSERT_FALSE(bytes.empty());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = bytes[i];
    // Plain printable text: no byte-order mark, no UTF-8 sequences, no TABs.
    ASSERT_TRUE((c >= 32 && c < 127) || c == '\r' || c == '\n') << "byte " << i;
    if (c == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line ending at byte " << i;
    }
  }
  ASSERT_GT(root->ChildCount(), 0);
  for (const Entry& e : entries) EXPECT_TRUE(e.kind == "image" || e.kind == "font" || e.kind == "audio") << e.kind;
  // Loading takes one entry per frame: a few hundred entries at most.
  EXPECT_LT(entries.size(), 400u);
}

TEST_F(DemoDataTest, NoIdIsAnsweredTwice) {
  // Per number space, every id an entry answers; strips answer their whole range.
  std::map<std::string, std::map<int, std::string>> answered;
  answered["image"][4000] = "Data\\Title1.png";
  answered["image"][5000] = "Data\\Loading.png";
  for (const Entry& e : entries) {
    const int count = e.kind == "image" && e.size_x && e.size_y && e.number ? e.number : 1;
    for (int id = e.id; id < e.id + count; ++id) {
      auto [it, fresh] = answered[e.kind].emplace(id, e.path);
      EXPECT_TRUE(fresh) << e.kind << " " << id << " of " << e.path << " is already answered by "
                         << it->second;
    }
  }
  for (const Entry& e : entries) {
    if (e.kind == "font") {
      EXPECT_TRUE(e.id >= 1 && e.id <= 7) << e.id;
    }
  }
  EXPECT_EQ(answered["font"].size(), 7u);
}

TEST_F(DemoDataTest, EveryEntryLoadsLikeTheLoadingScreenLoadsIt) {
  RegisterAll();
  for (const Entry& e : entries) {
    EXPECT_EQ(FileType(kDir + "/" + e.path), FILE_NORMAL) << e.path;
    if (e.kind != "audio") continue;
    OggVorbis_File f;
    ASSERT_EQ(ov_fopen((kDir + "/" + e.path).c_str(), &f), 0) << e.path;
    EXPECT_EQ(ov_info(&f, -1)->channels, 1) << e.path;
    const double seconds = ov_time_total(&f, -1);
    ov_clear(&f);
    // The effects are short, the looping music is long; the running patter must not loop
    // (nothing would stop it).
    EXPECT_GT(seconds, e.loop ? 10.0 : 0.02) << e.path;
    if (!e.loop) {
      EXPECT_LT(seconds, 1.0) << e.path;
    }
    if (e.id == 64) {
      EXPECT_TRUE(e.loop);
    }
    if (e.id == 9) {
      EXPECT_FALSE(e.loop);
    }
  }
  std::set<int> sounds;
  for (const Entry& e : entries)
    if (e.kind == "audio") sounds.insert(e.id);
  for (int id : {4, 6, 8, 9, 12, 64}) EXPECT_TRUE(sounds.count(id)) << "sound " << id;
}

TEST_F(DemoDataTest, AnimationTableFindsEveryFrame) {
  RegisterAll();
  InitAnimations();
  ASSERT_GT(AnimationList::mAnimations.Count(), 0u);
  for (const auto& a : AnimationList::mAnimations)
    for (const auto& f : a->frames) {
      const ImageContainerPtr c = ImageList::GetImageContainer(f->image);
      ASSERT_NE(c, nullptr) << "animation " << a->id << " shows image " << f->image;
      // A frame that shows nothing would make a character vanish.
      const std::shared_ptr<Area> box = ImageList::GetSize(f->image);
      EXPECT_GT(box->width, 0) << "image " << f->image << " is empty";
    }
  // A level button keeps the size of its first frame: every frame has one size.
  for (int id : {3000, 3001, 3002, 3003, 3004, 3005, 3009, 3010, 3011, 3018, 3024, 3025, 3026}) {
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->image->width, 48) << id;
    EXPECT_EQ(c->image->height, 48) << id;
  }
}

TEST_F(DemoDataTest, InterfacePicturesHaveTheSizesTheLayoutsNeed) {
  RegisterAll();
  auto size = [](int id) {
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    return c ? std::pair{c->image->width, c->image->height} : std::pair{0, 0};
  };
  EXPECT_EQ(size(4000), (std::pair{800, 600}));
  EXPECT_EQ(size(24), (std::pair{512, 512}));
  // Button 16: pause-menu buttons are 64 px apart, the quest map's 128 px.
  EXPECT_LE(size(16).first, 128);
  EXPECT_LE(size(16).second, 64);
  // Slider track 77: the knob follows the cursor on a 128 px track; bars are 28 px apart.
  EXPECT_EQ(size(77).first, 128);
  EXPECT_LE(size(77).second, 28);
  // Toggle rows are 32 px apart; the check mark sits 20, 12 from the toggle's corner.
  EXPECT_EQ(size(3006), (std::pair{40, 24}));
  for (int id : {3032, 3033, 1000, 1002}) EXPECT_GT(size(id).first, 0) << id;

  // The captions fit the button in font 1.
  const FontPtr button_font = FontList::GetFontContainer(1)->font;
  for (const char* caption : {"Continue", "Next >>", "Options", "Give Up"})
    EXPECT_LT(button_font->TextWidth(caption), size(16).first - 16) << caption;
  // Line heights the window layouts are built on.
  EXPECT_EQ(FontList::GetFontContainer(2)->font->TextHeight("Ag"), 28);
  EXPECT_EQ(FontList::GetFontContainer(4)->font->TextHeight("Ag"), 30);
  EXPECT_EQ(FontList::GetFontContainer(5)->font->TextHeight("Ag"), 16);
  const FontPtr big = FontList::GetFontContainer(7)->font;
  EXPECT_LE(big->TextWidth("Please select a quest!"), 572);
  EXPECT_LE(big->TextHeight("Please select a quest!"), 70);
}

TEST_F(DemoDataTest, WindowFrameLooksSeamlessWhereverItIsCut) {
  RegisterAll();
  const Pixmap& p = Pixels(24);
  ASSERT_EQ(p.width, 512);
  // Away from the corners every row of the top and bottom bands is one colour, every column
  // of the side bands likewise, and the inside is a single colour.
  const int corner = 24;
  for (int y = 0; y < 512; ++y)
    for (int x = corner; x < 512 - corner; ++x) {
      if (y < corner || y >= 512 - corner) {
        ASSERT_EQ(p.At(x, y), p.At(corner, y)) << x << "," << y;
      } else {
        ASSERT_EQ(p.At(x, y), p.At(corner, corner)) << x << "," << y;
        ASSERT_EQ(p.At(y, x), p.At(y, corner)) << y << "," << x;
      }
    }
  for (int y = corner; y < 512 - corner; ++y)
    for (int x : {0, 5, 10, 15, 20, 491, 496, 501, 506, 511}) ASSERT_EQ(p.At(x, y), p.At(x, corner)) << x << "," << y;
  // It has a border on every side: the outermost pixels in the middle of each side are opaque.
  for (auto [x, y] : {std::pair{256, 0}, {256, 511}, {0, 256}, {511, 256}}) EXPECT_EQ(p.At(x, y) >> 24, 255u);
}

// The collision boxes the character factory takes from the opaque boxes of these cells.
TEST_F(DemoDataTest, CharacterBoxesAreSensible) {
  RegisterAll();
  struct Case {
    int id;
    int div_w, div_h;  // half size = bw / div_w, bh / div_h
  };
  for (const Case& c : {Case{100, 4, 4}, {500, 4, 4}, {800, 4, 4}, {325, 3, 4}, {204, 3, 4}, {704, 2, 3}}) {
    const std::shared_ptr<Area> box = ImageList::GetSize(c.id);
    const ImageContainerPtr img = ImageList::GetImageContainer(c.id);
    ASSERT_TRUE(box && img) << c.id;
    const int half_w = box->width / c.div_w, half_h = box->height / c.div_h;
    EXPECT_GE(half_w, 6) << c.id;
    EXPECT_GE(half_h, 4) << c.id;
    // Feet near the bottom of the cell, where the ground shadow is drawn.
    const int bottom = box->y + box->height / 2;
    EXPECT_GT(bottom, img->image->height * 3 / 10) << c.id;
    EXPECT_LE(bottom, img->image->height / 2) << c.id;
    if (c.div_w == 4) {
      // A sheep keeps 6 half sizes from the field's edges: leave it most of the field.
      EXPECT_LE(6 * half_w, 100) << c.id;
      EXPECT_LE(6 * half_h, 80) << c.id;
    }
  }
  // The eagle's frames (also its shadow) and every cell it shows are drawn.
  for (int id : {400, 401, 402, 406, 407, 408, 412, 413, 414, 415}) EXPECT_GT(ImageList::GetSize(id)->width, 40) << id;
}

TEST_F(DemoDataTest, TitlePictureIsSolidAndLoadingNoticeBlends) {
  Pixmap title, notice;
  bool title_alpha = true, notice_alpha = false;
  ASSERT_TRUE(LoadPng(kDir + "/Data/Title1.png", title, title_alpha));
  ASSERT_TRUE(LoadPng(kDir + "/Data/Loading.png", notice, notice_alpha));
  EXPECT_FALSE(title_alpha);
  EXPECT_TRUE(notice_alpha);
  // Without alpha pure black would turn transparent: keep it out.
  for (uint32_t px : title.argb) ASSERT_NE(px & 0xFFFFFFu, 0u);
  // The notice has see-through corners around a panel that is solid all over: along its middle
  // row and column from 20 px inside its edges, nothing of the title shows through.
  EXPECT_EQ(notice.At(0, 0) >> 24, 0u);
  for (int x = 20; x < notice.width - 20; ++x) ASSERT_EQ(notice.At(x, notice.height / 2) >> 24, 255u) << x;
  for (int y = 20; y < notice.height - 20; ++y) ASSERT_EQ(notice.At(notice.width / 2, y) >> 24, 255u) << y;
}

}  // namespace

namespace {

// The title's data: the quest list reads, each quest has its list button and map picture id in
// place, the buttons fit the list's column, the hover windows fit the screen, and the letters
// rest on one line.
TEST_F(DemoDataTest, TheTitlesQuestListAndPicturesFitItsLayout) {
  RegisterAll();
  const std::vector<QuestListEntry> entries = Quests();
  ASSERT_GE(entries.size(), 3u);
  int open = 0, locked = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QuestListEntry& q = entries[i];
    SCOPED_TRACE(q.name);
    (q.has_secret ? locked : open) += 1;
    if (q.has_secret) {
      EXPECT_GE(q.secret, 1);
      EXPECT_LE(q.secret, 32);
    }
    const ImageContainerPtr button = ImageList::GetImageContainer(q.image + 16);
    ASSERT_NE(button, nullptr);
    EXPECT_LT(button->image->width, 224);  // a window at x 0 would be centred instead
    EXPECT_LE(button->image->height, 76);
    // The hover window at (476, 182), the "N% complete" window left of the button.
    EXPECT_LE(476 + WindowWidth(q.name, q.info), 800);
    EXPECT_LE(182 + WindowHeight(q.name, q.info), 600);
    const int left = 324 + 20 * static_cast<int>(i) - button->image->width / 2;
    EXPECT_GE(left - 212, 0);
    // Its text ends before the button (the frame's right margin may run under it).
    EXPECT_LE(left - 212 + WindowWidth("", "100% complete") - 24, left);
  }
  EXPECT_GE(open, 1);
  EXPECT_GE(locked, 1);
  const ImageContainerPtr lock = ImageList::GetImageContainer(2024);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->image->width, ImageList::GetImageContainer(entries[0].image + 16)->image->width);
  // The letters: the lowest opaque row of each, drawn at its rest height, is the same line
  // (image 4002 rests at two heights, 4 px apart).
  const std::pair<int, int> letters[] = {{4009, 0}, {4001, 10}, {4002, 6}, {4008, 60}, {4003, 20},
                                         {4004, 8}, {4005, 16}, {4006, 70}, {4007, 16}};
  std::vector<int> bottoms;
  for (auto [id, offset] : letters) {
    const ImageContainerPtr c = ImageList::GetImageContainer(id);
    ASSERT_NE(c, nullptr) << id;
    const std::shared_ptr<Area> box = ImageList::GetSize(id);
    ASSERT_NE(box, nullptr) << id;
    bottoms.push_back(112 + offset + box->y + box->height / 2);
  }
  for (int b : bottoms) EXPECT_NEAR(b, bottoms[0], 5);
  EXPECT_EQ(ImageList::GetImageContainer(9)->image->width, 12);  // the pointer's tip at its corner
  for (int id = 3056; id <= 3059; ++id) EXPECT_NE(ImageList::GetImageContainer(id), nullptr) << id;
}

}  // namespace

namespace {

// The title's letters rest in slots whose centres stand 50 to 84 px apart; their pictures fill
// the slots so that the word reads evenly: the gaps between neighbours' ink are all alike.
TEST_F(DemoDataTest, TitleLettersStandEvenlySpaced) {
  RegisterAll();
  struct Slot {
    int image, x, offset;
  };
  const Slot slots[] = {{4009, 100, 0}, {4001, 176, 10}, {4002, 252, 6},  {4002, 312, 10}, {4008, 376, 60},
                        {4003, 442, 20}, {4004, 492, 8},  {4005, 552, 16}, {4006, 636, 70}, {4007, 696, 16}};
  std::vector<int> gaps;
  int previous_right = 0, top = 600;
  for (const Slot& s : slots) {
    const std::shared_ptr<Area> box = ImageList::GetSize(s.image);
    ASSERT_NE(box, nullptr) << s.image;
    const int left = s.x + box->x - box->width / 2, right = s.x + box->x + box->width / 2;
    if (previous_right != 0) gaps.push_back(left - previous_right);
    previous_right = right;
    top = std::min(top, 112 + s.offset + box->y - box->height / 2);
    // Resting, every letter stands clear above the profile list's window (top at 128).
    EXPECT_LT(112 + s.offset + box->y + box->height / 2, 128) << s.image << " at " << s.x;
  }
  EXPECT_GE(top, 0);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_GE(gaps[i], 4) << "gap " << i;
    EXPECT_NEAR(gaps[i], gaps[0], 3) << "gap " << i;
  }
}

// Each completion bar is drawn centred 32 px below its quest button's top (by), black at 1.1 as
// the empty track and tinted, cut to at most 110 px from bx - 186, as the share; the window
// "N% complete" beside it stands at (bx - 212, by - 24). Both bars keep clear of the window's
// text line and of its lower border.
TEST_F(DemoDataTest, CompletionBarsSitInsideTheirWindows) {
  RegisterAll();
  // The frame's border: rows from the top of its middle column until the inside colour.
  const Pixmap& frame = Pixels(24);
  int border = 0;
  while (border < 256 && frame.At(256, border) != frame.At(256, 256)) ++border;
  ASSERT_GT(border, 0);
  int top = 32, bottom = -1, left = 128, right = -1;
  for (int id = 3056; id <= 3059; ++id) {
    const Pixmap& cell = Pixels(id);
    ASSERT_EQ(cell.width, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((cell.At(x, y) >> 24) > 24) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, 32 * (id - 3056) + x), right = std::max(right, 32 * (id - 3056) + x);
        }
  }
  ASSERT_GE(bottom, top);
  // Rows and columns relative to by and bx; the black copy is scaled about each cell's centre.
  const double track_top = 32 + (top - 16) * 1.1, track_bottom = 32 + (bottom + 1 - 16) * 1.1;
  const double track_left = -186 + 16 + (left - 16) * 1.1;
  for (const char* text : {"0% complete", "100% complete"}) {
    SCOPED_TRACE(text);
    const int window_top = -24, window_bottom = window_top + WindowHeight("", text);
    const int text_bottom = window_top + 24 + FontList::GetFontContainer(2)->font->TextHeight(text);
    EXPECT_GE(16 + top, text_bottom);
    EXPECT_GE(track_top, text_bottom - 1.0);
    // The empty track is a groove of its own, a clear gap below the line's descenders.
    EXPECT_GE(track_top, text_bottom + 2.0);
    EXPECT_LE(track_bottom, window_bottom - border);
    const int window_left = -212, window_right = window_left + WindowWidth("", text);
    EXPECT_GE(track_left, window_left + border);
    EXPECT_LE(-186 + 110, window_right - border);
  }
  // The bar fills the share's whole reach, so 100 % reads as full.
  EXPECT_LE(left, 2);
  EXPECT_GE(right, 106);
}

// The pointer's trail lays a sparkle (1002) every two ticks, drawn additively at up to half its
// alpha; some twenty of them lie over the point where the pointer rests. The picture keeps its
// light small (a core and thin rays, no halo), so that pile stays a glitter over the text beneath.
TEST_F(DemoDataTest, TrailSparkleCarriesLittleLight) {
  RegisterAll();
  const Pixmap& p = Pixels(1002);
  double light = 0;
  int lit = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const double a = (p.At(x, y) >> 24) / 255.0;
      light += a;
      lit += a > 0.1;
      EXPECT_LE(a, 0.65) << x << "," << y;
    }
  // Light spread over at most a tenth of the picture, in all worth a 6 x 6 px opaque square.
  EXPECT_LE(lit, p.width * p.height / 10);
  EXPECT_LE(light, 36.0);
}

// The longest name the entry takes: 48 characters, written as a player writes a name (capitals
// starting its words). It fits every place the title shows it: the name entry's window on the
// screen, a row of the profile list inside its 400 px window, and the welcome window beside the
// Quit button, whose right edge is at 380.
TEST_F(DemoDataTest, TheLongestNameFitsTheTitlesWindows) {
  RegisterAll();
  const std::string name = "Bartholomew Featherstonehaugh-Wolding the Third.";
  ASSERT_EQ(name.size(), 48u);
  EXPECT_LE(WindowWidth("Please enter your name:", name), 800 - 16);
  // A row's text starts at x 224 and must end before the frame's right border at 600.
  const Pixmap& frame = Pixels(24);
  int border = 0;
  while (border < 256 && frame.At(256, border) != frame.At(256, 256)) ++border;
  EXPECT_LE(224 + FontList::GetFontContainer(6)->font->TextWidth(name), 600 - border);
  // The welcome window moves left as it widens, its right edge on the screen's. Its one-line
  // greeting in the small windows' 16 px lines keeps it clear of Quit for names of up to 40
  // characters; a longer one reaches under Quit's right end (the greeting is one line).
  const std::string welcome = "Welcome, " + name.substr(0, 40) + "|||\xA7Quilldown|\xA7" "Fleecewold v1.01";
  const int width = (std::max(SmallWindowWidth("", welcome), 192) + 3) / 4 * 4;
  EXPECT_GE(800 - width, 380);
  // The rows: six names (then "New" is inactive) stand above "New", whose top is at 372.
  const int row_height = FontList::GetFontContainer(2)->font->TextHeight(name);
  EXPECT_LE(196 + 28 * 5 + row_height, 372);
}

}  // namespace

namespace {

// The columns of a picture that hold any opaque pixel: {first, last}, {-1, -1} when none.
std::pair<int, int> InkColumns(const Pixmap& p) {
  int first = -1, last = -1;
  for (int x = 0; x < p.width; ++x)
    for (int y = 0; y < p.height; ++y)
      if ((p.At(x, y) >> 24) != 0) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The same columns counted from the picture's handle, its centre column; the picture must have
// ink.
std::pair<int, int> InkFromCentre(const Pixmap& p) {
  const auto [first, last] = InkColumns(p);
  EXPECT_GE(first, 0) << "a picture without ink";
  return {first - p.width / 2, last - p.width / 2};
}

double Channel(uint32_t argb, int i) { return ((argb >> (16 - 8 * i)) & 0xFF) / 255.0; }
double Luminance(uint32_t argb) {
  return 0.2126 * Channel(argb, 0) + 0.7152 * Channel(argb, 1) + 0.0722 * Channel(argb, 2);
}

// The rank star (3034) is drawn with red kept and green and blue at b = 0.68, 0.76, ... up to
// just below 1 from star to star. At each of them its fill stays a saturated gold or orange,
// never pale enough to read as an empty star, and a dark rim and a gap keep five stars drawn
// 21 px apart five.
TEST_F(DemoDataTest, RankStarsReadAsFilledStarsUnderEveryTint) {
  RegisterAll();
  const Pixmap& star = Pixels(3034);
  float b = 0.68f;
  for (int i = 0; i < 5; ++i, b += 0.08f) {
    SCOPED_TRACE("star " + std::to_string(i + 1));
    double sum[3] = {0, 0, 0};
    int fill = 0;
    for (uint32_t c : star.argb)
      if ((c >> 24) == 255 && Luminance(c) > 0.45) {
        sum[0] += Channel(c, 0), sum[1] += Channel(c, 1) * b, sum[2] += Channel(c, 2) * b;
        ++fill;
      }
    ASSERT_GT(fill, 60);
    EXPECT_LE(sum[2], 0.5 * sum[0]);
    EXPECT_LE(sum[1], 0.85 * sum[0]);
  }
  int rim = 0;
  for (uint32_t c : star.argb) rim += (c >> 24) >= 192 && Luminance(c) < 0.3;
  EXPECT_GT(rim, 20);
  const auto [first, last] = InkColumns(star);
  EXPECT_LE(last - first + 1, 21 - 3);
}

// The stars drawn after a "Rank:" keep off its colon: in the quest map's level window the first
// is drawn 90 px from the window's left edge, in the won window at x 376; and the token
// counter's star, at x 64, stands between its window's edge and the ": " of "    : N" (the
// window at x 32). The text of a window starts 24 px from its left edge.
TEST_F(DemoDataTest, RankStarsKeepOffTheirLabels) {
  RegisterAll();
  const auto [left, right] = InkFromCentre(Pixels(3034));
  const FontPtr text = FontList::GetFontContainer(2)->font;
  EXPECT_GT(90 + left, 24 + text->TextWidth("Rank:"));
  // The won window, centred, at least 256 px wide; its text grows with the score.
  for (const char* won : {"Bonus: 0|Score: 0||Rank:", "Bonus: 0|Score: 999999||Rank:"}) {
    const int window = (800 - std::max(256, WindowWidth("You did it!", won))) / 2;
    EXPECT_GT(376 + left, window + 24 + text->TextWidth("Rank:")) << won;
  }
  EXPECT_GE(64 + left, 32 + 24);
  EXPECT_LT(64 + right, 32 + 24 + text->TextWidth("    "));
}

// The dog's stat bars (77, centred at x 150) keep off the colons of "Speed:" and "Range:" in
// the window at x 8, whose text starts at x 32; the level-9 bar uncovers x 100 to 204, all of it.
TEST_F(DemoDataTest, StatBarsKeepOffTheirLabels) {
  RegisterAll();
  const auto [left, right] = InkFromCentre(Pixels(77));
  const FontPtr text = FontList::GetFontContainer(2)->font;
  EXPECT_GT(150 + left, 8 + 24 + std::max(text->TextWidth("Speed:"), text->TextWidth("Range:")));
  EXPECT_LT(150 + right, 100 + 104);
}

// The quest map's fixed windows at its top stand apart on every map: "Dog Statistics" at the
// left, the quest's name centred 32 px left of the middle, and, until the quest's secret stage
// opens, the token window at the right, widest with one token short of the stage. A frame is
// drawn at its width rounded up to a multiple of 4.
TEST_F(DemoDataTest, TheQuestMapsWindowsStandApart) {
  RegisterAll();
  const std::vector<QuestListEntry> entries = Quests();
  auto framed = [](int w) { return (w + 3) / 4 * 4; };
  const int dog_right = 8 + framed(WindowWidth("Dog Statistics", "                     ||Speed:|Range:"));
  for (const QuestListEntry& q : entries) {
    SCOPED_TRACE(q.name);
    const int w = WindowWidth(q.name, "");
    const int left = (800 - w) / 2 - 32;
    EXPECT_GE(left, dog_right + 2);
    const xmlNodePtr quest = xmlNode::Load(kDir + "/" + q.filename);
    ASSERT_NE(quest, nullptr);
    for (int i = 0; i < quest->ChildCount(); ++i) {
      const xmlNodePtr c = quest->GetChild(i);
      if (c->name != "secret" || !c->HasAttribute("tokens")) continue;
      const int tokens = IntOf(c, "tokens");
      const std::string counter = "Total collected tokens: " + std::to_string(tokens - 1) +
                                  "|To unlock last stage: " + std::to_string(tokens);
      EXPECT_LE(left + framed(w) + 2, 800 - WindowWidth("", counter) - 8);
    }
  }
}

// The overlays of the quest maps are laid side by side, the copies placed by positions truncated
// toward zero, which may overlap two copies by a pixel: their outermost columns (and the tile's
// outermost rows) are empty, so the overlap adds nothing and no seam shows.
TEST_F(DemoDataTest, QuestMapOverlaysHaveEmptyEdges) {
  RegisterAll();
  for (int id : {2501, 2600}) {
    const Pixmap& p = Pixels(id);
    for (int y = 0; y < p.height; ++y)
      for (int x : {0, p.width - 1}) ASSERT_EQ(p.At(x, y) >> 24, 0u) << id << " at " << x << "," << y;
  }
  const Pixmap& tile = Pixels(2501);
  for (int x = 0; x < tile.width; ++x)
    for (int y : {0, tile.height - 1}) ASSERT_EQ(tile.At(x, y) >> 24, 0u) << x << "," << y;
}

// Every caption of the standard button (16), centred on it in font 1, lies on the button's
// light face: no stud, rim or other dark detail of the picture within 3 px beside it or a pixel
// above or below it.
TEST_F(DemoDataTest, ButtonCaptionsLieOnTheButtonsPlainFace) {
  RegisterAll();
  const Pixmap& button = Pixels(16);
  const FontPtr font = FontList::GetFontContainer(1)->font;
  for (const char* caption : {"Continue", "Next >>", "Options", "Give Up", "Menu", "Play", "Quit", "New", "Back", "OK"}) {
    const int tw = font->TextWidth(caption), th = font->TextHeight(caption);
    const int x0 = (button.width - tw) / 2 - 3, y0 = (button.height - th) / 2 - 1;
    for (int y = std::max(0, y0); y < std::min(button.height, y0 + th + 2); ++y)
      for (int x = std::max(0, x0); x < std::min(button.width, x0 + tw + 6); ++x)
        ASSERT_GT(Luminance(button.At(x, y)), 0.5) << caption << " over " << x << "," << y;
  }
}

// Where the pointer rests, its trail (a sparkle 1002 every two ticks, sinking, shrinking and
// fading over 250 ticks, drawn additively) piles up some 125 sparkles. Over a mid grey the pile
// lights the ground as a warm glow that nowhere reaches white, while a single sparkle at its
// brightest (as the goal areas show them) still stands out.
TEST_F(DemoDataTest, TheTrailOfARestingPointerGlows) {
  RegisterAll();
  HeadlessVideo& video = test_support::TestPlatform::Fresh().video;
  ASSERT_TRUE(video.OpenDisplay(800, 600, 32, false));
  video.SetPainting(true);
  constexpr int kGrey = 0x66;
  // Light added over the grey, per channel, in the rectangle; the brightest of each channel.
  auto added = [&](int x0, int y0, int x1, int y1) {
    int w = 0, h = 0;
    std::vector<uint32_t> screen;
    EXPECT_TRUE(video.GrabScreen(w, h, screen));
    std::array<double, 3> peak{};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int i = 0; i < 3; ++i) peak[i] = std::max(peak[i], Channel(screen[y * w + x], i) - kGrey / 255.0);
    return peak;
  };
  auto grey = [&] {
    video.SetBlend(SOLIDBLEND);
    video.SetColor(kGrey, kGrey, kGrey);
    video.SetAlpha(1.0f);
    video.SetScale(1.0f, 1.0f);
    video.DrawRect(0, 0, 800, 600);
  };
  ParticleList::Clear();
  SeedRnd(1337);
  MouseXPos = 400;
  MouseYPos = 300;
  float timer = 0.0f;
  for (int frame = 0; frame < 400; ++frame) {
    UpdateCursorTrail(timer, 1.0f);
    ParticleList::Update(1.0f);
  }
  EXPECT_GE(ParticleList::mParticles.Count(), 120u);
  grey();
  ParticleList::Draw();
  const auto pile = added(340, 260, 460, 440);
  for (int i = 0; i < 3; ++i) EXPECT_LE(pile[i], 0.5) << "channel " << i;
  EXPECT_LT(pile[2], pile[0]);  // warm light, not a white one
  EXPECT_GT(pile[1], 0.2);      // and a glow that shows

  ParticleList::Clear();
  auto one = std::make_shared<Particle>();
  one->alpha_peak = 0.5f;
  one->scale_peak = 1.0f;
  one->lifetime = 100;
  one->image = 1002;
  one->x = one->y = 100.0f;
  ParticleList::AddParticle(one);
  grey();
  ParticleList::Draw();
  EXPECT_GE(added(80, 80, 120, 120)[1], 0.12);
  ParticleList::Clear();
  MouseXPos = MouseYPos = 0;
}

}  // namespace
