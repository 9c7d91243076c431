// Feeds arbitrary bytes to the quest list reader. Besides crashes, hangs and leaks, it checks
// that every quest it hands out carries the attributes the title relies on, within the list's
// bounds, and is locked unless its file lies inside the data folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/quest_list.h"
#include "framework/xml.h"
#include "platform/files.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const xmlNodePtr root = xmlNode::Parse(bytes);
  if (!root) return 0;
  std::vector<QuestListEntry> entries;
  const int valid = ReadQuestList(*root, entries);
  Check(valid == 0 || valid == 1);
  const std::size_t listed = std::min<std::size_t>(static_cast<std::size_t>(root->ChildCount()), kMaxQuests);
  Check(entries.size() <= listed);
  if (valid) Check(entries.size() == listed);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const xmlNodePtr child = root->GetChild(static_cast<int>(i));
    Check(entries[i].name == child->Attribute("name")->value.substr(0, kMaxQuestText));
    Check(entries[i].info.size() <= kMaxQuestText);
    Check(entries[i].has_secret == (child->HasAttribute("secret") == 1));
    // A quest offered as open names a file that stays inside the data folder.
    Check(entries[i].has_file == IsSafeRelativePath(entries[i].filename));
  }
  return 0;
}
