/*
 * Carries the last player, the two volumes and the display options between runs as a small XML
 * file. SaveOptions builds its lines by hand, and LoadOptions reads the same elements back,
 * setting the globals directly as it walks the root's children. The profile element holds just a
 * name, and reading it pulls in that player's own file through Profile::Load. FormatVolume and
 * ParseFloat are the two ends of a volume's round trip through text.
 */
#include "profile/optionsfile.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/audiolist.h"
#include "framework/misc.h"
#include "framework/xml.h"
#include "include/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "profile/profile.h"
#include "profile/savefile.h"

namespace {
// Sets a volume at once: current value and target, no ramp.
void SetVolume(Interpolation& volume, const std::string& text) {
  const float v = ParseFloat(text);
  volume.value = v;
  volume.target = v;
  volume.step = 0.0f;
}

// A name for the log line; control bytes would break the log's lines.
std::string LoggedName(const std::string& name) {
  std::string logged = name;
  // Bytes from 128 up are kept. The cast matters where char is signed: such bytes would otherwise
  // compare below 32 and turn into '?'.
  for (char& c : logged)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127) c = '?';
  return logged;
}
}  // namespace

std::string FormatVolume(float volume) {
  constexpr int kDigits = 17;
  const double v = volume;
  char text[64];
  // The exponent of the value rounded to 17 significant digits picks the style, as %g does.
  auto sci = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, kDigits - 1);
  // to_chars writes no terminating zero, so the end of the text has to come from sci.ptr.
  const std::string scientific(text, sci.ptr);
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;  // inf or nan
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < -4 || exponent >= kDigits) return scientific;
  // The places after the point are chosen so that 17 significant digits remain: 0.5 has exponent
  // -1, takes 17 places and gives 0.50000000000000000, while 1.0 has exponent 0 and takes 16.
  auto fixed = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, kDigits - 1 - exponent);
  std::string result(text, fixed.ptr);
  // Exponent 16 leaves no places after the point, as with 18014398509481984, so the point is added
  // here.
  if (result.find('.') == std::string::npos) result += '.';
  return result;
}

int LoadOptions(const std::string& path) {
  if (FileType(path) == FILE_NONE) return 0;
  xmlNodePtr root = xmlNode::Load(path);
  if (!root) return 0;
  for (const auto& child : root->children) {
    if (child->name == "profile") {
      if (auto name = child->Attribute("name")) {
        // A failed load does not end the loop, so the volumes and display options after it still
        // apply.
        if (!Profile::Load(name->value))
          Logging::LogMessage("# Profile '" + LoggedName(name->value) + "' not valid!", LogFile);
      }
    } else if (child->name == "audio") {
      if (auto sound = child->Attribute("sound_volume")) SetVolume(*SoundVolume, sound->value);
      if (auto music = child->Attribute("music_volume")) SetVolume(*MusicVolume, music->value);
    } else if (child->name == "graphics") {
      if (auto renderer = child->Attribute("renderer")) Renderer = ParseInt(renderer->value);
      // Any nonzero number is stored as 1; text without digits parses as 0.
      if (auto fullscreen = child->Attribute("fullscreen")) Fullscreen = ParseInt(fullscreen->value) != 0 ? 1 : 0;
    } else {
      return 0;
    }
  }
  return 1;
}

int SaveOptions(const std::string& path) {
  std::vector<std::string> lines;
  lines.push_back("<?xml version=\"1.0\"?>");
  lines.push_back("<options>");
  // A name that cannot be a profile's file name would also break this file: it is left out.
  if (Profile::IsValidName(Profile::name)) lines.push_back("  <profile name=\"" + Profile::name + "\"/>");
  lines.push_back("  <audio sound_volume=\"" + FormatVolume(SoundVolume->Get()) + "\" music_volume=\"" +
                  FormatVolume(MusicVolume->Get()) + "\"/>");
  lines.push_back("  <graphics renderer=\"" + IntToText(Renderer) + "\" fullscreen=\"" +
                  (Fullscreen != 0 ? "1" : "0") + "\"/>");
  lines.push_back("</options>");
  if (!ReplaceFile(path, lines)) {
    FatalWriteError(path);
    return 0;
  }
  return 1;
}

void AddTime(float dt) { RunningTime = RunningTime + dt; }

std::string OptionsPath() { return DataDir + "/Fleecewold.ini"; }
