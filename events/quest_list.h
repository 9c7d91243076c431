// The quest list file "Data/quests.xml": the root (any name, attributes ignored) holds one child
// per quest (any name), in the order the title lists them, with the attributes id, name,
// filename (the quest file), image (the quest map picture) and info, all required, and secret
// (the secret number the quest needs), optional. Other attributes are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/misc.h"
#include "framework/xml.h"

// What the list takes of the file: the first kMaxQuests quests (the title shows far fewer) and
// names and texts of at most kMaxQuestText bytes; the rest is left out, and the log says so.
constexpr int kMaxQuests = 32;
constexpr std::size_t kMaxQuestText = kMaxDataText;

struct QuestListEntry {
  int id = 0;
  std::string name;
  std::string info;
  std::string filename;
  bool has_file = true;  // filename names a file inside the data folder; otherwise the quest is locked
  int image = 0;
  bool has_secret = false;
  int secret = 0;  // may read 0 or below: such a quest still needs a secret nobody holds
};

// The quests of the parsed file, in order: 1, or 0 at the first quest that lacks a required
// attribute, with the quests before it in `entries`. A quest whose filename is empty, absolute or
// climbs out with ".." gets has_file false, and the log says why.
int ReadQuestList(const xmlNode& root, std::vector<QuestListEntry>& entries);
