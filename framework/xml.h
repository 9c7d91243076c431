// The game's own strict, byte-oriented XML reader. Every data file of the game is read with it,
// and every file the game writes keeps to its syntax: one blank between an element name and its
// first attribute, name="value" with nothing around "=", no escapes, no standard comments.
#pragma once

#include <memory>
#include <string>
#include <vector>

class xmlAttribute {
 public:
  std::string name;   // exactly as written, blanks before "=" included
  std::string value;  // the characters between the double quotes
};
using xmlAttributePtr = std::shared_ptr<xmlAttribute>;

class xmlNode;
using xmlNodePtr = std::shared_ptr<xmlNode>;

class xmlNode {
 public:
  // Elements may nest this deep (a top-level element is level 1); deeper nesting is a syntax
  // error, since every level of content is read by one more recursive call.
  static constexpr int kMaxDepth = 256;

  std::string name;
  std::string text;  // character data gathered while parsing; no reader consults it
  std::vector<xmlNodePtr> children;
  std::vector<xmlAttributePtr> attributes;
  std::string token_text;

  // The first top-level element of the file; null when it cannot be opened, does not parse or
  // holds no element.
  static xmlNodePtr Load(const std::string& path);
  // The same for bytes already in memory.
  static xmlNodePtr Parse(const std::string& bytes);

  int ChildCount() const { return static_cast<int>(children.size()); }
  // The child at a 0-based index, or null.
  xmlNodePtr GetChild(int index) const;
  int HasAttribute(const std::string& attribute_name) const;
  // The first attribute of exactly that name, or null.
  xmlAttributePtr Attribute(const std::string& attribute_name) const;

 private:
  struct Input;
  int _GetChar(Input& in);
  void _Rewind(Input& in);
  int _NextToken(Input& in);
  int _Parse(xmlNode* parent, Input& in, int depth);
};
