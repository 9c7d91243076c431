/*
 * Turns the parsed quest list into entries in file order. Faults have two grades: a missing
 * attribute ends the reading with 0, while an over-long text or an unusable path is logged and its
 * quest is kept.
 */
#include "events/quest_list.h"

#include "framework/misc.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {
// A text of the file as the log shows it: cut to a readable length.
std::string Shown(const std::string& text) { return text.size() > 60 ? text.substr(0, 60) + "..." : text; }

// The text cut to kMaxQuestText bytes, with a log line when it was longer.
std::string Bounded(const std::string& text, const char* what, int id) {
  return CutDataText(text, "Quest " + std::to_string(id) + ": its " + what, LogFile);
}
}  // namespace

int ReadQuestList(const xmlNode& root, std::vector<QuestListEntry>& entries) {
  entries.clear();
  for (int i = 0; i < root.ChildCount(); ++i) {
    // The limit is tested before the attributes, so a faulty quest beyond it does not make the
    // list fail. With 35 children the log counts 3 left out.
    if (i == kMaxQuests) {
      Logging::LogMessage("# 'Data/quests.xml': " + std::to_string(root.ChildCount() - kMaxQuests) +
                              " quests after the first " + std::to_string(kMaxQuests) + " left out",
                          LogFile);
      break;
    }
    const xmlNodePtr child = root.GetChild(i);
    // The five are checked before any is read, so the Attribute calls below find them.
    for (const char* required : {"id", "name", "filename", "image", "info"})
      if (!child->HasAttribute(required)) return 0;
    QuestListEntry e;
    // Read first, because the log lines for name and info quote the id.
    e.id = ParseInt(child->Attribute("id")->value);
    e.name = Bounded(child->Attribute("name")->value, "name", e.id);
    e.info = Bounded(child->Attribute("info")->value, "info", e.id);
    e.filename = child->Attribute("filename")->value;
    e.image = ParseInt(child->Attribute("image")->value);
    if (const xmlAttributePtr secret = child->Attribute("secret")) {
      e.has_secret = true;
      e.secret = ParseInt(secret->value);
    }
    // In both cases the entry still joins the list and the result stays 1.
    if (e.filename.empty()) {
      e.has_file = false;
      Logging::LogMessage("# Quest " + std::to_string(e.id) + " names no quest file: offered as locked", LogFile);
    } else if (!IsSafeRelativePath(e.filename)) {
      e.has_file = false;
      Logging::LogMessage("# Quest " + std::to_string(e.id) + ": its file '" + Shown(e.filename) +
                              "' is not a path inside the data folder: offered as locked",
                          LogFile);
    }
    entries.push_back(e);
  }
  return 1;
}
