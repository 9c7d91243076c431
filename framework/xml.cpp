/*
 * Turns bytes into a tree of elements in a single forward pass. _NextToken cuts the input into
 * tokens and leaves their characters in token_text, and _Parse acts on them, calling itself on
 * each new element to read that element's content. Every node fills its own token_text, while the
 * position in Input is shared by all levels, so a parent goes on reading where its child stopped.
 * An error returns 0 through all levels, and Parse then gives null rather than a partial tree.
 */
#include "framework/xml.h"

#include "platform/files.h"

namespace {
enum Token {
  TOKEN_END = -1,
  TOKEN_SKIPPED = 0,
  TOKEN_OPEN = 1,
  TOKEN_CLOSE_ANGLE = 2,
  TOKEN_CLOSE_TAG = 3,
  TOKEN_EMPTY_END = 4,
  TOKEN_EQUALS = 5,
  TOKEN_TEXT = 6,
  TOKEN_VALUE = 7,
  TOKEN_ERROR = 9,
};

bool IsWhite(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// Refers to the caller's bytes without copying them, so they must outlive the parse.
struct xmlNode::Input {
  const std::string& bytes;
  std::size_t pos = 0;
};

int xmlNode::_GetChar(Input& in) {
  if (in.pos >= in.bytes.size()) {
    in.pos = in.bytes.size() + 1;  // one past the end, so that a step back re-reads the end
    return -1;
  }
  // The cast keeps bytes from 128 up positive; as a negative char they would be taken for the end
  // of the input.
  return static_cast<unsigned char>(in.bytes[in.pos++]);
}

void xmlNode::_Rewind(Input& in) {
  if (in.pos > 0) --in.pos;
}

int xmlNode::_NextToken(Input& in) {
  token_text.clear();
  int c = _GetChar(in);
  if (c < 0) return TOKEN_END;

  // A run of white space becomes one token, and the character that ended it is put back for the
  // next call.
  if (IsWhite(c)) {
    do {
      c = _GetChar(in);
    } while (c >= 0 && IsWhite(c));
    if (c < 0) return TOKEN_END;
    _Rewind(in);
    return TOKEN_SKIPPED;
  }

  switch (c) {
    case '<': {
      int d = _GetChar(in);
      if (d == '/') {
        for (;;) {
          c = _GetChar(in);
          if (c < 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '/')
            return TOKEN_ERROR;
          if (c == '>') {
            // The ">" is put back because _Parse expects it as a token of its own after the name.
            _Rewind(in);
            return TOKEN_CLOSE_TAG;
          }
          token_text.push_back(static_cast<char>(c));
        }
      }
      // Skipping stops at the first ">", so such a construct cannot contain one.
      if (d == '-' || d == '?') {
        do {
          c = _GetChar(in);
          if (c < 0) return TOKEN_ERROR;
        } while (c != '>');
        return TOKEN_SKIPPED;
      }
      // An open tag; d is the first character of its name.
      c = d;
      for (;;) {
        if (c < 0 || c == '\t' || c == '\r' || c == '\n' || c == '"') return TOKEN_ERROR;
        // Exactly one blank is consumed here. A second one would come back as TOKEN_SKIPPED where
        // _Parse expects an attribute name or the end of the tag, and the file would be rejected.
        if (c == ' ') return TOKEN_OPEN;
        if (c == '>' || c == '/') {
          _Rewind(in);
          return TOKEN_OPEN;
        }
        token_text.push_back(static_cast<char>(c));
        c = _GetChar(in);
      }
    }
    case '/':
      c = _GetChar(in);
      if (c == '>') return TOKEN_EMPTY_END;
      _Rewind(in);
      return TOKEN_ERROR;
    case '>':
      return TOKEN_CLOSE_ANGLE;
    case '=':
      return TOKEN_EQUALS;
    case '"':
      for (;;) {
        c = _GetChar(in);
        if (c < 0) return TOKEN_ERROR;
        if (c == '"') break;
        token_text.push_back(static_cast<char>(c));
      }
      // White space after a value is swallowed so that the next attribute name follows directly as
      // TOKEN_TEXT; a TOKEN_SKIPPED in between would end the attribute loop in _Parse.
      do {
        c = _GetChar(in);
      } while (c >= 0 && IsWhite(c));
      if (c < 0) return TOKEN_END;
      _Rewind(in);
      return TOKEN_VALUE;
    default:
      token_text.push_back(static_cast<char>(c));
      for (;;) {
        c = _GetChar(in);
        if (c < 0) return TOKEN_TEXT;
        if (c == '<' || c == '/' || c == '=' || c == '>' || c == '\r' || c == '\n') {
          _Rewind(in);
          return TOKEN_TEXT;
        }
        token_text.push_back(static_cast<char>(c));
      }
  }
}

// Reads the content of this node up to its closing tag. parent is null for the holder alone, which
// has no closing tag and ends with the input.
int xmlNode::_Parse(xmlNode* parent, Input& in, int depth) {
  for (;;) {
    const int token = _NextToken(in);
    switch (token) {
      case TOKEN_OPEN: {
        // depth is this node's nesting level (0 for the holder); the new element is one deeper.
        if (depth >= kMaxDepth) return 0;
        auto node = std::make_shared<xmlNode>();
        node->name = token_text;
        int next = _NextToken(in);
        while (next == TOKEN_TEXT) {
          auto attribute = std::make_shared<xmlAttribute>();
          // token_text has to be copied before the next call of _NextToken, which clears it.
          attribute->name = token_text;
          if (_NextToken(in) != TOKEN_EQUALS) return 0;
          if (_NextToken(in) != TOKEN_VALUE) return 0;
          attribute->value = token_text;
          node->attributes.push_back(attribute);
          next = _NextToken(in);
        }
        if (next == TOKEN_CLOSE_ANGLE) {
          if (!node->_Parse(this, in, depth + 1)) return 0;
        } else if (next != TOKEN_EMPTY_END) {
          return 0;
        }
        children.push_back(node);
        break;
      }
      case TOKEN_CLOSE_TAG:
        // The name is compared first, since reading the next token overwrites token_text.
        return token_text == name && _NextToken(in) == TOKEN_CLOSE_ANGLE ? 1 : 0;
      case TOKEN_TEXT:
        // Without a parent the text stands outside every element, which is an error.
        if (!parent) return 0;
        if (parent->text.empty()) {
          parent->text = token_text;
        } else {
          parent->text += " " + token_text;
        }
        break;
      case TOKEN_CLOSE_ANGLE:
      case TOKEN_EMPTY_END:
        return 0;
      case TOKEN_END:
        // The end of the input is right only at the top level; anywhere else an element is still
        // open.
        return parent == nullptr ? 1 : 0;
      case TOKEN_ERROR:
        return 0;
      default:  // whitespace, skipped constructs, stray "=" and quoted strings in character data
        break;
    }
  }
}

xmlNodePtr xmlNode::Parse(const std::string& bytes) {
  Input in{bytes};
  xmlNode holder;
  if (!holder._Parse(nullptr, in, 0)) return nullptr;
  // The whole input must parse, but further top-level elements are dropped with the holder. The
  // first one survives it through its shared pointer.
  return holder.children.empty() ? nullptr : holder.children.front();
}

xmlNodePtr xmlNode::Load(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return Parse(bytes);
}

xmlNodePtr xmlNode::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

int xmlNode::HasAttribute(const std::string& attribute_name) const { return Attribute(attribute_name) ? 1 : 0; }

xmlAttributePtr xmlNode::Attribute(const std::string& attribute_name) const {
  for (const auto& a : attributes)
    if (a->name == attribute_name) return a;
  return nullptr;
}
