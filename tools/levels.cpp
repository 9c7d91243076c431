// The level files of the demo data: three quests' worth of pastures, each a goal to reach, a time
// to beat and a reason to bark. Together they place every kind of character the game knows and
// use every kind of rule: goals of one and of several areas, a hidden goal, "no wolf left",
// "keep enough sheep", a countdown that loses and a time to survive that wins.
//
// Positions are centres in screen pixels; the play field is x 0 to 800 and y 188 to 600. A sheep's
// centre keeps six half boxes from the field's edges, so every goal lies well inside that band.
// The tests check every shipped level (it loads whole, names only existing messages, drops its
// prizes where the dog can reach them, and each win rule can be met).
#include <string>
#include <vector>

#include "tools/demo_data.h"

namespace demo {

namespace {

#define CENTRED "\xA7"

// One level file in the game's strict syntax, element by element.
class LevelWriter {
 public:
  struct Area {
    int x, y, w, h;
  };

  LevelWriter(const std::string& name, const std::string& info, const std::string& extra) {
    text_ = "<?xml version=\"1.0\"?>\r\n<level name=\"" + name + "\" info=\"" + info + "\"" +
            (extra.empty() ? "" : " " + extra) + ">\r\n";
  }
  // A character without a size (dog, sheep, wolf, eagle, bandit).
  LevelWriter& Put(int id, int x, int y, const std::string& extra = "") {
    text_ += "  <character id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
             std::to_string(y) + "\"" + (extra.empty() ? "" : " " + extra) + "/>\r\n";
    return *this;
  }
  // A character the level file gives a size (trees, fences, hurdles, patches, scenery); the game
  // takes the real size from the picture, the numbers only tell the reader what to expect.
  LevelWriter& Thing(int id, int x, int y, int w, int h, const std::string& extra = "") {
    return Put(id, x, y, "w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\"" +
                             (extra.empty() ? "" : " " + extra));
  }
  // The hidden goal has no sparkles.
  LevelWriter& Goal(const char* element, int type, int number, const std::vector<Area>& areas,
                    bool invisible = false) {
    text_ += std::string("  <") + element + " id=\"1\" type=\"" + std::to_string(type) +
             "\" number=\"" + std::to_string(number) + "\"" + (invisible ? " invisible=\"1\"" : "") +
             ">\r\n";
    for (const Area& a : areas)
      text_ += "    <area x=\"" + std::to_string(a.x) + "\" y=\"" + std::to_string(a.y) + "\" w=\"" +
               std::to_string(a.w) + "\" h=\"" + std::to_string(a.h) + "\"/>\r\n";
    text_ += std::string("  </") + element + ">\r\n";
    return *this;
  }
  LevelWriter& HeadCount(const char* element, int type, int number) {
    text_ += std::string("  <") + element + " id=\"2\" type=\"" + std::to_string(type) +
             "\" number=\"" + std::to_string(number) + "\"/>\r\n";
    return *this;
  }
  LevelWriter& Time(const char* element, const std::string& time) {
    text_ += std::string("  <") + element + " id=\"3\" time=\"" + time + "\"/>\r\n";
    return *this;
  }
  LevelWriter& Rank(int low, int high) {
    text_ += "  <rank score_low=\"" + std::to_string(low) + "\" score_high=\"" +
             std::to_string(high) + "\"/>\r\n";
    return *this;
  }
  // Lets a helper write a group of elements in the middle of a chain.
  LevelWriter& Then(void (*write)(LevelWriter&, int), int value) {
    write(*this, value);
    return *this;
  }
  std::string Text() const { return text_ + "</level>\r\n"; }

 private:
  std::string text_;
};

using Area = LevelWriter::Area;

// Character ids.
constexpr int kDog = 300, kSheep = 100, kFastSheep = 500, kSlowSheep = 800, kWolf = 200;
constexpr int kEagle = 400, kBandit = 700, kTree = 69, kFence = 71, kHurdle = 76;
constexpr int kSwamp = 6000, kGrass = 6001;
// Scenery pictures.
constexpr int kPlainTree = 64, kBoulder = 65, kBush = 66, kLog = 67, kHayCart = 68, kFencePiece = 70;
constexpr int kHayBale = 60;

// The pens. A pen is built around a goal area from runs of fence that never fall (scenery: 62 the
// runs across the field, 61 those up and down it), placed so that a sheep pressed against a fence
// from inside still has its centre in the area: a sheep's box reaches from 10 px left of its
// centre to 14 px right and from 2 px to 20 px below it, and the runs' boxes are their opaque
// bounds (62: 48 x 32, from 14 px above its centre; 61: 12 x 70 round its centre, its ground
// 11 px above the centre to 33 px below). A gate is a side of which only the corner pieces stand.
constexpr int kPenRail = 62, kPenSide = 61;
constexpr int kRailWidth = 48, kSideRun = 44;

enum class Gate { kWest, kEast, kNorth, kSouth };

// One run of `count` pieces from `first` to `last` (centres), evenly spread; a gate keeps only the
// two end pieces.
void Run(LevelWriter& l, int id, int first, int last, int count, bool gate, bool across, int at) {
  for (int i = 0; i < count; ++i) {
    if (gate && i != 0 && i != count - 1) continue;
    const int along = count == 1 ? first : first + (last - first) * i / (count - 1);
    if (across) {
      l.Thing(id, along, at, 48, 44);
    } else {
      l.Thing(id, at, along, 20, 74);
    }
  }
}

int Pieces(int length, int piece) { return (length + piece - 1) / piece; }

// A pen round area a with its gate on one side. `west_end` is where the runs across start when
// something else (a fence across the field) closes the west side; 0 builds the west side too.
void Pen(LevelWriter& l, const Area& a, Gate gate, int west_end = 0) {
  const int west = a.x - 16, east = a.x + a.w + 19;
  const int top = a.y - 16, bottom = a.y + a.h + 33;
  const int from = west_end ? west_end : west - 6, to = east + 6;
  const int rails = Pieces(to - from, kRailWidth);
  Run(l, kPenRail, from + kRailWidth / 2, to - kRailWidth / 2, rails, gate == Gate::kNorth, true, top);
  // The sides run on the ground from the top run's posts to the bottom run's.
  const int side_first = a.y + 11, side_last = a.y + a.h + 16;
  const int sides = Pieces(side_last - side_first + kSideRun, kSideRun);
  if (!west_end) Run(l, kPenSide, side_first, side_last, sides, gate == Gate::kWest, false, west);
  Run(l, kPenSide, side_first, side_last, sides, gate == Gate::kEast, false, east);
  Run(l, kPenRail, from + kRailWidth / 2, to - kRailWidth / 2, rails, gate == Gate::kSouth, true, bottom);
}

// A fence across the whole field at x with two hurdles in it. The fence's collision box is 14 px
// high and a hurdle's 28, so sections 28 px apart leave gaps of at most 14 px: too narrow for a
// sheep (18 px) or the dog, so the only ways across are a jump or a fence barked down.
void FenceLine(LevelWriter& l, int x) {
  for (int y : {196, 224, 252, 280, 308, 364, 392, 420, 480, 508, 536, 564, 592})
    l.Thing(kFence, x, y, 96, 48);
  l.Thing(kHurdle, x, 330, 64, 44).Thing(kHurdle, x, 446, 64, 44);
}

// Quest 1, level 1: three sheep, one pen, nothing in the way but a few trees.
std::string FirstSteps() {
  LevelWriter l("First Steps",
                CENTRED "Bring the three sheep|" CENTRED "into the pen on the right.||"
                "Run behind them and bark:|they run away from the dog.",
                "message=\"30\" end_secret=\"1\" maxtime=\"02:00\" percent=\"1\"");
  l.Put(kDog, 160, 400)
      .Put(kSheep, 300, 360)
      .Put(kSheep, 330, 430)
      .Put(kSheep, 270, 480)
      .Thing(kTree, 120, 260, 72, 96)
      .Thing(kPlainTree, 460, 250, 72, 96)
      .Thing(kTree, 420, 540, 72, 96);
  // Low enough that no sheep can slip under the pen and stick between it and the field's edge.
  const Area pen{580, 360, 140, 140};
  Pen(l, pen, Gate::kWest);
  l.Goal("win", kSheep, 3, {pen})
      .Rank(1000, 9000);
  return l.Text();
}

// Quest 1, level 2: an orchard whose trees hide prizes; one of them opens a secret path.
std::string TheOrchard() {
  LevelWriter l("The Orchard",
                CENTRED "The orchard trees are heavy with fruit.||"
                "Bark at them to shake them: some hide a prize.|"
                "Then bring four sheep home to the pen.",
                "maxtime=\"02:30\"");
  l.Put(kDog, 550, 400)
      .Put(kSheep, 250, 300)
      .Put(kSheep, 300, 330)
      .Put(kSheep, 520, 320)
      .Put(kSheep, 560, 360)
      .Put(kSheep, 420, 300)
      // A prize that opens a secret path; the tree goes once it falls and tells what it found.
      .Thing(kTree, 200, 470, 72, 96, "powerup=\"65\" message=\"32\" disappear=\"1\"")
      // A range upgrade; the stump stays.
      .Thing(kTree, 620, 480, 72, 96, "powerup=\"1\"")
      // An old tree that falls and leaves nothing.
      .Thing(kTree, 380, 260, 72, 96, "disappear=\"1\"")
      // A plain tree: it cannot be knocked down.
      .Thing(kTree, 700, 270, 72, 96)
      .Thing(kTree, 90, 300, 72, 96);
  const Area pen{330, 430, 150, 100};
  Pen(l, pen, Gate::kNorth);
  l.Goal("win", kSheep, 4, {pen})
      .Rank(2000, 12000);
  return l.Text();
}

// Quest 1, level 3: wolves come out of the wood; keep the flock together and drive them off.
std::string WolfWood() {
  LevelWriter l("Wolf Wood",
                CENTRED "Wolves live in this wood.||"
                "Bark at a wolf to drive it off, and bark at it|"
                "again to make it drop a sheep it carries.|"
                "Lose more than two sheep and the day is lost.",
                "end_message=\"31\" maxtime=\"03:00\"");
  l.Put(kDog, 400, 400)
      .Put(kSheep, 340, 360)
      .Put(kSheep, 380, 330)
      .Put(kSheep, 430, 350)
      .Put(kSheep, 360, 430)
      .Put(kSheep, 450, 440)
      .Put(kSheep, 410, 480)
      .Put(kWolf, 60, 260)
      // A second wolf joins after twenty seconds.
      .Put(kWolf, 740, 250, "time=\"00:20\"")
      .Thing(kPlainTree, 40, 330, 72, 96)
      .Thing(kPlainTree, 150, 230, 72, 96)
      // Well above the pen, so that no sheep sticks between a tree and the fence.
      .Thing(kPlainTree, 600, 250, 72, 96)
      .Thing(kTree, 760, 250, 72, 96);
  const Area pen{560, 390, 160, 140};
  Pen(l, pen, Gate::kWest);
  l.Goal("win", kSheep, 4, {pen})
      .HeadCount("lose", kSheep, 4)
      // The stars follow the pen: leading the flock in by its gate takes longer.
      .Rank(3000, 11000);
  return l.Text();
}

// Quest 1, level 4: the pen lies beyond a fence with gaps that only a jump crosses; hurry.
std::string Hurdles() {
  LevelWriter l("Hurdles",
                CENTRED "The pen lies behind the fence.||"
                "Sheep running from a bark jump a hurdle|"
                "that lies across their way.|"
                CENTRED "Be quick: the clock runs!",
                "maxtime=\"02:00\" percent=\"1\"");
  l.Put(kDog, 120, 400)
      .Put(kSheep, 230, 330)
      .Put(kSheep, 250, 400)
      .Put(kSheep, 220, 470)
      .Put(kFastSheep, 280, 440)
      .Then(FenceLine, 420);
  // One pen behind the fence, whose hurdles are its ways in.
  Pen(l, {470, 300, 150, 210}, Gate::kWest, 420);
  // The goal areas start 50 px past the fence: a sheep lands as far beyond a hurdle as it jumped
  // from, and the dog cannot follow it across, so an area further off catches only the lucky.
  l.Goal("win", kSheep, 3, {{470, 300, 150, 90}, {470, 420, 150, 90}})
      .Goal("win", kFastSheep, 1, {{470, 300, 150, 210}}, true)
      .Time("lose", "02:00")
      .Rank(2000, 8500);
  return l.Text();
}

// Quest 1, level 5 (the secret stage): the eagle circles over the high pasture; survive.
std::string HighPasture() {
  LevelWriter l("The High Pasture",
                CENTRED "An eagle circles over the high pasture.||"
                "When its shadow falls on a sheep, bark!|"
                "Keep at least three sheep safe|until the sun sets.",
                "");
  l.Put(kDog, 400, 400)
      .Put(kSlowSheep, 300, 330)
      .Put(kSlowSheep, 360, 380)
      .Put(kSlowSheep, 440, 380)
      .Put(kSlowSheep, 500, 330)
      .Put(kSlowSheep, 400, 470)
      .Put(kSlowSheep, 460, 440)
      .Put(kEagle, 700, 260)
      .Thing(kBoulder, 120, 300, 56, 44)
      .Thing(kBoulder, 680, 500, 56, 44)
      .Thing(kBush, 230, 520, 64, 40)
      .Time("win", "01:30")
      .HeadCount("lose", kSlowSheep, 3)
      .Rank(2000, 3500);
  return l.Text();
}

// Quest 2, level 1: swamp and tall grass slow everyone down; the fast sheep like to wander.
std::string MuddyMeadow() {
  LevelWriter l("Muddy Meadow",
                CENTRED "Rain has turned the meadow to mud.||"
                "Sheep wade slowly through the swamp,|"
                "and the tall grass holds everyone back.|"
                "Fill both pens.",
                "maxtime=\"03:00\" percent=\"1\"");
  l.Put(kDog, 400, 300)
      .Put(kFastSheep, 320, 380)
      .Put(kFastSheep, 360, 420)
      .Put(kFastSheep, 440, 420)
      .Put(kFastSheep, 480, 380)
      .Put(kSheep, 400, 470)
      .Put(kSheep, 350, 500)
      .Thing(kSwamp, 320, 300, 160, 96)
      .Thing(kSwamp, 420, 530, 160, 96)
      .Thing(kGrass, 560, 300, 128, 72)
      .Thing(kGrass, 200, 500, 128, 72)
      // A speed upgrade in the old tree on the far side.
      .Thing(kTree, 720, 330, 72, 96, "powerup=\"2\" disappear=\"1\"")
      // Near the corner, clear of the way to the left pen's gate, and so close to the field's
      // edges that no sheep gets caught between them and the cart; the very corner stays bare.
      .Thing(kHayCart, 110, 552, 96, 64)
      .Thing(kLog, 400, 230, 80, 32)
      .Thing(kHayBale, 760, 230, 48, 40)
      .Thing(kFencePiece, 640, 220, 96, 48);
  const Area left{80, 250, 120, 140}, right{590, 400, 130, 140};
  Pen(l, left, Gate::kEast);
  Pen(l, right, Gate::kWest);
  l.Goal("win", kFastSheep, 4, {left, right})
      .Goal("win", kSheep, 2, {right})
      .Rank(2000, 13000);
  return l.Text();
}

// Quest 2, level 2: a bandit walks in from the road and the wolves are back.
std::string BanditsRoad() {
  LevelWriter l("The Bandit's Road",
                CENTRED "A bandit walks the road by the pasture.||"
                "He cannot be hurt while he walks, but bark at him|"
                "while he carries a sheep and he drops it.|"
                "Drive the wolf away for good.",
                "maxtime=\"03:00\"");
  l.Put(kDog, 400, 420)
      .Put(kSheep, 300, 360)
      .Put(kSheep, 340, 420)
      .Put(kSheep, 380, 360)
      .Put(kSlowSheep, 460, 380)
      .Put(kSlowSheep, 500, 440)
      // The bandit walks in from beyond the left edge after five seconds.
      .Put(kBandit, -40, 400, "time=\"00:05\"")
      .Put(kWolf, 720, 260)
      .Thing(kTree, 560, 260, 72, 96, "powerup=\"129\"")
      .Thing(kPlainTree, 200, 250, 72, 96)
      .Thing(kBoulder, 620, 560, 56, 44)
      .Thing(kBush, 120, 540, 64, 40)
      .Thing(kLog, 250, 560, 80, 32)
      .HeadCount("win", kWolf, 1)
      .HeadCount("lose", kSheep, 2)
      .HeadCount("lose", kSlowSheep, 1)
      .Rank(1500, 9000);
  return l.Text();
}

// Quest 3, level 1: the last pasture, everything at once.
std::string Raradizeza() {
  LevelWriter l("Raradizeza",
                CENTRED "The great flock of Raradizeza.||"
                "Wolves in the woods, an eagle in the sky,|"
                "a fence with two hurdles, and three kinds of sheep.|"
                CENTRED "Bring them all home before dark!",
                "maxtime=\"04:00\" percent=\"1\"");
  l.Put(kDog, 400, 400)
      .Put(kSheep, 200, 330)
      .Put(kSheep, 240, 380)
      .Put(kSheep, 200, 430)
      .Put(kFastSheep, 280, 330)
      .Put(kFastSheep, 300, 450)
      .Put(kSlowSheep, 250, 500)
      .Put(kSlowSheep, 180, 510)
      // One of each breed to spare: a sheep lost to a predator does not lose the day at once.
      .Put(kSheep, 160, 360)
      .Put(kFastSheep, 330, 390)
      .Put(kSlowSheep, 300, 520)
      .Put(kWolf, 60, 560, "time=\"00:30\"")
      .Put(kWolf, 740, 230, "time=\"01:10\"")
      .Put(kEagle, -60, 300, "time=\"00:50\"")
      .Then(FenceLine, 470)
      .Thing(kTree, 100, 250, 72, 96, "powerup=\"128\" disappear=\"1\"")
      .Thing(kPlainTree, 250, 240, 72, 96)
      .Thing(kHayCart, 380, 560, 96, 64)
      .Thing(kSwamp, 120, 400, 160, 96);
  // One pen behind the fence for the three flocks, whose hurdles are its ways in.
  Pen(l, {590, 260, 130, 280}, Gate::kWest, 470);
  l.Goal("win", kSheep, 3, {{590, 260, 130, 100}})
      .Goal("win", kFastSheep, 2, {{590, 370, 130, 80}})
      .Goal("win", kSlowSheep, 2, {{590, 460, 130, 80}})
      .Time("lose", "04:00")
      .Rank(4000, 18000);
  return l.Text();
}

#undef CENTRED

struct LevelFile {
  const char* path;
  std::string (*make)();
};

const LevelFile kLevels[] = {
    {"Data/Quest1/level1.xml", FirstSteps}, {"Data/Quest1/level2.xml", TheOrchard},
    {"Data/Quest1/level3.xml", WolfWood},   {"Data/Quest1/level4.xml", Hurdles},
    {"Data/Quest1/level5.xml", HighPasture}, {"Data/Quest2/level1.xml", MuddyMeadow},
    {"Data/Quest2/level2.xml", BanditsRoad}, {"Data/Quest3/level1.xml", Raradizeza},
};

}  // namespace

void MakeLevels(DataSet& data) {
  for (const LevelFile& l : kLevels) data.WriteText(l.path, l.make());
}

}  // namespace demo
