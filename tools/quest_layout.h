// The demo campaign's quests as laid out on their maps: the quest files (tools/quests.cpp) put a
// level button at each position, and the map pictures (tools/art_quest.cpp) draw the path that
// joins them, so both read the positions from here.
#pragma once

#include <iterator>

namespace demo {

struct MapLevel {
  int id;
  const char* name;
  const char* filename;
  int x, y;     // centre of the level's button on the map
  int cost;     // tokens to buy it; 0 free
  int secret;   // secret it needs first; 0 none
  const char* info;
};

struct MapQuest {
  const char* file;  // the quest file
  int map;           // the map picture's id
  int level_music, quest_music, message;
  int secret_message, secret_tokens;  // the secret stage: 0 none
  const MapLevel* levels;
  int level_count;
};

// Music of the quest maps and of the levels.
inline constexpr int kLevelMusic = 71;
inline constexpr int kQuestMusic = 72;
inline constexpr int kFinalMusic = 73;
inline constexpr int kCreditsMusic = 70;

// Secrets: 1 First Steps won, 2 the Orchard's hidden prize, 3 the pass to the mountains (the
// Wildwood's secret stage), 4 the trail to the forest (Wolf Wood's end message), 5 the high
// pasture (the Green Hills' secret stage).
inline constexpr MapLevel kGreenHills[] = {
    {1, "First Steps", "Data/Quest1/level1.xml", 140, 330, 0, 0, "Three sheep, one pen."},
    {2, "The Orchard", "Data/Quest1/level2.xml", 290, 430, 2, 0, "Bark at the trees."},
    {3, "Wolf Wood", "Data/Quest1/level3.xml", 420, 300, 0, 1, "Wolves at the edge of the wood."},
    {4, "Hurdles", "Data/Quest1/level4.xml", 560, 420, 3, 2, "Over the fence!"},
    {5, "The High Pasture", "Data/Quest1/level5.xml", 690, 260, 0, 5, "The eagle's hunting ground."},
};
inline constexpr MapLevel kForestEdge[] = {
    {1, "Muddy Meadow", "Data/Quest2/level1.xml", 200, 390, 0, 0, "Swamp and tall grass."},
    {2, "The Bandit's Road", "Data/Quest2/level2.xml", 470, 300, 4, 0, "Guard the road."},
};
inline constexpr MapLevel kMountainPass[] = {
    {1, "Raradizeza", "Data/Quest3/level1.xml", 560, 330, 0, 0, "The last pasture."},
};

inline constexpr MapQuest kMapQuests[] = {
    {"Data/Quest1/quest.xml", 2001, kLevelMusic, kQuestMusic, 20, 40, 8, kGreenHills, int(std::size(kGreenHills))},
    {"Data/Quest2/quest.xml", 2002, kLevelMusic, kQuestMusic, 22, 41, 20, kForestEdge, int(std::size(kForestEdge))},
    {"Data/Quest3/quest.xml", 2003, kFinalMusic, kQuestMusic, 23, 0, 0, kMountainPass, int(std::size(kMountainPass))},
};

}  // namespace demo
