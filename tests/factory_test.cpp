// The character factory: every id of the level files with its object type, kind, mask, hit
// points, layer and collision box from its picture's opaque box; the four outcomes of a tree;
// the dog's upgrades from the profile.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/bandit.h"
#include "game/bar.h"
#include "game/dog.h"
#include "game/eagle.h"
#include "game/fence.h"
#include "game/grass.h"
#include "game/scenery.h"
#include "game/sheep.h"
#include "game/swamp.h"
#include "game/tree.h"
#include "game/wolf.h"
#include "profile/profile.h"
#include "include/settings.h"
#include "tests/graphics_support.h"
#include "tests/level_fixture.h"

namespace {

using level_test::LevelTest;
using level_test::RegisterBox;

// Fixture for the character factory: SetUp gives the picture registry known boxes, and Make turns
// one line of attributes into a character. A test that changes a box here must also change the
// numbers in its rows, since they are worked out from these boxes.
class FactoryTest : public LevelTest {
 protected:
  // This override replaces the base version, so the base preparation has to be called by hand.
  void SetUp() override {
    LevelTest::SetUp();
    // Most pictures: 64 x 48 with an opaque box of 40 x 30 at (4, 2), so bx = 4 - 12 = -8 and
    // by = 2 - 9 = -7. Breed 500 and the scenery 1234 have boxes of their own.
    for (int id : {325, 100, 800, 204, 704, 64, 70, 76, 6000, 6001, 65, 66, 67, 68})
      RegisterBox(id, 64, 48, 4, 2, 40, 30);
    // The offset is how far the centre of the opaque box lies from the centre of its picture.
    // Across, the box centre is 20 + 24 = 44 and the picture centre 40, which gives 4; down, 30 +
    // 18 = 48 against 40 gives 8.
    RegisterBox(500, 80, 80, 20, 30, 48, 36);   // bx = 20 - 16 = 4, by = 30 - 22 = 8
    RegisterBox(1234, 50, 50, 0, 10, 50, 20);   // bx = 0, by = 10 - 15 = -5
  }

  // The object for one character element; null when the factory refuses it.
  CharacterPtr Make(const std::string& attributes) {
    // Null has two causes: attributes that do not parse, which also fail the test here, and a
    // refusal by the factory, which is a plain result. An ASSERT cannot be used because it returns
    // void from a function that returns a value.
    const xmlNodePtr node = xmlNode::Parse("<character " + attributes + "/>");
    EXPECT_TRUE(node) << attributes;
    if (!node) return nullptr;
    // Each call has a map of its own, so callers go on using the character after that map is gone.
    Map map;
    return map.LoadCharacter(*node);
  }
};

// One row per id, with its whole state compared. Fence 71 expects the same box as scenery 70,
// though SetUp above registers no box for 71.
TEST_F(FactoryTest, EveryIdBecomesItsKindWithItsBox) {
  const struct {
    const char* attributes;
    // Held by reference because a type_info cannot be copied; the object behind it lasts as long
    // as the program.
    const std::type_info& type;
    // The columns follow the order of the checks below. An image of -1 marks a type that none of
    // the picture casts below matches.
    int kind, mask, hp, layer, half_width, half_height, offset_x, offset_y, image;
  } rows[] = {
      {"id=\"300\" x=\"1\" y=\"2\"", typeid(DogCharacter), 8, 251, 0, 0, 13, 7, -8, -7, -1},
      {"id=\"100\" x=\"1\" y=\"2\"", typeid(SheepCharacter), 4, 199, 0, 0, 10, 7, -8, -7, -1},
      {"id=\"500\" x=\"1\" y=\"2\"", typeid(SheepCharacter), 4, 199, 0, 0, 12, 9, 4, 8, -1},
      {"id=\"800\" x=\"1\" y=\"2\"", typeid(SheepCharacter), 4, 199, 0, 0, 10, 7, -8, -7, -1},
      {"id=\"200\" x=\"1\" y=\"2\"", typeid(WolfCharacter), 16, 255, 5, 0, 13, 7, -8, -7, -1},
      {"id=\"400\" x=\"1\" y=\"2\"", typeid(EagleCharacter), 0, 1, 0, 2, 24, 24, 0, 0, -1},
      {"id=\"700\" x=\"1\" y=\"2\"", typeid(BanditCharacter), 32, 251, 5, 0, 20, 10, 0, 1, -1},
      {"id=\"71\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(FenceCharacter), 2, 255, 7, 0, 26, 3, -8,
       -9, 71},
      {"id=\"76\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(BarCharacter), 2, 255, 0, 0, 10, 15, -8,
       -7, 76},
      {"id=\"6000\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SwampCharacter), 0, 0, 0, 1, 20, 15, -8,
       -7, 6000},
      {"id=\"6001\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(GrassCharacter), 0, 0, 0, 0, 20, 15, -8,
       -7, 6001},
      // Scenery: boxes by picture.
      {"id=\"64\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 22, 9, -8,
       -1, 64},
      {"id=\"65\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 24, 15, -8,
       -7, 65},
      {"id=\"66\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 28, 11, -8,
       -9, 66},
      {"id=\"67\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 28, 11, -8,
       -9, 67},
      {"id=\"68\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 32, 17, -6,
       -11, 68},
      {"id=\"70\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 26, 3, -8,
       -9, 70},
      {"id=\"1234\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 25, 10,
       0, -5, 1234},
      // No picture under the id: the zero box, and the object all the same.
      {"id=\"4321\" x=\"1\" y=\"2\" w=\"0\" h=\"0\"", typeid(SceneryCharacter), 2, 255, 0, 0, 0, 0, 0,
       0, 4321},
      // Ids are read leniently: "$12C" is 300.
      {"id=\"$12C\" x=\"1\" y=\"2\"", typeid(DogCharacter), 8, 251, 0, 0, 13, 7, -8, -7, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.attributes);
    const CharacterPtr c = Make(r.attributes);
    ASSERT_TRUE(c);
    // This compares the exact dynamic type: an object of a class derived from the expected one
    // would pass a cast but fail here.
    EXPECT_EQ(typeid(*c), r.type);
    EXPECT_EQ(c->kind, r.kind);
    EXPECT_EQ(c->mask, r.mask);
    EXPECT_EQ(c->hp, r.hp);
    // A new character starts at full strength, so one column serves both values.
    EXPECT_EQ(c->max_hp, r.hp);
    EXPECT_EQ(c->layer, r.layer);
    EXPECT_EQ(c->half_width, r.half_width);
    EXPECT_EQ(c->half_height, r.half_height);
    EXPECT_EQ(c->offset_x, r.offset_x);
    EXPECT_EQ(c->offset_y, r.offset_y);
    EXPECT_EQ(c->x, 1.0f);
    EXPECT_EQ(c->y, 2.0f);
    EXPECT_EQ(c->animation, nullptr);
    EXPECT_EQ(c->speed, 0.0f);
    // Three ids give sheep, and the breed has to keep which one it was, 800 for id 800 for
    // example.
    if (auto s = std::dynamic_pointer_cast<SheepCharacter>(c)) {
      EXPECT_EQ(s->breed, c->type_id);
    }
    // The picture field belongs to each class and not to the base, so each class is tried in turn.
    // A dog matches none of them and keeps -1.
    int image = -1;
    if (auto s = std::dynamic_pointer_cast<SceneryCharacter>(c)) image = s->image;
    if (auto f = std::dynamic_pointer_cast<FenceCharacter>(c)) image = f->image;
    if (auto b = std::dynamic_pointer_cast<BarCharacter>(c)) image = b->image;
    if (auto s = std::dynamic_pointer_cast<SwampCharacter>(c)) image = s->image;
    if (auto g = std::dynamic_pointer_cast<GrassCharacter>(c)) image = g->image;
    EXPECT_EQ(image, r.image);
  }
  // The dollar sign starts a hexadecimal number: 1 * 256 + 2 * 16 + 12 = 300. The character stores
  // the number, not the text.
  EXPECT_EQ(Make("id=\"$12C\" x=\"1\" y=\"2\"")->type_id, 300);
  // Positions lose their fraction towards zero, so -7.5 becomes -7 where rounding down would give
  // -8. The empty w and h still count as given, or the factory would return null.
  EXPECT_EQ(Make("id=\"1234\" x=\"100.9\" y=\"-7.5\" w=\"\" h=\"\"")->x, 100.0f);
  EXPECT_EQ(Make("id=\"1234\" x=\"100.9\" y=\"-7.5\" w=\"\" h=\"\"")->y, -7.0f);
}

// Things are refused unless both w and h are present, while animals and people are made without
// them.
TEST_F(FactoryTest, ThingsNeedASizeAndCharactersDoNot) {
  for (const char* id : {"69", "71", "76", "6000", "6001", "64", "1234", "0", "-5"}) {
    const std::string base = std::string("id=\"") + id + "\" x=\"1\" y=\"2\"";
    // With neither attribute or just one of them the result is null; only the pair is enough.
    EXPECT_FALSE(Make(base)) << id;
    EXPECT_FALSE(Make(base + " w=\"64\"")) << id;
    EXPECT_FALSE(Make(base + " h=\"64\"")) << id;
    EXPECT_TRUE(Make(base + " w=\"64\" h=\"64\"")) << id;
  }
  for (const char* id : {"300", "100", "500", "800", "200", "400", "700"})
    EXPECT_TRUE(Make(std::string("id=\"") + id + "\" x=\"1\" y=\"2\"")) << id;
}

TEST_F(FactoryTest, ATreeFallsOnlyWithAPrizeNotYetTakenOrWhenItIsToDisappear) {
  // The status array counts from 0 and prizes from 1, so prize 5 is at index 4. It is set before
  // any tree is made, since the outcome depends on it.
  Profile::powerup_status[4] = 1;  // prize 5 was collected in an earlier play
  // In the first row the taken prize outweighs the disappear attribute, and plain scenery results.
  // In the second, disappear="0" still gives 1, because being present is what counts. Rows without
  // a tree leave the last three columns unchecked.
  const struct {
    const char* attributes;
    bool tree;
    int powerup, message, disappear;
  } rows[] = {
      {"powerup=\"5\" message=\"32\" disappear=\"\"", false, 0, 0, 0},
      {"powerup=\"6\" message=\"32\" disappear=\"0\"", true, 6, 32, 1},
      {"powerup=\"6\"", true, 6, 0, 0},
      {"disappear=\"1\" message=\"32\"", true, 0, 0, 1},  // no prize: its message is not read
      {"message=\"32\"", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.attributes);
    // The size is always supplied, since id 69 without one would be refused before the prize
    // matters.
    const CharacterPtr c = Make(std::string("id=\"69\" x=\"1\" y=\"2\" w=\"1\" h=\"1\" ") + r.attributes);
    ASSERT_TRUE(c);
    // The id stays 69 even where the object turns into scenery that shows picture 64.
    EXPECT_EQ(c->type_id, 69);
    EXPECT_EQ(c->kind, 2);
    EXPECT_EQ(c->mask, 255);
    EXPECT_EQ(c->layer, 0);
    // Every outcome takes the box of picture 64.
    EXPECT_EQ(c->half_width, 22);
    EXPECT_EQ(c->half_height, 9);
    EXPECT_EQ(c->offset_y, -1);
    // A tree that can fall has 3 hit points and shows picture 69; otherwise the result is scenery
    // with none.
    if (r.tree) {
      auto t = std::dynamic_pointer_cast<TreeCharacter>(c);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->hp, 3);
      EXPECT_EQ(t->max_hp, 3);
      EXPECT_EQ(t->image, 69);
      EXPECT_EQ(t->powerup, r.powerup);
      EXPECT_EQ(t->message, r.message);
      EXPECT_EQ(t->disappear, r.disappear);
    } else {
      auto s = std::dynamic_pointer_cast<SceneryCharacter>(c);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->image, 64);
      EXPECT_EQ(s->hp, 0);
      EXPECT_EQ(s->max_hp, 0);
    }
  }
}

// The expected speed is 18 + level * 4 / 3 and the acceleration 0.7 + level * 0.1. The range is
// 100 + 8.5 * (level - 1) without its fraction, so level 2 gives 108.5 and then 108. Levels below
// 1 count as 1, and 12 counts as 9.
TEST_F(FactoryTest, TheDogTakesItsUpgradesFromTheProfileWithinLevelsOneToNine) {
  const struct {
    int level;
    float run_speed, run_acceleration;
    int bark_range;
  } rows[] = {
      {-3, 19.333334f, 0.8f, 100}, {0, 19.333334f, 0.8f, 100}, {1, 19.333334f, 0.8f, 100},
      {2, 20.666666f, 0.9f, 108},  {3, 22.0f, 1.0f, 117},      {4, 23.333334f, 1.1f, 125},
      {5, 24.666668f, 1.2f, 134},  {6, 26.0f, 1.3f, 142},      {7, 27.333334f, 1.4f, 151},
      {8, 28.666666f, 1.5f, 159},  {9, 30.0f, 1.6f, 168},      {12, 30.0f, 1.6f, 168},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level);
    // The levels are set before Make, because the upgrades are checked on the dog as it was made.
    Profile::dog_speed = r.level;
    Profile::dog_range = r.level;
    auto dog = std::dynamic_pointer_cast<DogCharacter>(Make("id=\"300\" x=\"400\" y=\"400\""));
    ASSERT_TRUE(dog);
    // Thirds have no exact float value, so a few units in the last place are allowed; the range is
    // a whole number and must match exactly.
    EXPECT_FLOAT_EQ(dog->run_speed, r.run_speed);
    EXPECT_FLOAT_EQ(dog->run_acceleration, r.run_acceleration);
    EXPECT_EQ(dog->bark_range, r.bark_range);
  }
  // Speed and range are separate levels.
  Profile::dog_speed = 9;
  // Opposite ends of the scale show a mix-up of the two levels, which equal values in the loop
  // above could not.
  Profile::dog_range = 1;
  auto dog = std::dynamic_pointer_cast<DogCharacter>(Make("id=\"300\" x=\"400\" y=\"400\""));
  EXPECT_FLOAT_EQ(dog->run_speed, 30.0f);
  EXPECT_EQ(dog->bark_range, 100);
}

// Scenery shows its picture where it stands, in the screen tint, whatever the render state left
// behind and whatever its heading: no shadow, no mirroring.
TEST_F(FactoryTest, SceneryDrawsItsPictureInTheScreenTint) {
  HeadlessVideo& video = test_support::TestPlatform::Fresh().video;
  const CharacterPtr c = Make("id=\"1234\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"");
  // Fractions in position and tint show that both are cut, not rounded: 120.9 is drawn at 120 and
  // 192.7 becomes 192.
  c->x = 120.9f;
  c->y = 300.2f;
  c->angle = 180;
  ScreenColorR->value = 192.7f;
  ScreenColorG->value = 128.0f;
  ScreenColorB->value = 64.5f;
  // Leftovers of an earlier draw: mirrored, stretched, faint and in another blend mode. Draw has
  // to replace each of them, or the state checks at the end fail.
  video.SetScale(-1.0f, 2.0f);
  video.SetAlpha(0.3f);
  video.SetBlend(LIGHTBLEND);
  // Only what Draw itself does may be in the record, as exactly one call is expected; a shadow
  // would be a second one.
  video.ClearCalls();
  c->Draw();
  ASSERT_EQ(video.Calls().size(), 1u);
  const HeadlessVideo::DrawCall& call = video.Calls()[0];
  EXPECT_EQ(call.kind, HeadlessVideo::DRAW_IMAGE);
  EXPECT_EQ(call.image, ImageList::GetImageContainer(1234)->image.get());
  EXPECT_EQ(call.x, 120.0f);
  EXPECT_EQ(call.y, 300.0f);
  EXPECT_EQ(call.state.red, 192);
  EXPECT_EQ(call.state.green, 128);
  EXPECT_EQ(call.state.blue, 64);
  EXPECT_EQ(call.state.blend, ALPHABLEND);
  EXPECT_EQ(call.state.alpha, 1.0f);
  EXPECT_EQ(call.state.scale_x, 1.0f);
  EXPECT_EQ(call.state.scale_y, 1.0f);
}

}  // namespace
