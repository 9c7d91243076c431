/*
 * Copies a parsed quest file into a QuestFileData in one pass over the root's children. ReadInt
 * does double duty: its result becomes the has_ flag, and on a missing attribute it leaves the
 * target untouched, so the field keeps the default it got when the struct was reset.
 */
#include "events/quest_file.h"

#include "platform/text.h"

namespace {

// The integer of an attribute, when the element has it.
bool ReadInt(const xmlNode& node, const char* name, int& value) {
  const xmlAttributePtr a = node.Attribute(name);
  if (!a) return false;
  value = ParseInt(a->value);
  return true;
}

}  // namespace

int ReadQuestFile(const xmlNode& root, QuestFileData& data) {
  data = QuestFileData{};
  data.has_level_music = ReadInt(root, "level_music", data.level_music);
  data.has_quest_music = ReadInt(root, "quest_music", data.quest_music);
  data.has_message = ReadInt(root, "message", data.message);
  for (int i = 0; i < root.ChildCount(); ++i) {
    const xmlNodePtr child = root.GetChild(i);
    if (child->name == "level") {
      // Tested before anything is read, because name and filename are dereferenced below without a
      // null check. A level that fails is not added, even partly.
      for (const char* required : {"id", "name", "filename", "x", "y"})
        if (!child->HasAttribute(required)) return 0;
      QuestFileLevel level;
      ReadInt(*child, "id", level.id);
      level.name = child->Attribute("name")->value;
      level.filename = child->Attribute("filename")->value;
      ReadInt(*child, "x", level.x);
      ReadInt(*child, "y", level.y);
      // Text has no has_ flag: a missing info and an empty one both end as an empty string.
      if (const xmlAttributePtr info = child->Attribute("info")) level.info = info->value;
      level.has_cost = ReadInt(*child, "cost", level.cost);
      level.has_secret = ReadInt(*child, "secret", level.secret);
      level.has_additional_secret = ReadInt(*child, "additional_secret", level.additional_secret);
      data.levels.push_back(level);
    } else if (child->name == "secret" && child->HasAttribute("id") && child->HasAttribute("tokens")) {
      data.has_secret_stage = true;
      ReadInt(*child, "id", data.secret_id);
      ReadInt(*child, "tokens", data.secret_tokens);
    }
  }
  return 1;
}
