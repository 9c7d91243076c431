// The profile file: one small XML file per player, written line by line with fixed indentation
// and read back with the game's strict XML reader.
#include <algorithm>
#include <vector>

#include "framework/messagelist.h"
#include "framework/misc.h"
#include "framework/xml.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "profile/profile.h"
#include "profile/savefile.h"

namespace {
// Profile files found this run that exist but could not be read. Before the first save over
// one of them it is set aside, so that the half-read profile never replaces it.
std::vector<std::string>& UnreadableFiles() {
  static std::vector<std::string> files;
  return files;
}

void ForgetUnreadable(const std::string& path) {
  auto& files = UnreadableFiles();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

// Moves an unreadable profile file out of the way of a save: "<file>.bak", or the first free
// "<file>.bakN". False when it could not be moved.
bool KeepUnreadable(const std::string& path) {
  const auto& files = UnreadableFiles();
  if (std::find(files.begin(), files.end(), path) == files.end()) return true;
  if (FileType(path) == FILE_NONE) {
    ForgetUnreadable(path);
    return true;
  }
  for (int n = 0; n < 100; ++n) {
    const std::string kept = path + ".bak" + (n == 0 ? std::string() : IntToText(n));
    if (FileType(kept) != FILE_NONE) continue;
    if (!RenameFile(path, kept)) {
      NoteSaveObstacle("# Could not move '" + path + "' aside to '" + kept + "': " + FileError());
      return false;
    }
    Logging::LogMessage("# Profile file '" + path + "' could not be read, kept as '" + kept + "'", LogFile);
    ForgetUnreadable(path);
    return true;
  }
  NoteSaveObstacle("# Could not move '" + path + "' aside: '" + path + ".bak' to '.bak99' are taken");
  return false;
}

std::string Attr(const std::string& attribute, const std::string& value) {
  return " " + attribute + "=\"" + value + "\"";
}
std::string Attr(const std::string& attribute, int value) { return Attr(attribute, IntToText(value)); }

std::vector<std::string> ProfileLines() {
  std::vector<std::string> lines;
  lines.push_back("<?xml version=\"1.0\"?>");
  std::string root = "<profile" + Attr("name", Profile::name) + Attr("tokens", Profile::tokens) +
                     Attr("total_tokens", Profile::total_tokens);
  if (Profile::won) root += Attr("won", 1);
  if (Profile::credits) root += Attr("credits", 1);
  lines.push_back(root + ">");
  lines.push_back("  <control" + Attr("left", ActionKeyLeft) + Attr("right", ActionKeyRight) +
                  Attr("up", ActionKeyUp) + Attr("down", ActionKeyDown) + Attr("action", ActionKeyOK) + "/>");
  lines.push_back("  <dog" + Attr("range", Profile::dog_range) + Attr("speed", Profile::dog_speed) + "/>");
  if (Profile::quest_list) {
    for (const auto& q : *Profile::quest_list) {
      lines.push_back("  <quest" + Attr("id", q->id) + Attr("tokens", q->tokens) +
                      Attr("total_tokens", q->total_tokens) + ">");
      if (q->level_list) {
        for (const auto& lv : *q->level_list)
          lines.push_back("    <level" + Attr("id", lv->id) + Attr("score", lv->score) + Attr("rank", lv->rank) +
                          "/>");
      }
      lines.push_back("  </quest>");
    }
  }
  for (const auto& m : *MessageList::removed_messages_list) lines.push_back("  <message" + Attr("id", m->id) + "/>");
  for (int id : MessageList::unmatched_shown_ids) lines.push_back("  <message" + Attr("id", id) + "/>");
  for (int i = 0; i < Profile::kSecrets; ++i)
    if (Profile::secret_status[static_cast<std::size_t>(i)]) lines.push_back("  <secret" + Attr("id", i) + "/>");
  for (int i = 0; i < Profile::kPowerups; ++i)
    if (Profile::powerup_status[static_cast<std::size_t>(i)])
      lines.push_back("  <powerup" + Attr("id", i + 1) + "/>");
  lines.push_back("</profile>");
  return lines;
}

// The Int value of an attribute into target; false when the attribute is missing.
bool ReadInt(const xmlNode& node, const char* attribute, int& target) {
  auto a = node.Attribute(attribute);
  if (!a) return false;
  target = ParseInt(a->value);
  return true;
}

bool HasAll(const xmlNode& node, std::initializer_list<const char*> attributes) {
  for (const char* a : attributes)
    if (!node.HasAttribute(a)) return false;
  return true;
}

// A quest with its levels, or null when one of its levels lacks a required attribute.
ProfileQuestPtr ReadQuest(const xmlNode& node) {
  auto q = std::make_shared<ProfileQuest>();
  ReadInt(node, "id", q->id);
  ReadInt(node, "tokens", q->tokens);
  ReadInt(node, "total_tokens", q->total_tokens);
  q->level_list = std::make_shared<List<ProfileLevel>>();
  for (const auto& child : node.children) {
    if (child->name != "level") continue;
    if (!HasAll(*child, {"id", "score", "rank"})) return nullptr;
    auto lv = std::make_shared<ProfileLevel>();
    ReadInt(*child, "id", lv->id);
    ReadInt(*child, "rank", lv->rank);
    // A rank is 0 to 5 stars; a file's rank beyond that is held at the nearer end.
    lv->rank = std::clamp(lv->rank, 0, Profile::kMaxRank);
    ReadInt(*child, "score", lv->score);
    q->level_list->Add(lv);
  }
  return q;
}

// Applies one child of the root; false when the load must stop there.
bool ApplyChild(const xmlNode& child) {
  const std::string& n = child.name;
  if (n == "dog") {
    if (!HasAll(child, {"range", "speed"})) return false;
    ReadInt(child, "range", Profile::dog_range);
    ReadInt(child, "speed", Profile::dog_speed);
  } else if (n == "quest") {
    if (!child.HasAttribute("id")) return false;
    ProfileQuestPtr q = ReadQuest(child);
    if (!q) return false;
    Profile::quest_list->Add(q);
  } else if (n == "message") {
    int id = 0;
    if (!ReadInt(child, "id", id)) return false;
    MessageList::RestoreShown(id);
  } else if (n == "secret") {
    int index = 0;
    if (!ReadInt(child, "id", index)) return false;
    if (index >= 0 && index < Profile::kSecrets) Profile::secret_status[static_cast<std::size_t>(index)] = 1;
  } else if (n == "control") {
    ReadInt(child, "left", ActionKeyLeft);
    ReadInt(child, "right", ActionKeyRight);
    ReadInt(child, "up", ActionKeyUp);
    ReadInt(child, "down", ActionKeyDown);
    ReadInt(child, "action", ActionKeyOK);
  } else if (n == "powerup") {
    int id = 0;
    if (!ReadInt(child, "id", id)) return false;
    if (id >= 1 && id <= Profile::kPowerups) Profile::powerup_status[static_cast<std::size_t>(id - 1)] = 1;
  } else {
    return false;
  }
  return true;
}

// Reads the file into the fresh profile; false at the first fault.
bool ReadProfile(const std::string& path) {
  xmlNodePtr root = xmlNode::Load(path);
  if (!root || !HasAll(*root, {"name", "tokens", "total_tokens"})) return false;
  // The file's name is the player: a file copied under another name, whose stored name names
  // someone else, keeps the name it was loaded by, so that its saves never overwrite the other
  // player's file.
  const std::string& stored = root->Attribute("name")->value;
  if (stored != Profile::name)
    Logging::LogMessage("# Profile file '" + path + "' holds the name '" + stored + "', kept as '" +
                            Profile::name + "'",
                        LogFile);
  ReadInt(*root, "tokens", Profile::tokens);
  ReadInt(*root, "total_tokens", Profile::total_tokens);
  Profile::old_total = Profile::total_tokens;
  if (root->HasAttribute("won")) Profile::won = 1;
  if (root->HasAttribute("credits")) Profile::credits = 1;
  for (const auto& child : root->children)
    if (!ApplyChild(*child)) return false;
  return true;
}
}  // namespace

std::string Profile::FilePath(const std::string& profile_name) {
  return DataDir + "/Profiles/" + profile_name + ".usr";
}

int Profile::Load(const std::string& profile_name) {
  const std::string path = FilePath(profile_name);
  if (!IsValidName(profile_name) || FileType(path) == FILE_NONE) return 0;
  NewProfile(profile_name);
  if (!ReadProfile(path)) {
    ForgetUnreadable(path);
    UnreadableFiles().push_back(path);
    return 0;
  }
  ForgetUnreadable(path);
  NoProfile = 0;
  return 1;
}

int Profile::Save() {
  if (name.empty()) return 0;
  if (!IsValidName(name)) {
    Logging::LogMessage("# Profile name not valid, profile not saved!", LogFile);
    return 0;
  }
  CreateDir(DataDir + "/Profiles");
  const std::string path = FilePath(name);
  std::string temp;
  bool ok = WriteTempFile(path, ProfileLines(), temp);
  if (ok && !KeepUnreadable(path)) {
    DiscardTempFile(temp);
    ok = false;
  }
  if (!ok || !CommitTempFile(temp, path)) {
    FatalWriteError(path);
    return 0;
  }
  return 1;
}
