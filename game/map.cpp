/*
 * Builds a level from an XML file and judges it while it is played. Map::Create runs LoadXML,
 * which turns the child elements into characters, timed events, rules and rank thresholds with the
 * help of LoadCharacter and LoadCondition. Characters go straight into the global CharacterList or
 * wait inside an event until Map::Update finds that the clock has reached its time. The rules
 * count over that same list, and UpdateConditions must run before they are asked, because it
 * clears the in_goal and surplus marks that AreaCondition::Fulfilled sets.
 */
#include "game/map.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
#include "include/kinds.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "profile/optionsfile.h"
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

// The box of a fixed thing that shows image_id: the scenery rules by picture.
void SetThingBox(Character& c, int image_id) {
  // Pictures without a case keep their plain opaque box. Picture 70 with an opaque box 60 wide and
  // 40 high gets half sizes 60 / 2 + 6 = 36 and 40 / 2 - 12 = 8.
  const Area b = OpaqueBox(image_id);
  int hw = b.width / 2, hh = b.height / 2, ox = b.x, oy = b.y;
  switch (image_id) {
    case 64: hw = b.width / 2 + 2; hh = b.height / 2 - 6; oy = b.y + 6; break;
    case 65: hw = b.width / 2 + 4; break;
    case 66:
    case 67: hw = b.width / 2 + 8; hh = b.height / 2 - 4; oy = b.y - 2; break;
    case 68: hw = b.width / 2 + 12; hh = b.height / 2 + 2; ox = b.x + 2; oy = b.y - 4; break;
    case 70: hw = b.width / 2 + 6; hh = b.height / 2 - 12; oy = b.y - 2; break;
    default: break;
  }
  c.half_width = hw;
  c.half_height = hh;
  c.offset_x = ox;
  c.offset_y = oy;
}

// The box of a moving character from its image: half sizes bw / wd and bh / hd.
void SetBodyBox(Character& c, int image_id, int wd, int hd, int dx = 0, int dy = 0) {
  // A divisor of 2 keeps the whole opaque size and larger ones shrink the box around its centre.
  // The division drops the remainder: a width of 50 with wd 3 gives a half width of 16.
  const Area b = OpaqueBox(image_id);
  c.half_width = b.width / wd;
  c.half_height = b.height / hd;
  c.offset_x = b.x + dx;
  c.offset_y = b.y + dy;
}

void SetKind(Character& c, int kind, int mask, int hp, int layer) {
  c.kind = kind;
  c.mask = mask;
  c.hp = hp;
  c.layer = layer;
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
  FatalErrorAfterSave("Error: '" + path + "' invalid!", "# File '" + path + "' not valid!");
  return nullptr;  // only where no program runs to end (FatalError returned to a test)
}

// The id picks the class, and each case sets kind, mask, hit points, layer and box; what is common
// to all is filled in after the switch.
CharacterPtr Map::LoadCharacter(const xmlNode& node) {
  const int id = IntAttribute(node, "id");
  // These ids get their box from a picture or a constant. The others must carry w and h, but only
  // their presence is tested here.
  const bool sized = id != type_ids::kDog && id != type_ids::kSheep && id != type_ids::kSheepFast &&
                     id != type_ids::kSheepSlow && id != type_ids::kWolf &&
                     id != type_ids::kEagle && id != type_ids::kBandit;
  if (sized && (!Has(node, "w") || !Has(node, "h"))) return nullptr;

  CharacterPtr c;
  switch (id) {
    case type_ids::kDog: {
      auto dog = DogCharacter::New();
      SetKind(*dog, kinds::kDog, masks::kDog, 0, 0);
      SetBodyBox(*dog, 325, 3, 4);
      // At level 1 the share is 1/9, so run_speed is about 19.3; at level 9 it is 30, with an
      // acceleration of 1.6.
      const float s = UpgradeShare(Profile::dog_speed);
      dog->run_speed = 18.0f + 12.0f * s;
      dog->run_acceleration = 0.7f + 0.9f * s;
      // Level 1 gives about 100.4, stored as 100, and level 9 gives 168.
      dog->bark_range = Int(92.0f + 76.0f * UpgradeShare(Profile::dog_range));
      c = dog;
      break;
    }
    case type_ids::kSheep:
    case type_ids::kSheepFast:
    case type_ids::kSheepSlow: {
      auto sheep = SheepCharacter::New();
      sheep->breed = id;
      SetKind(*sheep, kinds::kSheep, masks::kSheep, 0, 0);
      // The breed's id is also the image id its box is measured from.
      SetBodyBox(*sheep, id, 4, 4);
      c = sheep;
      break;
    }
    case type_ids::kWolf:
      c = WolfCharacter::New();
      SetKind(*c, kinds::kWolf, masks::kWolf, 5, 0);
      SetBodyBox(*c, 204, 3, 4);
      break;
    case type_ids::kEagle:
      c = EagleCharacter::New();
      SetKind(*c, kinds::kNone, masks::kEagle, 0, 2);
      c->half_width = c->half_height = 24;
      c->offset_x = c->offset_y = 0;
      break;
    case type_ids::kBandit:
      c = BanditCharacter::New();
      SetKind(*c, kinds::kBandit, masks::kBandit, 5, 0);
      SetBodyBox(*c, 704, 2, 3, 8, 8);
      break;
    case type_ids::kTree: {
      // A tree falls only when it holds a prize not yet taken or is marked to disappear;
      // otherwise it is a plain tree that cannot be knocked down.
      const bool has_prize = Has(node, "powerup");
      const int prize = IntAttribute(node, "powerup");
      // A prize already taken leads to the plain tree even when the element is marked disappear,
      // since the second half asks for no powerup attribute at all.
      if ((has_prize && !Profile::CollectedPowerup(prize)) || (!has_prize && Has(node, "disappear"))) {
        auto tree = TreeCharacter::New();
        tree->image = 69;
        if (has_prize) {
          tree->powerup = prize;
          tree->message = IntAttribute(node, "message");
        }
        tree->disappear = Has(node, "disappear") ? 1 : 0;
        SetKind(*tree, kinds::kObstacle, masks::kSolid, 3, 0);
        c = tree;
      } else {
        c = MakeScenery(64);
        SetKind(*c, kinds::kObstacle, masks::kSolid, 0, 0);
      }
      // Both sorts are measured by picture 64, so a tree that shows 69 blocks the same ground as a
      // plain one.
      SetThingBox(*c, 64);
      break;
    }
    case type_ids::kFence: {
      auto fence = FenceCharacter::New();
      fence->image = 71;
      SetKind(*fence, kinds::kObstacle, masks::kSolid, 7, 0);
      // Measured once from picture 70, although 71 is shown first; later picture changes leave the
      // box alone.
      SetThingBox(*fence, 70);
      c = fence;
      break;
    }
    case type_ids::kBar: {
      auto bar = BarCharacter::New();
      bar->image = 76;
      SetKind(*bar, kinds::kObstacle, masks::kSolid, 0, 0);
      SetBodyBox(*bar, 76, 4, 2);
      c = bar;
      break;
    }
    case type_ids::kSwamp: {
      auto swamp = SwampCharacter::New();
      swamp->image = 6000;
      SetKind(*swamp, kinds::kNone, masks::kNone, 0, 1);
      SetBodyBox(*swamp, 6000, 2, 2);
      c = swamp;
      break;
    }
    case type_ids::kGrass: {
      auto grass = GrassCharacter::New();
      grass->image = 6001;
      SetKind(*grass, kinds::kNone, masks::kNone, 0, 0);
      SetBodyBox(*grass, 6001, 2, 2);
      c = grass;
      break;
    }
    default:
      // An id without a case of its own serves as the image id of a solid piece of scenery.
      c = MakeScenery(id);
      SetKind(*c, kinds::kObstacle, masks::kSolid, 0, 0);
      SetThingBox(*c, id);
      break;
  }
  c->x = static_cast<float>(IntAttribute(node, "x"));
  c->y = static_cast<float>(IntAttribute(node, "y"));
  // Must follow the switch, where SetKind gives hp its starting value.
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
  // Replaces the global list, so it has to come before the children are read and added to it.
  CharacterList = std::make_shared<CharacterListType>();
  events = std::make_shared<List<GameEvent>>();
  clock = 0.0f;
  win_conditions = std::make_shared<List<Condition>>();
  lose_conditions = std::make_shared<List<Condition>>();

  const xmlNodePtr root = xmlNode::Load(path);
  if (!root || !Has(*root, "name") || !Has(*root, "info") || root->ChildCount() == 0) return 0;
  name = root->Attribute("name")->value;
  info = root->Attribute("info")->value;
  max_time = Has(*root, "maxtime") ? ParseTime(root->Attribute("maxtime")->value) : 0;
  message = IntAttribute(*root, "message");
  end_message = IntAttribute(*root, "end_message");
  end_secret = IntAttribute(*root, "end_secret");
  if (Has(*root, "percent")) show_percent = 1;

  const int children = root->ChildCount();
  for (int i = 0; i < children; ++i) {
    const xmlNode& child = *root->GetChild(i);
    // An element with an unknown name is passed over, while a known one that fails its check
    // leaves the loop.
    if (child.name == "character") {
      if (!Has(child, "id") || !Has(child, "x") || !Has(child, "y")) break;
      const CharacterPtr c = LoadCharacter(child);
      if (!c) break;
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
