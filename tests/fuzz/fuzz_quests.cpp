// Feeds arbitrary bytes to the quest list reader. Besides crashes, hangs and leaks, it checks
// that every quest it hands out carries the attributes the title relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/quest_list.h"
#include "framework/xml.h"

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
  Check(entries.size() <= static_cast<std::size_t>(root->ChildCount()));
  if (valid) Check(entries.size() == static_cast<std::size_t>(root->ChildCount()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const xmlNodePtr child = root->GetChild(static_cast<int>(i));
    Check(entries[i].name == child->Attribute("name")->value);
    Check(entries[i].has_secret == (child->HasAttribute("secret") == 1));
  }
  return 0;
}
