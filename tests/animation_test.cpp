/*
 * Checks how animations are registered, copied and advanced in time, and compares the game's own
 * animations with an expected table. A test registers frames under an id, takes a playing copy
 * with GetAnimation, and drives that copy with Update while reading the image from GetFrame and
 * the end from Finished. The registry is static state shared by the tests, so the fixture empties
 * it around each one. Frames have to be registered before the cyclic flag is set and before a copy
 * is taken. The table test instead fills the registry through InitAnimations and walks it in
 * registration order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "framework/animationlist.h"
#include "game/animations.h"

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // AddFrame appends to an id that already exists, and most tests here reuse id 1, so entries left
  // over from another test would lengthen the next one's animation.
  void SetUp() override { AnimationList::mAnimations.Clear(); }
  void TearDown() override { AnimationList::mAnimations.Clear(); }

  // Registers id with frames of these durations showing images image0, image0 + 1, ...
  static void Make(int id, int image0, std::initializer_list<int> durations, int cyclic) {
    int image = image0;
    for (int d : durations) AnimationList::AddFrame(id, image++, d);
    // The flag comes after the frames because SetCyclic does nothing for an id without an entry;
    // in the other order the animation would silently stay one-shot.
    AnimationList::SetCyclic(id, cyclic);
  }
};

TEST_F(AnimationTest, LoopingShowsEachFrameFromItsStartAndWraps) {
  Make(1, 301, {15, 15, 15, 15}, 1);
  const AnimationPtr a = AnimationList::GetAnimation(1);
  ASSERT_TRUE(a);
  struct Step {
    float dt;
    // One animation runs through all the steps, so their order matters. The time goes 0, 14, 15,
    // 59, 60 wrapped to 0, 29.5, 30. A frame covers its start but not its end: 14 still shows 301,
    // while exactly 15 shows 302.
    int image;
  } steps[] = {{0, 301}, {14, 301}, {1, 302}, {44, 304}, {1, 301}, {29.5f, 302}, {0.5f, 303}};
  for (const Step& s : steps) {
    a->Update(s.dt);
    EXPECT_EQ(a->GetFrame(), s.image) << "time " << a->time;
    EXPECT_EQ(a->Finished(), 0);
  }
  EXPECT_EQ(a->time, 30.0f);
}

TEST_F(AnimationTest, OneShotStopsShowingAtItsEnd) {
  Make(1, 301, {15, 15, 15, 15}, 0);
  const AnimationPtr a = AnimationList::GetAnimation(1);
  a->Update(59.5f);
  EXPECT_EQ(a->GetFrame(), 304);
  EXPECT_EQ(a->Finished(), 0);
  // The end belongs to the finished state: 59.5 + 0.5 reaches exactly 60, where no frame is left,
  // so the image is 0.
  a->Update(0.5f);
  EXPECT_EQ(a->GetFrame(), 0);
  EXPECT_EQ(a->Finished(), 1);
  a->Update(100);
  EXPECT_EQ(a->time, 160.0f);  // keeps counting
  EXPECT_EQ(a->GetFrame(), 0);
  EXPECT_EQ(a->Finished(), 1);
}

TEST_F(AnimationTest, LargeStepsWrapAsOftenAsNeeded) {
  Make(1, 301, {15, 15, 15, 15}, 1);
  struct Case {
    float dt, time;
  } cases[] = {{130, 10}, {60, 0}, {1000000, 40}, {59.75f, 59.75f}};
  for (const Case& c : cases) {
    // A new copy for each case starts at time 0; reusing one would add the remainder of the case
    // before.
    const AnimationPtr a = AnimationList::GetAnimation(1);
    a->Update(c.dt);
    EXPECT_EQ(a->time, c.time) << "dt " << c.dt;
  }
  // Far beyond what single subtractions can bring down, and still no endless loop.
  const AnimationPtr a = AnimationList::GetAnimation(1);
  // Near 3e12 neighbouring floats are 262144 apart, so subtracting 60 gives the same number back.
  // Only the range of the result is checked, not an exact remainder.
  a->Update(3e12f);
  EXPECT_GE(a->time, 0.0f);
  EXPECT_LT(a->time, 60.0f);
}

// Frames of 0 ticks would make the loop subtract 0 for ever; such a loop does not wrap.
TEST_F(AnimationTest, LoopOfNoDurationDoesNotHang) {
  Make(1, 301, {0, 0}, 1);
  // The total counts, not the single durations: 5 and -5 also add up to 0.
  Make(2, 401, {5, -5}, 1);
  for (int id : {1, 2}) {
    const AnimationPtr a = AnimationList::GetAnimation(id);
    a->Update(7);
    a->Update(7);
    EXPECT_EQ(a->time, 14.0f);
    EXPECT_EQ(a->GetFrame(), 0);
    EXPECT_EQ(a->Finished(), 1);
  }
}

TEST_F(AnimationTest, FrameOfNoDurationIsNeverShown) {
  // The images 301 and 303 have empty spans. At time 0 the first frame with any duration is 302,
  // covering 0 to 10, and at time 10 the search passes over 303 to 304.
  Make(1, 301, {0, 10, 0, 10}, 0);
  const AnimationPtr a = AnimationList::GetAnimation(1);
  EXPECT_EQ(a->GetFrame(), 302);
  a->Update(10);
  EXPECT_EQ(a->GetFrame(), 304);
}

TEST_F(AnimationTest, CopiesPlayIndependentlyAndShareTheFrames) {
  Make(1, 301, {15, 15, 15, 15}, 1);
  const AnimationPtr a = AnimationList::GetAnimation(1);
  const AnimationPtr b = AnimationList::GetAnimation(1);
  ASSERT_NE(a, b);
  a->Update(20);
  EXPECT_EQ(a->GetFrame(), 302);
  EXPECT_EQ(b->time, 0.0f);
  EXPECT_EQ(b->GetFrame(), 301);
  // Updating a copy must leave the registered animation at 0, or later copies would start part-way
  // through.
  EXPECT_EQ(AnimationList::mAnimations.First()->time, 0.0f);
  // The frame entries themselves are the same, not merely equal, so changing a frame through one
  // copy would show in the others.
  EXPECT_EQ(a->frames.First(), AnimationList::mAnimations.First()->frames.First());

  // A copy of a copy keeps its time.
  const AnimationPtr c = a->Copy();
  EXPECT_EQ(c->time, 20.0f);
  EXPECT_EQ(c->cyclic, 1);
  EXPECT_EQ(c->total_duration, 60);
  EXPECT_EQ(c->id, 1);
  EXPECT_EQ(c->frames.Count(), 4u);
}

TEST_F(AnimationTest, AddFrameBuildsAndSetCyclicNeedsTheAnimationFirst) {
  // At this point id 6 is unknown. The call neither creates an entry, as the count of 2 below
  // shows, nor remembers the flag for the frame added later.
  AnimationList::SetCyclic(6, 1);
  AnimationList::AddFrame(5, 300, 10);
  AnimationList::AddFrame(6, 400, 10);
  // Another id was registered in between, so the frame has to be matched by id rather than go to
  // the latest animation. The total of id 5 becomes 10 + 20 = 30.
  AnimationList::AddFrame(5, 301, 20);
  EXPECT_EQ(AnimationList::mAnimations.Count(), 2u);
  const AnimationPtr five = AnimationList::GetAnimation(5);
  EXPECT_EQ(five->total_duration, 30);
  EXPECT_EQ(five->frames.Count(), 2u);
  EXPECT_EQ(five->cyclic, 0);
  EXPECT_EQ(AnimationList::GetAnimation(6)->cyclic, 0);
  AnimationList::SetCyclic(6, 1);
  EXPECT_EQ(AnimationList::GetAnimation(6)->cyclic, 1);
  EXPECT_EQ(AnimationList::GetAnimation(7), nullptr);

  // With no frames the total is 0, which time 0 has already reached, so it counts as finished from
  // the start.
  const Animation empty;
  EXPECT_EQ(empty.Finished(), 1);
  EXPECT_EQ(empty.GetFrame(), 0);
}

// The game's animations, row by row: id, cyclic, total ticks and
// the frames as image:ticks.
struct Row {
  int id;
  bool cyclic;
  // Written out separately from the frames, so it also checks the sum kept by AddFrame: id 101 has
  // 4 * 15 = 60.
  int total;
  const char* frames;
};
// The order of the rows is compared too, and it is not numeric: 107 stands before 102, and 0 comes
// last. An animation added to the game needs its row at the same place here.
const Row kTable[] = {
      {100, true, 100, "100:100"},
      {101, true, 60, "100:15 101:15 102:15 103:15"},
      {107, true, 36, "100:9 101:9 102:9 103:9"},
      {102, false, 40, "131:8 130:8 123:8 122:8 121:8"},
      {103, false, 40, "135:8 134:8 127:8 126:8 125:8"},
      {104, false, 185, "104:20 105:20 106:40 107:20 114:20 115:40 116:25"},
      {105, false, 240, "160:20 161:20 162:20 163:20 170:20 171:20 172:20 173:20 172:20 173:20 172:20 173:20"},
      {106, false, 125, "164:15 165:15 166:15 167:15 174:15 175:15 176:15 177:20"},
      {108, false, 105, "154:15 155:15 156:15 157:15 156:15 155:15 154:15"},
      {109, true, 30, "156:15 157:15"},
      {110, false, 120, "180:15 181:15 182:15 183:15 190:15 191:15 192:15 193:15"},
      {500, true, 100, "500:100"},
      {501, true, 52, "500:13 501:13 502:13 503:13"},
      {507, true, 36, "500:9 501:9 502:9 503:9"},
      {502, false, 35, "537:7 536:7 527:7 526:7 525:7"},
      {503, false, 35, "541:7 540:7 531:7 530:7 529:7"},
      {504, false, 185, "504:20 505:20 506:40 507:20 516:20 517:40 518:25"},
      {505, false, 240, "572:20 573:20 574:20 575:20 584:20 585:20 586:20 587:20 586:20 587:20 586:20 587:20"},
      {506, false, 125, "576:15 577:15 578:15 579:15 588:15 589:15 590:15 591:20"},
      {508, false, 105, "564:15 565:15 566:15 567:15 566:15 565:15 564:15"},
      {509, true, 30, "566:15 567:15"},
      {510, false, 120, "596:15 597:15 598:15 599:15 608:15 609:15 610:15 611:15"},
      {800, true, 100, "800:100"},
      {801, true, 68, "800:17 801:17 802:17 803:17"},
      {807, true, 36, "800:9 801:9 802:9 803:9"},
      {802, false, 45, "831:9 830:9 823:9 822:9 821:9"},
      {803, false, 45, "835:9 834:9 827:9 826:9 825:9"},
      {804, false, 185, "804:20 805:20 806:40 807:20 814:20 815:40 816:25"},
      {805, false, 240, "860:20 861:20 862:20 863:20 870:20 871:20 872:20 873:20 872:20 873:20 872:20 873:20"},
      {806, false, 125, "864:15 865:15 866:15 867:15 874:15 875:15 876:15 877:20"},
      {808, false, 105, "854:15 855:15 856:15 857:15 856:15 855:15 854:15"},
      {809, true, 30, "856:15 857:15"},
      {810, false, 120, "880:15 881:15 882:15 883:15 890:15 891:15 892:15 893:15"},
      {300, true, 100, "325:100"},
      {301, true, 36, "307:9 306:9 301:9 300:9"},
      {302, false, 40, "312:8 313:8 314:8 315:8 316:8"},
      {303, false, 40, "322:7 321:8 320:10 319:8 318:7"},
      {304, false, 180, "303:20 302:20 309:20 308:20 303:20 302:20 309:20 308:20 303:20"},
      {305, false, 44, "325:10 324:12 331:10 330:12"},
      {200, true, 100, "204:100"},
      {201, true, 60, "208:15 207:15 203:15 202:15"},
      {202, false, 40, "210:8 211:8 212:8 213:8 214:8"},
      {203, false, 40, "219:7 218:8 217:10 216:8 215:7"},
      {205, false, 95, "201:10 200:10 205:15 206:15 205:15 206:15 205:15"},
      {206, false, 79, "224:12 223:15 229:25 223:15 224:12"},
      {400, true, 200, "400:20 401:20 402:20 406:20 407:20 408:20 407:20 406:20 402:20 401:20"},
      {401, true, 60, "412:15 413:15 414:15 415:15"},
      {700, true, 100, "704:100"},
      {701, true, 96, "712:12 713:12 714:12 715:12 718:12 719:12 720:12 721:12"},
      {702, false, 59, "700:4 701:4 702:5 703:6 706:8 707:14 706:5 703:5 702:4 701:4"},
      {703, false, 60, "708:10 709:10 710:10 711:30"},
      {704, true, 136, "724:17 725:17 726:17 727:17 730:17 731:17 732:17 733:17"},
      {3000, true, 54, "3009:18 3010:18 3011:18"},
      {3001, true, 60, "3003:20 3004:20 3005:20"},
      {3002, true, 60, "3000:20 3001:20 3002:20"},
      {3003, true, 60, "3024:20 3025:20 3026:20"},
      {0, true, 60, "3018:20 3018:20 3018:20"},
};

std::string FramesText(const Animation& a) {
  std::ostringstream out;
  // The write position is 0 only before the first frame, so a space separates entries without
  // leading or trailing the text. The result must match the strings in the table character for
  // character.
  for (const auto& f : a.frames)
    out << (out.tellp() > 0 ? " " : "") << f->image << ":" << f->duration;
  return out.str();
}

TEST_F(AnimationTest, TheGameTableRegistersEveryRowInOrder) {
  InitAnimations();
  // A fatal check, because the loop below indexes the table once per registered animation and
  // would run past its end if there were more.
  ASSERT_EQ(AnimationList::mAnimations.Count(), std::size(kTable));
  std::size_t i = 0;
  for (const auto& a : AnimationList::mAnimations) {
    const Row& row = kTable[i++];
    EXPECT_EQ(a->id, row.id);
    EXPECT_EQ(a->cyclic, row.cyclic ? 1 : 0) << row.id;
    EXPECT_EQ(a->total_duration, row.total) << row.id;
    EXPECT_EQ(FramesText(*a), row.frames) << row.id;
    EXPECT_EQ(a->time, 0.0f);
  }

  const AnimationPtr bark = AnimationList::GetAnimation(305);
  EXPECT_EQ(bark->cyclic, 0);
  EXPECT_EQ(bark->frames.Count(), 4u);
  EXPECT_EQ(bark->total_duration, 44);
  const AnimationPtr eagle = AnimationList::GetAnimation(400);
  EXPECT_EQ(eagle->cyclic, 1);
  EXPECT_EQ(eagle->frames.Count(), 10u);
  EXPECT_EQ(eagle->total_duration, 200);
  EXPECT_EQ(FramesText(*AnimationList::GetAnimation(0)), "3018:20 3018:20 3018:20");
  // A gap in the ids, between 203 and 205, gives null rather than a neighbour.
  EXPECT_EQ(AnimationList::GetAnimation(204), nullptr);
}

}  // namespace
