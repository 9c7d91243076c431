// A quest file: the levels of one quest map with their button positions, prices and secret
// locks, the music of the map and of its levels, an optional intro message and the quest's
// secret stage.
//
// The root element (any name) may carry level_music, quest_music and message. Its children
// named "level" are the levels, in map order, each with id, name, filename, x and y (required)
// and info, cost, secret and additional_secret (optional); a child named "secret" with both id
// (the message that announces the secret stage) and tokens (the total of tokens from which it
// shows) describes the secret stage, the last complete one counting. Everything else is ignored.
#pragma once

#include <string>
#include <vector>

#include "framework/xml.h"

// One level element as written; the has_ flags tell an attribute that reads 0 from a missing one.
struct QuestFileLevel {
  int id = 0;
  std::string name;
  std::string filename;
  int x = 0;
  int y = 0;
  std::string info;
  bool has_cost = false;
  int cost = 0;
  bool has_secret = false;
  int secret = 0;
  bool has_additional_secret = false;
  int additional_secret = 0;
};

struct QuestFileData {
  bool has_level_music = false;
  int level_music = 0;
  bool has_quest_music = false;
  int quest_music = 0;
  bool has_message = false;
  int message = 0;
  std::vector<QuestFileLevel> levels;
  bool has_secret_stage = false;
  int secret_id = 0;
  int secret_tokens = 0;
};

// Reads the parsed file into `data` (emptied first): 1, or 0 at the first level that lacks a
// required attribute, with the root's attributes and the levels before it in `data`.
int ReadQuestFile(const xmlNode& root, QuestFileData& data);
