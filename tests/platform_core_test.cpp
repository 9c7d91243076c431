/*
 * Checks the random generator, the lenient number readers and the shared-pointer list against
 * results worked out apart from them. The random tests advance their own state s beside the global
 * generator, so both must start from the same seed and take the same number of steps. The list
 * tests record the ids a walk visits while its body removes, appends or clears, then compare that
 * record and what the list still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/list.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

// The generator's steps computed from the formula by hand: s' = s * 48271 mod (2^31 - 1).
int64_t StepByHand(int64_t s) { return s * 48271 % 2147483647; }

// Takes two steps per value. The first gives bits 2 to 28 of the result; the second, divided by
// 2^27, stays below 4 and fills the two bits beneath them plus 24 fractional bits. The sum is
// under 2^29, so the result lies in [0, 1), and its 53 bits fit a double exactly, which is why
// callers can compare with EXPECT_EQ.
double DoubleByHand(int64_t& s) {
  const int64_t a = s = StepByHand(s);
  const int64_t b = s = StepByHand(s);
  return ((a & 0x1FFFFFFC) + (b & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
}

TEST(Random, FollowsTheParkMillerFormula) {
  for (int32_t seed : {1, 1337, 123456789}) {
    SeedRnd(seed);
    int64_t s = seed;
    for (int i = 0; i < 5; ++i) {
      const double expected = DoubleByHand(s);
      EXPECT_EQ(RndDouble(), expected);
    }
    // Five values are ten steps; an equal state shows that nothing was drawn besides them.
    EXPECT_EQ(RndSeed(), s);
  }
}

TEST(Random, DegenerateSeedsGiveTheStartState) {
  // Both seeds are 0 modulo 2^31 - 1, and from 0 each further step would give 0 again.
  for (int32_t seed : {0, 2147483647}) {
    SeedRnd(seed);
    EXPECT_EQ(RndSeed(), 4660);
  }
}

TEST(Random, FirstValuesAfterTheStartState) {
  // 4660 * 48271 = 224942860; 224942860 * 48271 mod (2^31 - 1) = 539475828.
  SeedRnd(0);
  int64_t s = 4660;
  EXPECT_EQ(StepByHand(s), 224942860);
  EXPECT_EQ(StepByHand(224942860), 539475828);
  // The first state is below 2^29 and divisible by 4, so its mask changes nothing. The second
  // loses 2^29 and its low three bits: 539475828 becomes 2604912, which adds about 0.0194 before
  // the last division.
  const double d = ((224942860 & 0x1FFFFFFC) + (539475828 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
  EXPECT_EQ(RndDouble(), d);
}

TEST(Random, RandIsInclusiveAndTruncatesTowardZero) {
  SeedRnd(1337);
  int64_t s = 1337;
  for (int i = 0; i < 200; ++i) {
    const double d = DoubleByHand(s);
    const int32_t r = Rand(-20, 20);
    // The factor 41 is 20 - (-20) + 1. Truncation toward zero makes the ends uneven: d = 0.01
    // gives -19.59 and so -19, while everything between -1 and 1 becomes 0.
    EXPECT_EQ(r, static_cast<int32_t>(d * 41 - 20));
    EXPECT_GE(r, -20);
    EXPECT_LE(r, 20);
  }
  SeedRnd(1337);
  s = 1337;
  const double d = DoubleByHand(s);
  EXPECT_DOUBLE_EQ(Rnd(10, 30), d * 20 + 10);
}

// Blanks, one sign, then $ for hexadecimal or % for binary; reading stops at the first character
// that is no digit of the base, so "%102" is binary 10, or 2. Too large values wrap modulo 2^32:
// 4294967297 gives 1.
TEST(ParseInt, LenientReading) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},          {"abc", 0},        {"42", 42},         {"  -17", -17},   {"+8", 8},
      {"12.7", 12},     {"$1F", 31},       {"$ff", 255},       {"-$10", -16},    {"%101", 5},
      {"%102", 2},      {"\t 7x", 7},      {"- 5", 0},         {"$", 0},         {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},     {"4294967297", 1},  {"99999999999999999999", 1661992959},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

// The last case lies just above 1 + 2^-24, halfway to the next float. Rounded to double first it
// becomes exactly that half and then ties to 1.0f; rounding straight to float would give the next
// value up. Overflow, as in "1e999", reads as 0.
TEST(ParseFloat, DecimalReadingIndependentOfLocale) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"0.84", 0.84f}, {"1", 1.0f}, {" -0.5", -0.5f}, {"+2.25", 2.25f}, {"", 0.0f},
               {"x1", 0.0f},    {"1e2", 100.0f}, {"0.3abc", 0.3f}, {"inf", 0.0f}, {"nan", 0.0f}, {"1e999", 0.0f},
               {"+-1", 0.0f}, {"-+1", 0.0f}, {"1.0000000596046447753906250001", 1.0f}};
  for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

struct Item {
  int id;
  int key = 0;
  // Never returns 0: equal keys give -1 whichever side asks, so std::sort could not use it.
  int Compare(const Item& o) const { return key == o.key ? -1 : (key < o.key ? -1 : 1); }
};
using ItemPtr = std::shared_ptr<Item>;

std::vector<int> Ids(const List<Item>& list) {
  std::vector<int> ids;
  for (const auto& e : list) ids.push_back(e->id);
  return ids;
}

TEST(List, WalkSurvivesRemovalOfTheVisitedAndOthers) {
  List<Item> list;
  std::vector<ItemPtr> items;
  for (int i = 0; i < 6; ++i) {
    items.push_back(std::make_shared<Item>(Item{i}));
    list.Add(items.back());
  }
  std::vector<int> visited;
  for (const auto& e : list) {
    visited.push_back(e->id);
    if (e->id == 1) list.Remove(e);          // the visited element
    if (e->id == 2) list.Remove(items[3]);   // a later one: not visited
    if (e->id == 4) {                         // itself and its successor
      list.Remove(items[4]);
      list.Remove(items[5]);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(List, AppendedDuringTheWalkIsVisitedAndClearEndsTheWalk) {
  List<Item> list;
  list.Add(std::make_shared<Item>(Item{0}));
  list.Add(std::make_shared<Item>(Item{1}));
  std::vector<int> visited;
  for (const auto& e : list) {
    visited.push_back(e->id);
    // Elements 0, 1 and 2 append 2, 3 and 4, each time while another element still follows the
    // visited one.
    if (e->id < 3) list.Add(std::make_shared<Item>(Item{e->id + 2}));
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));

  visited.clear();
  for (const auto& e : list) {
    visited.push_back(e->id);
    if (e->id == 1) {
      list.Clear();
      list.Add(std::make_shared<Item>(Item{9}));  // after the list was emptied: not this walk's
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(list), (std::vector<int>{9}));
}

TEST(List, RemoveTakesTheFirstSameObjectOnly) {
  List<Item> list;
  auto a = std::make_shared<Item>(Item{1});
  auto twin = std::make_shared<Item>(Item{1});
  list.Add(a);
  list.Add(twin);
  list.Add(a);
  EXPECT_TRUE(list.Remove(a));
  EXPECT_EQ(list.First(), twin);
  EXPECT_EQ(list.Last(), a);
  // Equal contents do not count; Remove looks for the same object.
  EXPECT_FALSE(list.Remove(std::make_shared<Item>(Item{1})));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(List, SortIsStableForACompareThatIsNotAStrictOrder) {
  // Equal keys compare -1 both ways; a stable neighbour sort keeps their order.
  List<Item> list;
  const int keys[] = {3, 1, 2, 1, 3, 0, 2};
  for (int i = 0; i < 7; ++i) list.Add(std::make_shared<Item>(Item{i, keys[i]}));
  list.Sort();
  EXPECT_EQ(Ids(list), (std::vector<int>{5, 1, 3, 2, 6, 0, 4}));
}

}  // namespace

namespace {

TEST(List, AnElementAppendedWhileTheLastIsVisitedWaitsForTheNextWalk) {
  // A tree drops a prize: in the middle of the list the prize is visited in the same walk; as
  // the last element the walk has already reached the end, also when members were removed.
  struct Case {
    int dropper;                // the element that appends
    std::vector<int> removed;   // removed by it first
    std::vector<int> visited;
  } cases[] = {
      {1, {}, {0, 1, 2, 3, 7}},
      {3, {}, {0, 1, 2, 3}},
      {3, {3}, {0, 1, 2, 3}},
      {2, {2, 3}, {0, 1, 2}},     // its successor, the last, is gone: the walk ends there
      {2, {3}, {0, 1, 2}},
      {0, {0}, {0, 1, 2, 3, 7}},
  };
  for (const auto& c : cases) {
    List<Item> list;
    std::vector<ItemPtr> items;
    for (int i = 0; i < 4; ++i) {
      items.push_back(std::make_shared<Item>(Item{i}));
      list.Add(items.back());
    }
    std::vector<int> visited;
    for (const auto& e : list) {
      visited.push_back(e->id);
      if (e->id == c.dropper) {
        // Removal comes before the append, so the new element's place is judged on the shortened
        // list.
        for (int r : c.removed) list.Remove(items[r]);
        list.Add(std::make_shared<Item>(Item{7}));
      }
    }
    EXPECT_EQ(visited, c.visited) << "dropper " << c.dropper;
    EXPECT_EQ(list.Last()->id, 7);
  }
}

}  // namespace

namespace {

// The version stamp moves with every addition, removal and change of order, never otherwise,
// and a new list does not take up an old one's stamp.
TEST(List, VersionMovesWithEveryChangeOnly) {
  List<Item> list;
  auto a = std::make_shared<Item>(Item{0, 1});
  auto b = std::make_shared<Item>(Item{1, 0});
  std::vector<std::uint64_t> seen{list.Version()};
  // True if the stamp differs from all earlier ones, not just the last. It also records the stamp,
  // so seen.back() is the one to expect after a call that changes nothing.
  auto changed = [&] {
    const bool fresh = std::find(seen.begin(), seen.end(), list.Version()) == seen.end();
    seen.push_back(list.Version());
    return fresh;
  };
  list.Add(a);
  EXPECT_TRUE(changed()) << "added";
  list.Add(b);
  EXPECT_TRUE(changed()) << "added";
  for (const auto& e : list) (void)e;
  (void)list.Count();
  EXPECT_EQ(list.Version(), seen.back()) << "walked";
  list.Sort();
  EXPECT_TRUE(changed()) << "reordered";
  list.Sort();
  EXPECT_EQ(list.Version(), seen.back()) << "sorted already: nothing moved";
  EXPECT_FALSE(list.Remove(std::make_shared<Item>(Item{5})));
  EXPECT_EQ(list.Version(), seen.back()) << "nothing removed";
  list.Remove(a);
  EXPECT_TRUE(changed()) << "removed";
  List<Item> other;
  EXPECT_EQ(std::find(seen.begin(), seen.end(), other.Version()), seen.end());
}

}  // namespace
