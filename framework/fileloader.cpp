#include "framework/fileloader.h"

#include <memory>
#include <vector>

#include "framework/xml.h"
#include "platform/files.h"
#include "platform/text.h"

List<FileEntry> FileLoader::FileList;

namespace {
// The entries of a manifest's root element, or false when the manifest must be rejected.
bool ReadEntries(const xmlNodePtr& root, std::vector<std::shared_ptr<FileEntry>>& entries) {
  if (!root || root->ChildCount() == 0) return false;
  for (int i = 0; i < root->ChildCount(); ++i) {
    const xmlNodePtr child = root->GetChild(i);
    auto entry = std::make_shared<FileEntry>();
    if (child->name == "font") {
      entry->kind = FILEENTRY_FONT;
      entry->size = child->HasAttribute("size") ? ParseInt(child->Attribute("size")->value) : 12;
    } else if (child->name == "audio") {
      entry->kind = FILEENTRY_AUDIO;
      entry->loop = child->HasAttribute("loop");
      entry->volume = child->HasAttribute("volume") ? ParseFloat(child->Attribute("volume")->value) : 1.0f;
    } else if (child->name == "image") {
      entry->kind = FILEENTRY_IMAGE;
      if (child->HasAttribute("size_x") && child->HasAttribute("size_y") && child->HasAttribute("number")) {
        entry->size = ParseInt(child->Attribute("size_x")->value);
        entry->size_y = ParseInt(child->Attribute("size_y")->value);
        entry->number = ParseInt(child->Attribute("number")->value);
      }
    } else {
      continue;
    }
    // An entry without its id or path would register something nobody asked for: a broken
    // manifest is rejected as a whole, so that the game says so instead of half-loading.
    if (!child->HasAttribute("id") || !child->HasAttribute("path")) return false;
    entry->id = ParseInt(child->Attribute("id")->value);
    entry->path = child->Attribute("path")->value;
    entries.push_back(entry);
  }
  return true;
}

int AddEntries(const xmlNodePtr& root) {
  std::vector<std::shared_ptr<FileEntry>> entries;
  if (!ReadEntries(root, entries)) return 0;
  for (auto& e : entries) FileLoader::FileList.Add(e);
  return 1;
}
}  // namespace

int FileLoader::LoadXML(const std::string& path) {
  if (FileType(path) == FILE_NONE) return 0;
  return AddEntries(xmlNode::Load(path));
}

int FileLoader::ParseXML(const std::string& bytes) { return AddEntries(xmlNode::Parse(bytes)); }
