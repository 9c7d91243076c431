// Feeds arbitrary bytes to the XML reader and to the resource manifest reader. Besides crashes,
// hangs and leaks (found by the sanitizers and the fuzzer), it checks what must hold for every
// document the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/fileloader.h"
#include "framework/xml.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}

// Walks the tree the way the game's readers do; returns the number of elements below node.
int Walk(const xmlNodePtr& node, int level) {
  Check(level <= xmlNode::kMaxDepth);
  int elements = 0;
  for (int i = 0; i < node->ChildCount(); ++i) {
    const xmlNodePtr child = node->GetChild(i);
    Check(child != nullptr);
    elements += 1 + Walk(child, level + 1);
  }
  Check(node->GetChild(node->ChildCount()) == nullptr && node->GetChild(-1) == nullptr);
  for (const auto& a : node->attributes) {
    Check(node->HasAttribute(a->name) == 1);
    Check(a->value.find('"') == std::string::npos);
  }
  Check(node->name.find_first_of("\t\r\n\" />") == std::string::npos);
  return elements;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  if (const xmlNodePtr root = xmlNode::Parse(bytes)) Walk(root, 1);

  FileLoader::FileList.Clear();
  const int loaded = FileLoader::ParseXML(bytes);
  Check(loaded == 1 || FileLoader::FileList.Empty());
  for (const auto& entry : FileLoader::FileList)
    Check(entry->kind >= FILEENTRY_FONT && entry->kind <= FILEENTRY_AUDIO);
  FileLoader::FileList.Clear();
  return 0;
}
