// Feeds arbitrary bytes to the quest file reader. Besides crashes, hangs and leaks, it checks
// that every level it hands out carries what its element holds, and that the check the quest
// map makes of a level's path never lets a path with ".." or an absolute one through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "events/quest_file.h"
#include "framework/xml.h"
#include "platform/files.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}

bool Escapes(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return true;
  const std::string wrapped = "/" + path + "/";
  for (const char* dots : {"/../", "\\..\\", "/..\\", "\\../"})
    if (wrapped.find(dots) != std::string::npos) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const xmlNodePtr root = xmlNode::Parse(bytes);
  if (!root) return 0;
  QuestFileData quest;
  const int valid = ReadQuestFile(*root, quest);
  Check(valid == 0 || valid == 1);
  Check(quest.levels.size() <= static_cast<std::size_t>(root->ChildCount()));
  Check(quest.has_level_music == (root->HasAttribute("level_music") == 1));
  std::size_t next = 0;
  for (int i = 0; i < root->ChildCount() && next < quest.levels.size(); ++i) {
    const xmlNodePtr child = root->GetChild(i);
    if (child->name != "level") continue;
    const QuestFileLevel& level = quest.levels[next++];
    Check(level.name == child->Attribute("name")->value);
    Check(level.filename == child->Attribute("filename")->value);
    Check(level.has_cost == (child->HasAttribute("cost") == 1));
    if (IsSafeRelativePath(level.filename)) Check(!Escapes(level.filename));
  }
  return 0;
}
