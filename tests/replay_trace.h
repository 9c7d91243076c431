// Kept traces: reading and writing them under tests/traces, and naming the first difference
// between a kept full trace and a fresh one by frame, member and field.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace replay {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "" when both traces are the same; else where they first differ, as
// "frame 12, member 3 #5 (sheep), field y: kept 400.5, now 400.25". A member line starts with
// words without "=" (its place, its number, its kind), then its fields.
inline std::string FirstDifference(const std::string& kept, const std::string& fresh) {
  const std::vector<std::string> a = Lines(kept);
  const std::vector<std::string> b = Lines(fresh);
  auto header = [](const std::vector<std::string>& words) {
    std::vector<std::string> h;
    for (const std::string& w : words)
      if (w.find('=') == std::string::npos) h.push_back(w);
    return h;
  };
  auto fields = [](const std::vector<std::string>& words) {
    std::vector<std::string> f;
    for (const std::string& w : words)
      if (w.find('=') != std::string::npos) f.push_back(w);
    return f;
  };
  std::string frame = "(start)";
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string la = i < a.size() ? a[i] : "(end)";
    const std::string lb = i < b.size() ? b[i] : "(end)";
    if (la == lb) {
      if (la.rfind("frame ", 0) == 0) frame = Words(la)[1];
      continue;
    }
    const std::vector<std::string> wa = Words(la);
    const std::vector<std::string> wb = Words(lb);
    const std::vector<std::string> ha = header(wa);
    if (la.rfind("frame ", 0) == 0 || lb.rfind("frame ", 0) == 0 || ha.empty() ||
        ha != header(wb)) {
      return "after frame " + frame + ", line " + std::to_string(i + 1) + ": kept \"" + la +
             "\", now \"" + lb + "\"";
    }
    std::string member = ha[0];
    for (std::size_t k = 1; k + 1 < ha.size(); ++k) member += " " + ha[k];
    member += " (" + ha.back() + ")";
    const std::vector<std::string> fa = fields(wa);
    const std::vector<std::string> fb = fields(wb);
    // Fields are matched by name, so a field written in one trace only shows too.
    auto value = [](const std::vector<std::string>& f, const std::string& name) {
      for (const std::string& w : f)
        if (w.compare(0, name.size() + 1, name + "=") == 0) return w.substr(name.size() + 1);
      return std::string("(unchanged)");
    };
    std::vector<std::string> names;
    for (const auto* list : {&fa, &fb})
      for (const std::string& w : *list) names.push_back(w.substr(0, w.find('=')));
    for (const std::string& name : names) {
      if (value(fa, name) == value(fb, name)) continue;
      return "frame " + frame + ", member " + member + ", field " + name + ": kept " +
             value(fa, name) + ", now " + value(fb, name);
    }
    return "after frame " + frame + ", line " + std::to_string(i + 1) + ": kept \"" + la +
           "\", now \"" + lb + "\"";
  }
  return "";
}

inline std::string TracePath(const std::string& name) {
  return std::string(TEST_SOURCE_DIR) + "/traces/" + name;
}

// The kept trace; empty when there is none.
inline std::string ReadTrace(const std::string& name) {
  std::ifstream in(TracePath(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// With FLEECEWOLD_WRITE_TRACES=1 the fresh trace replaces the kept one (after a deliberate
// change of the world's behaviour); returns true when it did.
inline bool MaybeWriteTrace(const std::string& name, const std::string& text) {
  const char* write = std::getenv("FLEECEWOLD_WRITE_TRACES");
  if (!write || std::string(write) != "1") return false;
  std::ofstream out(TracePath(name), std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace replay
