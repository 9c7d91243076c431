#include "events/quest_list.h"

#include "platform/text.h"

int ReadQuestList(const xmlNode& root, std::vector<QuestListEntry>& entries) {
  entries.clear();
  for (int i = 0; i < root.ChildCount(); ++i) {
    const xmlNodePtr child = root.GetChild(i);
    for (const char* required : {"id", "name", "filename", "image", "info"})
      if (!child->HasAttribute(required)) return 0;
    QuestListEntry e;
    e.id = ParseInt(child->Attribute("id")->value);
    e.name = child->Attribute("name")->value;
    e.info = child->Attribute("info")->value;
    e.filename = child->Attribute("filename")->value;
    e.image = ParseInt(child->Attribute("image")->value);
    if (const xmlAttributePtr secret = child->Attribute("secret")) {
      e.has_secret = true;
      e.secret = ParseInt(secret->value);
    }
    entries.push_back(e);
  }
  return 1;
}
