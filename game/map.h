// One level in play: the texts and settings the level screen shows, the level clock with the
// timed spawns, and the win and lose rules with their progress. Map::Create reads a level file:
//
//   <level name="..." info="..." maxtime="02:30" message="30" end_message="31" end_secret="1"
//          percent="1">
//     <character id="300" x="400" y="420"/>                  the dog; sheep 100/500/800, ...
//     <character id="69" x="150" y="300" w="64" h="96" powerup="65" message="32" disappear="1"/>
//     <character id="200" x="740" y="250" time="00:20"/>     joins when the level clock is there
//     <win id="1" type="100" number="3" invisible="1">        at least 3 of id 100 in the areas
//       <area x="560" y="380" w="140" h="120"/>
//     </win>
//     <lose id="2" type="100" number="4"/>                   fewer than 4 of id 100 are left
//     <lose id="3" time="03:00"/>                            the level clock has reached 3:00
//     <rank score_low="1000" score_high="5000"/>
//   </level>
//
// Every number is read leniently (platform/text.h); positions are whole pixels. A child that
// fails its checks ends the reading silently and the level is played with what came before it.
//
// Each frame of play the level screen calls Update (timed spawns), UpdateConditions (clears the
// goal marks, runs the rules' clocks and sparkles) and, while the level is undecided,
// LoseCondition and then, when that gives 0, WinCondition, which mark the sheep they count in
// their goals; the characters update after that and so see the marks of the same frame.
#pragma once

#include <memory>
#include <string>

#include "framework/misc.h"
#include "framework/xml.h"
#include "game/character.h"
#include "platform/list.h"

// A level time "MM:SS" in hundredths of a second: the first two characters are the minutes and
// the last two the seconds, each read leniently; a text shorter than two characters is both.
// "02:30" and "2:30" give 15000, "1:5" 6000, "5" 30500.
int ParseTime(const std::string& text);

// A timed level event, run once when the level clock reaches `time`.
class GameEvent {
 public:
  int time = 0;  // hundredths of a second
  virtual ~GameEvent() = default;
  virtual void Action() {}
};
using GameEventPtr = std::shared_ptr<GameEvent>;

// A timed spawn: puts a character made when the level was loaded on the field.
class CharacterGameEvent : public GameEvent {
 public:
  CharacterPtr character;
  // Appends the character to the end of CharacterList.
  void Action() override;
};

// A win or lose rule. Fulfilled writes the share of the rule that holds, 0 to 1, into progress.
// A rule whose number or time limit is 0 counts as wholly fulfilled (progress 1).
class Condition {
 public:
  virtual ~Condition() = default;
  virtual int Fulfilled(float& progress) {
    progress = 1.0f;
    return 1;
  }
  virtual void Update(float dt) { (void)dt; }
  virtual void Draw() {}
};
using ConditionPtr = std::shared_ptr<Condition>;

// At least `number` characters of `type` stand in the areas (their centre inside, left and top
// edges included). Asking it marks those it counts in_goal with its areas as their goal_areas,
// and all of them surplus when there are more than `number`. A visible goal sparkles.
class AreaCondition : public Condition {
 public:
  AreaListPtr areas = std::make_shared<AreaList>();
  int type = 0;
  int number = 0;
  float spark_timer = 0.0f;  // ticks gathered toward the next sparkle
  int visible = 1;

  int Fulfilled(float& progress) override;
  // One sparkle every 2.5 ticks over a random area (draws: area, x, y, size).
  void Update(float dt) override;
};

// Fewer than `number` characters of `type` are left, wherever they are.
class NumberConstraintCondition : public Condition {
 public:
  int type = 0;
  int number = 0;

  int Fulfilled(float& progress) override;
};

// The rule's own clock has reached `limit` ticks.
class TimeCondition : public Condition {
 public:
  float elapsed = 0.0f;
  float limit = 0.0f;

  int Fulfilled(float& progress) override;
  void Update(float dt) override;
};

class Map;
using MapPtr = std::shared_ptr<Map>;

class Map {
 public:
  // The most characters a level may hold, on the field from the start and timed together: a
  // frame grows with the square of their number, and on the world benchmark's crowds this many
  // take about a fifth of the 10 ms a frame has (twice as many, half of it, before drawing).
  // A level file with more is invalid.
  static constexpr int kMaxCharacters = 1000;

  std::string name;
  std::string info;
  int max_time = 0;      // hundredths allowed for the time bonus; 0 none
  int message = 0;       // shown when the level starts; 0 none
  int end_message = 0;   // shown after a win; 0 none
  int end_secret = 0;    // secret number opened by a win; 0 none
  int show_percent = 0;  // 1: the HUD shows clear_percent
  int countdown = 0;     // limit of the last time rule read, hundredths; 0 none
  InterpolationPtr clear_percent = Interpolation::Create(0.0f);  // shown share of the win rules
  int score_low = 0;     // rank thresholds
  int score_high = 0;
  float clock = 0.0f;    // level time in ticks
  std::shared_ptr<List<GameEvent>> events;
  std::shared_ptr<List<Condition>> win_conditions;
  std::shared_ptr<List<Condition>> lose_conditions;

  // The loaded level. A file that is missing or invalid ends the program: the profile and the
  // options are saved first, then the error box, the log line and exit status 1; the result is
  // then null (when the end returns, as in tests).
  static MapPtr Create(const std::string& path);

  // The object for a "character" element, not yet in any list; null when it lacks the size (w
  // and h) its id asks for. The caller has checked id, x and y.
  CharacterPtr LoadCharacter(const xmlNode& node);
  // The rule of a "win" or "lose" element; null when it is incomplete or its id names no rule.
  ConditionPtr LoadCondition(const xmlNode& node);
  // 1 when the level was read, wholly or up to a child that failed; 0 when there is no file at
  // path (nothing changed) or it is invalid, which a level of more than kMaxCharacters is too
  // (CharacterList and the lists are then new and empty). A name or info longer than
  // kMaxDataText bytes is cut, and the log says so.
  int LoadXML(const std::string& path);

  // Advances the clock and runs the events that have fallen due, in file order.
  void Update(float dt);
  // 1 when every win rule holds; sets the target of clear_percent. No win rules: 1, and 100 %.
  int WinCondition();
  // 1 as soon as one lose rule holds; the rules after it are not asked.
  int LoseCondition();
  // Clears every character's goal marks, then runs the win rules' and the lose rules' clocks.
  void UpdateConditions(float dt);
  // The rules draw nothing; nothing calls it.
  void DrawConditions();
};
