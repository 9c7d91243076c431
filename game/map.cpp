#include "game/map.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "framework/fatal.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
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
#include "game/world.h"
#include "include/images.h"
#include "include/kinds.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "profile/fatalsave.h"
#include "profile/profile.h"

namespace {

constexpr float kSparkInterval = 2.5f;
constexpr int kLargeSparkle = 1002;
constexpr int kSmallSparkle = 1000;

// A missing attribute reads as 0, just like a written 0, so callers that must tell the two apart
// ask Has first.
int IntAttribute(const xmlNode& node, const char* name) {
  const xmlAttributePtr a = node.Attribute(name);
  return a ? ParseInt(a->value) : 0;
}

bool Has(const xmlNode& node, const char* name) { return node.HasAttribute(name) != 0; }

// A sum of two Ints of a level file, kept inside the Int range.
int32_t SafeSum(int32_t a, int64_t b) {
  // Added in 64 bits so that the sum cannot wrap before the clamp: INT32_MAX plus 10 gives
  // INT32_MAX.
  const int64_t s = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// Whether the centre (x, y) lies in the area: left and top edges inside, right and bottom not.
bool Inside(const Area& a, float x, float y) {
  // Double holds both the int edges and the float centre exactly, and x + width cannot overflow in
  // it. An area at x 560 with width 140 takes centres from 560 up to, but not including, 700.
  const double cx = x, cy = y;
  return a.x <= cx && cx < static_cast<double>(a.x) + a.width && a.y <= cy &&
         cy < static_cast<double>(a.y) + a.height;
}

// The share of a count out of a number; a rule that asks for nothing is wholly done.
float Share(float part, float whole) { return whole == 0.0f ? 1.0f : part / whole; }

// The opaque box of an image: (bx, by, bw, bh), all 0 when no image answers the id.
Area OpaqueBox(int image_id) {
  const std::shared_ptr<Area> a = ImageList::GetSize(image_id);
  return a ? *a : Area{};
}

// A collision box from a picture's opaque box (bx, by, bw, bh): half sizes bw / w_div + w_add
// and bh / h_div + h_add, offset (bx + dx, by + dy) from the object's centre.
struct BoxRule {
  int w_div, h_div, w_add, h_add, dx, dy;
};

// A share of the opaque box, moved by (dx, dy).
constexpr BoxRule Share(int w_div, int h_div, int dx = 0, int dy = 0) {
  return {w_div, h_div, 0, 0, dx, dy};
}
// A fixed half size, without a picture.
constexpr BoxRule Fixed(int half_width, int half_height) { return {1, 1, half_width, half_height, 0, 0}; }

// The boxes of the pictures that fixed things show; every other picture gets half its opaque box.
struct PictureBox {
  int picture;
  BoxRule box;
};
constexpr PictureBox kThingBoxes[] = {
    {images::kTreeWhole, {2, 2, 2, -6, 0, 6}},
    {images::kBoulder, {2, 2, 4, 0, 0, 0}},
    {images::kBush, {2, 2, 8, -4, 0, -2}},
    {images::kLog, {2, 2, 8, -4, 0, -2}},
    {images::kHayCart, {2, 2, 12, 2, 2, -4}},
    {images::kFenceWhole, {2, 2, 6, -12, 0, -2}},
};

// The box of a fixed thing that shows `picture`.
constexpr BoxRule ThingBox(int picture) {
  for (const PictureBox& p : kThingBoxes)
    if (p.picture == picture) return p.box;
  return Share(2, 2);
}

void SetBox(Character& c, std::optional<int> picture, const BoxRule& rule) {
  const Area b = picture ? OpaqueBox(*picture) : Area{};
  c.half_width = b.width / rule.w_div + rule.w_add;
  c.half_height = b.height / rule.h_div + rule.h_add;
  c.offset_x = b.x + rule.dx;
  c.offset_y = b.y + rule.dy;
}

// An upgrade level brought into 1 to 9 and taken as a share of 9.
float UpgradeShare(int level) {
  // The share runs from 1/9 to 1 and is never 0, so level 0 earns the same bonus as level 1.
  float s = static_cast<float>(level);
  if (s < 1.0f) s = 1.0f;
  if (s > 9.0f) s = 9.0f;
  return s / 9.0f;
}

CharacterPtr MakeScenery(int image) {
  auto s = SceneryCharacter::New();
  s->image = image;
  return s;
}

// How the kinds are built: the object of the kind's type with the fields of its own.
template <class T>
CharacterPtr Build(const xmlNode&, int) {
  return T::New();
}

template <class T, int kImage>
CharacterPtr Showing(const xmlNode&, int) {
  auto c = T::New();
  c->image = kImage;
  return c;
}

CharacterPtr BuildScenery(const xmlNode&, int id) { return MakeScenery(id); }

CharacterPtr BuildSheep(const xmlNode&, int id) {
  auto sheep = SheepCharacter::New();
  sheep->breed = id;
  return sheep;
}

CharacterPtr BuildDog(const xmlNode&, int) {
  auto dog = DogCharacter::New();
  const float s = UpgradeShare(Profile::dog_speed);
  dog->run_speed = 18.0f + 12.0f * s;
  dog->run_acceleration = 0.7f + 0.9f * s;
  dog->bark_range = Int(92.0f + 76.0f * UpgradeShare(Profile::dog_range));
  return dog;
}

// A tree falls only when it holds a prize not yet taken or is marked to disappear; otherwise it
// is a plain tree that cannot be knocked down.
bool TreeCannotFall(const xmlNode& node) {
  if (Has(node, "powerup")) return Profile::CollectedPowerup(IntAttribute(node, "powerup")) != 0;
  return !Has(node, "disappear");
}

CharacterPtr BuildTree(const xmlNode& node, int) {
  auto tree = TreeCharacter::New();
  tree->image = images::kTreeShaken;
  if (Has(node, "powerup")) {
    tree->powerup = IntAttribute(node, "powerup");
    tree->message = IntAttribute(node, "message");
  }
  tree->disappear = Has(node, "disappear") ? 1 : 0;
  return tree;
}

// What one character id of the level files is. The element of an id that needs a size must
// carry `w` and `h`, which are never read: the size comes from the picture.
struct KindRow {
  int id;
  bool sized;
  int kind, mask, hp, layer;
  std::optional<int> picture;  // whose opaque box the box is taken from; none: the rule alone
  BoxRule box;
  CharacterPtr (*build)(const xmlNode& node, int id);
  // When set and true for the element, the id is plain scenery showing `picture`, without hit
  // points, instead of what `build` makes.
  bool (*plain)(const xmlNode& node) = nullptr;
};

constexpr std::optional<int> kNoPicture;

// A sheep's picture is its breed's first cell, whose id is the breed (and the level id).
constexpr KindRow kKinds[] = {
    // id                  sized  kind               mask            hp layer picture
    {type_ids::kDog,       false, kinds::kDog,      masks::kDog,    0, 0, images::kDogStand,
     Share(3, 4), BuildDog},
    {type_ids::kSheep,     false, kinds::kSheep,    masks::kSheep,  0, 0, type_ids::kSheep,
     Share(4, 4), BuildSheep},
    {type_ids::kSheepFast, false, kinds::kSheep,    masks::kSheep,  0, 0, type_ids::kSheepFast,
     Share(4, 4), BuildSheep},
    {type_ids::kSheepSlow, false, kinds::kSheep,    masks::kSheep,  0, 0, type_ids::kSheepSlow,
     Share(4, 4), BuildSheep},
    {type_ids::kWolf,      false, kinds::kWolf,     masks::kWolf,   5, 0, images::kWolfStand,
     Share(3, 4), Build<WolfCharacter>},
    {type_ids::kEagle,     false, kinds::kNone,     masks::kEagle,  0, 2, kNoPicture,
     Fixed(24, 24), Build<EagleCharacter>},
    {type_ids::kBandit,    false, kinds::kBandit,   masks::kBandit, 5, 0, images::kBanditStand,
     Share(2, 3, 8, 8), Build<BanditCharacter>},
    {type_ids::kTree,      true,  kinds::kObstacle, masks::kSolid,  3, 0, images::kTreeWhole,
     ThingBox(images::kTreeWhole), BuildTree, TreeCannotFall},
    {type_ids::kFence,     true,  kinds::kObstacle, masks::kSolid,  7, 0, images::kFenceWhole,
     ThingBox(images::kFenceWhole), Showing<FenceCharacter, images::kFenceCracked>},
    {type_ids::kBar,       true,  kinds::kObstacle, masks::kSolid,  0, 0, images::kHurdle,
     Share(4, 2), Showing<BarCharacter, images::kHurdle>},
    {type_ids::kSwamp,     true,  kinds::kNone,     masks::kNone,   0, 1, images::kSwamp,
     Share(2, 2), Showing<SwampCharacter, images::kSwamp>},
    {type_ids::kGrass,     true,  kinds::kNone,     masks::kNone,   0, 0, images::kGrass,
     Share(2, 2), Showing<GrassCharacter, images::kGrass>},
};

// The row of an id; an id that names no kind is scenery showing the picture of that id.
KindRow FindKind(int id) {
  for (const KindRow& row : kKinds)
    if (row.id == id) return row;
  return {id, true, kinds::kObstacle, masks::kSolid, 0, 0, id, ThingBox(id), BuildScenery};
}

}  // namespace

int ParseTime(const std::string& text) {
  int minutes, seconds;
  if (text.size() < 2) {
    minutes = seconds = ParseInt(text);
  } else {
    // In "1:5" the pieces are "1:" and ":5"; the second starts with the colon and reads as 0,
    // which gives 6000.
    minutes = ParseInt(text.substr(0, 2));
    seconds = ParseInt(text.substr(text.size() - 2));
  }
  return (minutes * 60 + seconds) * 100;
}

void CharacterGameEvent::Action() {
  if (CharacterList && character) CharacterList->Add(character);
}

int AreaCondition::Fulfilled(float& progress) {
  int count = 0;
  // Kept because the surplus mark depends on the final count, which is known only after the whole
  // list has been walked.
  std::vector<Character*> counted;
  if (CharacterList) {
    for (const CharacterPtr& c : *CharacterList) {
      // Compares the id from the level file, not the kind, so a rule for sheep 100 does not count
      // sheep 500 or 800.
      if (c->type_id != type) continue;
      for (const AreaList::Ptr& a : *areas) {
        if (!Inside(*a, c->x, c->y)) continue;
        c->in_goal = 1;
        c->goal_areas = areas;
        counted.push_back(c.get());
        ++count;
        // Stops at the first area that holds the centre, so a character standing where two areas
        // overlap counts once.
        break;
      }
    }
  }
  float p;
  if (count > number) {
    // Capped so that progress stays at 1: with number 3 and five counted, p is 3.
    p = static_cast<float>(number);
    for (Character* c : counted) c->surplus = 1;
  } else {
    p = static_cast<float>(count);
  }
  progress = Share(p, static_cast<float>(number));
  return count >= number ? 1 : 0;
}

void AreaCondition::Update(float dt) {
  // Leaves before the timer grows, so a hidden rule gathers no sparkle time. The empty test also
  // keeps the draw below from getting the range 0 to -1.
  if (visible == 0 || areas->Empty()) return;
  spark_timer += dt;
  // Catches up after a long frame: from 0, a dt of 6 makes two sparkles and leaves 1 on the timer.
  while (spark_timer > kSparkInterval) {
    spark_timer -= kSparkInterval;
    const int n = static_cast<int>(areas->Count());
    const AreaList::Ptr a = areas->At(static_cast<std::size_t>(world::Rand(0, n - 1)));
    // The last pixel inside is x + width - 1, matching the open right edge in Inside: x 560 and
    // width 140 draw from 560 to 699.
    const int px = world::Rand(a->x, SafeSum(a->x, static_cast<int64_t>(a->width) - 1));
    const int py = world::Rand(a->y, SafeSum(a->y, static_cast<int64_t>(a->height) - 1));
    const int r = world::Rand(1, 100);
    auto p = std::make_shared<Particle>();
    // 90 of the 100 possible rolls give the large sparkle.
    const bool large = r <= 90;
    p->x = static_cast<float>(px);
    p->y = static_cast<float>(py);
    p->image = large ? kLargeSparkle : kSmallSparkle;
    p->alpha_mode = 1;
    p->alpha_base = 0.0f;
    p->alpha_peak = large ? 0.5f : 0.2f;
    p->scale_mode = 1;
    p->scale_base = large ? 0.2f : 0.1f;
    p->scale_peak = large ? 1.0f : 0.5f;
    p->delay = 0;
    p->lifetime = 150;
    p->angle = 270.0f;
    p->speed = large ? 1.5f : 1.4f;
    p->acceleration = -0.01f;
    p->max_speed = 0.0f;
    p->forced = 0;
    ParticleList::AddParticle(p);
  }
}

int NumberConstraintCondition::Fulfilled(float& progress) {
  int count = 0;
  if (CharacterList)
    for (const CharacterPtr& c : *CharacterList)
      if (c->type_id == type) ++count;
  // Characters still waiting in a timed event are not in CharacterList, so they do not count as
  // left.
  progress = Share(static_cast<float>(std::min(count, number)), static_cast<float>(number));
  return count < number ? 1 : 0;
}

int TimeCondition::Fulfilled(float& progress) {
  progress = Share(std::min(elapsed, limit), limit);
  return elapsed >= limit ? 1 : 0;
}

// Separate from Map::clock: this time moves through Map::UpdateConditions, not Map::Update.
void TimeCondition::Update(float dt) { elapsed += dt; }

MapPtr Map::Create(const std::string& path) {
  auto map = std::make_shared<Map>();
  if (map->LoadXML(path)) return map;
  FatalInvalidFile(path, FatalErrorAfterSave);
  return nullptr;  // only where no program runs to end (FatalError returned to a test)
}

CharacterPtr Map::LoadCharacter(const xmlNode& node) {
  const int id = IntAttribute(node, "id");
  const KindRow row = FindKind(id);
  if (row.sized && (!Has(node, "w") || !Has(node, "h"))) return nullptr;
  const bool plain = row.plain && row.plain(node);
  const CharacterPtr c = plain ? MakeScenery(*row.picture) : row.build(node, id);
  c->kind = row.kind;
  c->mask = row.mask;
  c->hp = plain ? 0 : row.hp;
  c->layer = row.layer;
  SetBox(*c, row.picture, row.box);
  c->x = static_cast<float>(IntAttribute(node, "x"));
  c->y = static_cast<float>(IntAttribute(node, "y"));
  c->max_hp = c->hp;
  c->type_id = id;
  return c;
}

ConditionPtr Map::LoadCondition(const xmlNode& node) {
  if (!Has(node, "id")) return nullptr;
  switch (IntAttribute(node, "id")) {
    case 1: {
      if (!Has(node, "type") || !Has(node, "number")) return nullptr;
      auto rule = std::make_shared<AreaCondition>();
      rule->type = IntAttribute(node, "type");
      rule->number = IntAttribute(node, "number");
      if (Has(node, "invisible")) rule->visible = 0;
      // One bad child rejects the whole rule. A rule without areas is accepted, but it counts
      // nobody and so holds only when number is 0 or less.
      for (const xmlNodePtr& child : node.children) {
        if (child->name != "area" || !Has(*child, "x") || !Has(*child, "y") || !Has(*child, "w") ||
            !Has(*child, "h"))
          return nullptr;
        auto a = std::make_shared<Area>();
        a->x = IntAttribute(*child, "x");
        a->y = IntAttribute(*child, "y");
        a->width = IntAttribute(*child, "w");
        a->height = IntAttribute(*child, "h");
        rule->areas->Add(a);
      }
      return rule;
    }
    case 2: {
      if (!Has(node, "type") || !Has(node, "number")) return nullptr;
      auto rule = std::make_shared<NumberConstraintCondition>();
      rule->type = IntAttribute(node, "type");
      rule->number = IntAttribute(node, "number");
      return rule;
    }
    case 3: {
      if (!Has(node, "time")) return nullptr;
      auto rule = std::make_shared<TimeCondition>();
      // The hundredths serve directly as ticks: "03:00" becomes a limit of 18000.
      const int limit = ParseTime(node.Attribute("time")->value);
      rule->limit = static_cast<float>(limit);
      countdown = limit;
      return rule;
    }
    default:
      return nullptr;
  }
}

int Map::LoadXML(const std::string& path) {
  if (FileType(path) == FILE_NONE) return 0;
  CharacterList = std::make_shared<CharacterListType>();
  events = std::make_shared<List<GameEvent>>();
  clock = 0.0f;
  win_conditions = std::make_shared<List<Condition>>();
  lose_conditions = std::make_shared<List<Condition>>();

  const xmlNodePtr root = xmlNode::Load(path);
  if (!root || !Has(*root, "name") || !Has(*root, "info") || root->ChildCount() == 0) return 0;
  name = CutDataText(root->Attribute("name")->value, "Level '" + path + "': its name", LogFile);
  info = CutDataText(root->Attribute("info")->value, "Level '" + path + "': its info", LogFile);
  max_time = Has(*root, "maxtime") ? ParseTime(root->Attribute("maxtime")->value) : 0;
  message = IntAttribute(*root, "message");
  end_message = IntAttribute(*root, "end_message");
  end_secret = IntAttribute(*root, "end_secret");
  if (Has(*root, "percent")) show_percent = 1;

  const int children = root->ChildCount();
  int characters = 0;
  for (int i = 0; i < children; ++i) {
    const xmlNode& child = *root->GetChild(i);
    if (child.name == "character") {
      if (!Has(child, "id") || !Has(child, "x") || !Has(child, "y")) break;
      const CharacterPtr c = LoadCharacter(child);
      if (!c) break;
      if (++characters > kMaxCharacters) {
        Logging::LogMessage("# Level '" + path + "' holds more than " + std::to_string(kMaxCharacters) +
                                " characters, more than play in real time",
                            LogFile);
        CharacterList->Clear();
        events->Clear();
        win_conditions->Clear();
        lose_conditions->Clear();
        return 0;
      }
      if (Has(child, "time")) {
        auto event = std::make_shared<CharacterGameEvent>();
        event->character = c;
        event->time = ParseTime(child.Attribute("time")->value);
        events->Add(event);
      } else {
        CharacterList->Add(c);
      }
    } else if (child.name == "win" || child.name == "lose") {
      const ConditionPtr rule = LoadCondition(child);
      if (!rule) break;
      (child.name == "win" ? win_conditions : lose_conditions)->Add(rule);
    } else if (child.name == "rank") {
      if (!Has(child, "score_low") || !Has(child, "score_high")) break;
      score_low = IntAttribute(child, "score_low");
      score_high = IntAttribute(child, "score_high");
    }
  }
  return 1;
}

void Map::Update(float dt) {
  clock += dt;
  if (!events) return;
  for (const GameEventPtr& event : *events) {
    // An event at "00:20" has time 2000 and runs in the first update that brings the clock to 2000
    // or more.
    if (static_cast<float>(event->time) <= clock) {
      event->Action();
      events->Remove(event);
    }
  }
}

int Map::WinCondition() {
  float sum = 0.0f, progress = 0.0f;
  int result = 1;
  if (!win_conditions) win_conditions = std::make_shared<List<Condition>>();
  for (const ConditionPtr& rule : *win_conditions) {
    // No early exit here: each rule adds its progress to the mean and marks its own characters,
    // even after another has failed.
    if (!rule->Fulfilled(progress)) result = 0;
    sum += progress;
  }
  // No win rules: the level is won, and wholly cleared.
  const float mean = win_conditions->Empty() ? 1.0f : sum / static_cast<float>(win_conditions->Count());
  // Two rules at 1 and 0.5 have a mean of 0.75 and set the target 75.5; the added half makes a
  // later cut to a whole number round to the nearest.
  clear_percent->Set(mean * 100.0f + 0.5f, 20);
  return result;
}

int Map::LoseCondition() {
  if (!lose_conditions) return 0;
  for (const ConditionPtr& rule : *lose_conditions) {
    float progress = 0.0f;
    // Leaving here means that an area rule further down sets no marks in this call.
    if (rule->Fulfilled(progress)) return 1;
  }
  return 0;
}

void Map::UpdateConditions(float dt) {
  if (CharacterList) {
    // Without this a character that has walked out of its goal would keep its marks, because
    // Fulfilled only ever sets them.
    for (const CharacterPtr& c : *CharacterList) {
      c->in_goal = 0;
      c->surplus = 0;
    }
  }
  if (win_conditions)
    for (const ConditionPtr& rule : *win_conditions) rule->Update(dt);
  if (lose_conditions)
    for (const ConditionPtr& rule : *lose_conditions) rule->Update(dt);
}

void Map::DrawConditions() {
  if (win_conditions)
    for (const ConditionPtr& rule : *win_conditions) rule->Draw();
  if (lose_conditions)
    for (const ConditionPtr& rule : *lose_conditions) rule->Draw();
}
