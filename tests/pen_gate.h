// The pens of a shipped level as a scripted herder sees them: the side of a goal area's fence that
// stands open (its gate), found from the obstacles round the area, and the point a sheep is to be
// driven to first so that it walks in through the gate instead of into the fence.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "framework/misc.h"
#include "game/character.h"
#include "game/map.h"
#include "include/kinds.h"

namespace pens {

// A breed-100 sheep's box round its centre.
inline bool SheepFits(float x, float y) {
  const int left = static_cast<int>(x) - 10, top = static_cast<int>(y) + 2;
  for (const CharacterPtr& c : *CharacterList)
    if (c->kind == kinds::kObstacle &&
        Overlap(left, top, 24, 18, c->BoxLeft(), c->BoxTop(), c->BoxWidth(), c->BoxHeight()))
      return false;
  return true;
}

// Within the pen round `a`, its fence included (the fence stands 16 px beyond the area's left, top
// and right edges and 33 px below its bottom edge, where a sheep's box meets it from inside).
inline bool InPen(const Area& a, float x, float y) {
  return x >= a.x - 16 && x < a.x + a.width + 19 && y >= a.y - 16 && y < a.y + a.height + 33;
}

constexpr float kBefore = 70;  // px before a gate, where a sheep lines up to walk in

struct Gate {
  bool open = false;
  float x = 0, y = 0;    // the middle of the gate, on the line of the fence
  float nx = 0, ny = 0;  // out of the pen
  float reach = 0;       // half the pen's size across the gate
};

// The open side of the pen round `a`; none when every side is fenced, or when more than one is
// open (no fence round the area at all).
inline Gate GateOf(const Area& a) {
  const float mx = a.x + a.width / 2.0f, my = a.y + a.height / 2.0f;
  const Gate sides[] = {
      {true, a.x - 16.0f, my, -1, 0, a.height / 2.0f + 30},
      {true, a.x + a.width + 19.0f, my, 1, 0, a.height / 2.0f + 30},
      {true, mx, a.y - 16.0f, 0, -1, a.width / 2.0f + 30},
      {true, mx, a.y + a.height + 33.0f, 0, 1, a.width / 2.0f + 30},
  };
  int open = 0;
  Gate gate;
  for (const Gate& g : sides) {
    // Open, with a clear way out for 90 px: not a side that faces more of the same pen.
    bool clear = true;
    for (float out = 0; out <= 90 && clear; out += 6)
      clear = SheepFits(g.x + g.nx * out, g.y + g.ny * out);
    if (clear) {
      gate = g;
      ++open;
    }
  }
  return open == 1 ? gate : Gate{};
}

// Where a sheep at (x, y) is to go next on its way into the area `a`: the area's centre when it
// stands in the pen or in line before its gate; else first the point before the gate, and from
// beside or behind the pen first the point beyond the pen's corner on its side.
inline void Waypoint(const Area& a, float x, float y, float& tx, float& ty) {
  tx = a.x + a.width / 2.0f;
  ty = a.y + a.height / 2.0f;
  const Gate g = GateOf(a);
  if (!g.open) return;
  const bool inside = InPen(a, x, y);
  const float along = (x - g.x) * g.nx + (y - g.y) * g.ny;    // outwards from the gate
  const float lateral = (x - g.x) * -g.ny + (y - g.y) * g.nx;  // along the fence
  if (inside || (along > 0 && std::fabs(lateral) < 24)) return;
  tx = g.x + g.nx * kBefore;
  ty = g.y + g.ny * kBefore;
  if (along <= kBefore / 2 && std::fabs(lateral) > 24) {
    // Round the corner: beside the pen, level with the point before the gate.
    const float side = lateral < 0 ? -1.0f : 1.0f, out = g.reach + 50;
    tx += -g.ny * side * out;
    ty += g.nx * side * out;
  }
}

// The level's pens for the herder: a sheep that stands in a pen that is not its own is first
// driven out through that pen's gate.
class Route {
 public:
  explicit Route(std::vector<Area> areas) : areas_(std::move(areas)) {}
  explicit Route(const Map& map) {
    for (const ConditionPtr& rule : *map.win_conditions)
      if (auto goal = std::dynamic_pointer_cast<AreaCondition>(rule))
        for (const AreaList::Ptr& a : *goal->areas) areas_.push_back(*a);
  }

  void Next(const Area& goal, float x, float y, float& tx, float& ty) const {
    if (!InPen(goal, x, y))
      for (const Area& a : areas_) {
        if (!InPen(a, x, y)) continue;
        const Gate g = GateOf(a);
        if (!g.open) continue;
        tx = g.x + g.nx * kBefore;
        ty = g.y + g.ny * kBefore;
        return;
      }
    Waypoint(goal, x, y, tx, ty);
  }

  // Where the dog is to run on its way to (tx, ty): out through the gate first when it stands in
  // a pen that the point is not in (it runs straight at the pointer and would stick at the fence).
  // True when it was sent round so.
  bool DogNext(float x, float y, float& tx, float& ty) const {
    for (const Area& a : areas_) {
      if (!InPen(a, x, y) || InPen(a, tx, ty)) continue;
      const Gate g = GateOf(a);
      if (!g.open) continue;
      tx = g.x + g.nx * 40;
      ty = g.y + g.ny * 40;
      return true;
    }
    return false;
  }

 private:
  std::vector<Area> areas_;
};

}  // namespace pens
