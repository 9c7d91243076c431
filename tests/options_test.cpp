/*
 * Checks how the options file is written and read back: the text form of the volumes, the exact
 * bytes, the result of odd or damaged input, and a write that fails. The format tests call
 * FormatVolume and ParseFloat alone, while the file tests set global settings, run SaveOptions or
 * LoadOptions on a file in DataDir, and compare bytes, settings and log. Because those settings
 * are shared globals, a test that reads a file back first resets or changes them, so that a match
 * can only come from the file. A last small test covers the running clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "platform/text.h"
#include "profile/optionsfile.h"
#include "profile_fixture.h"
#include "tests/frozen_dir.h"

namespace profile_test {
namespace {

using OptionsTest = PlayerFilesTest;

// The options file of the example: player Player, both volumes 1, renderer 1, a window.
const std::vector<std::string> kExampleLines = {
    "<?xml version=\"1.0\"?>",
    "<options>",
    "  <profile name=\"Player\"/>",
    "  <audio sound_volume=\"1.0000000000000000\" music_volume=\"1.0000000000000000\"/>",
    "  <graphics renderer=\"1\" fullscreen=\"0\"/>",
    "</options>",
};

// The reference text for FormatVolume. The # flag keeps the decimal point and the trailing zeros
// that %g would drop, so 1 becomes "1.0000000000000000". The float is widened to double first,
// which is why 0.8f shows its stored value 0.80000001192092896.
std::string CFormat(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.17lg", static_cast<double>(v));
  return text;
}

// Seventeen significant digits, not seventeen decimals: 1.0 has one digit before the point and
// sixteen after it, while the leading zero of 0.5 does not count and seventeen digits follow.
TEST(OptionsVolumeFormat, SeventeenDigitsWithPointAndZeros) {
  EXPECT_EQ(FormatVolume(1.0f), "1.0000000000000000");
  EXPECT_EQ(FormatVolume(45.0f / 90.0f), "0.50000000000000000");
  EXPECT_EQ(FormatVolume(0.0f), "0.0000000000000000");
  EXPECT_EQ(FormatVolume(0.8f), "0.80000001192092896");
  // Every style of the %g rule, checked against the C library in the "C" locale.
  for (float v : {0.25f, -0.25f, -0.0f, 1.0f / 3.0f, 0.0001f, 0.00001f, 1e-30f, FLT_MIN, FLT_TRUE_MIN, 12345678.9f,
                  1e16f, 1e17f, 123456789012345678.0f, FLT_MAX, -FLT_MAX, 2.0f})
    EXPECT_EQ(FormatVolume(v), CFormat(v)) << CFormat(v);
}

TEST(OptionsVolumeFormat, IndependentOfTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string, because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = old ? old : "C";
  const char* comma = nullptr;
  // setlocale returns null and changes nothing for a name that is not installed, so the first name
  // accepted wins, and the skip below leaves no locale to restore.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"})
    if ((comma = std::setlocale(LC_NUMERIC, name))) break;
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // Both conversions run while the comma locale is active. Their results are kept and compared
  // only after the old locale is back, so a failed check cannot leave the comma behind for other
  // tests.
  const std::string text = FormatVolume(0.8f);
  const float back = ParseFloat(text);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "0.80000001192092896");
  EXPECT_EQ(back, 0.8f);
}

TEST_F(OptionsTest, TheExampleFileIsWrittenByteForByteAndReadBack) {
  const std::string path = DataDir + "/Fleecewold.ini";
  Profile::NewProfile("Player");
  // The profile itself has to be on disk as well: the options file holds just its name, and
  // LoadOptions skips a name whose profile cannot be loaded.
  ASSERT_EQ(Profile::Save(), 1);
  ASSERT_EQ(SaveOptions(path), 1);
  EXPECT_EQ(ReadBytes(path), CrLf(kExampleLines));

  ResetPlayerState();
  Renderer = 0;
  Fullscreen = 1;
  *SoundVolume = *Interpolation::Create(0.3f);
  ASSERT_EQ(LoadOptions(path), 1);
  EXPECT_EQ(Profile::name, "Player");
  EXPECT_EQ(NoProfile, 0);
  EXPECT_EQ(SoundVolume->Get(), 1.0f);
  EXPECT_EQ(Renderer, 1);
  EXPECT_EQ(Fullscreen, 0);
  // With the file gone, the second comparison cannot pass on bytes left over from the first save.
  DeleteFile(path);
  ASSERT_EQ(SaveOptions(path), 1);
  EXPECT_EQ(ReadBytes(path), CrLf(kExampleLines));
}

TEST_F(OptionsTest, WritesTheStateAtThatMoment) {
  const std::string path = DataDir + "/Fleecewold.ini";
  // No profile: five lines. A volume partway along a ramp is written as it stands.
  SoundVolume->Set(0.0f, 50);
  SoundVolume->Update(7.0f);
  // Read from the ramp instead of computed, so the test does not depend on the shape of the ramp.
  const float ramped = SoundVolume->Get();
  *MusicVolume = *Interpolation::Create(0.8f);
  Renderer = 0;
  // A value other than 0 and 1: 5 is written as "1", and so comes back as 1 below.
  Fullscreen = 5;
  ASSERT_EQ(SaveOptions(path), 1);
  EXPECT_EQ(ReadBytes(path),
            CrLf({"<?xml version=\"1.0\"?>", "<options>",
                  "  <audio sound_volume=\"" + FormatVolume(ramped) + "\" music_volume=\"0.80000001192092896\"/>",
                  "  <graphics renderer=\"0\" fullscreen=\"1\"/>", "</options>"}));
  // A name that would break the file is left out of it.
  Profile::name = "a\"b";
  ASSERT_EQ(SaveOptions(path), 1);
  EXPECT_EQ(ReadBytes(path).find("profile"), std::string::npos);

  // The values come back exactly, and at once.
  ResetPlayerState();
  ASSERT_EQ(LoadOptions(path), 1);
  EXPECT_EQ(SoundVolume->Get(), ramped);
  EXPECT_EQ(MusicVolume->Get(), 0.8f);
  // A ramp left running by the load would move the volume during this update.
  SoundVolume->Update(10.0f);
  EXPECT_EQ(SoundVolume->Get(), ramped);
  EXPECT_EQ(Fullscreen, 1);
  EXPECT_EQ(Renderer, 0);
}

TEST_F(OptionsTest, LoadAppliesEachElementAsItIsMet) {
  const std::string path = DataDir + "/Fleecewold.ini";
  // Every case starts with renderer 1, fullscreen 0, sound 0.7 and music 0.6, so these numbers in
  // the expected columns mean "left alone". A result of 0 does not mean that nothing changed: with
  // the unknown second element, renderer 7 is already applied, but the audio element after it is
  // not.
  const struct {
    const char* what;
    std::string bytes;
    int result;
    int renderer, fullscreen;
    float sound, music;
  } cases[] = {
      {"nothing at the path", "", 0, 1, 0, 0.7f, 0.6f},
      {"does not parse", "<options>\r\n  <graphics renderer=\"0\"/>\r\n", 0, 1, 0, 0.7f, 0.6f},
      {"any root name", "<settings><graphics renderer=\"0\" fullscreen=\"2\"/></settings>", 1, 0, 1, 0.7f, 0.6f},
      {"fullscreen not a number", "<options><graphics fullscreen=\"x\"/></options>", 1, 1, 0, 0.7f, 0.6f},
      {"only the sound volume", "<options><audio sound_volume=\"0.25\"/></options>", 1, 1, 0, 0.25f, 0.6f},
      {"lenient numbers", "<options><audio sound_volume=\" 1e-1x\" music_volume=\"-2\"/><graphics renderer=\"$10\"/></options>",
       1, 16, 0, 0.1f, -2.0f},
      {"no number", "<options><audio sound_volume=\"loud\"/></options>", 1, 1, 0, 0.0f, 0.6f},
      // One sign only: a second one leaves no number.
      {"two signs", "<options><audio sound_volume=\"+-0.5\" music_volume=\"-+0.5\"/></options>", 1, 1, 0, 0.0f,
       0.0f},
      // Read in double precision first: the nearest double is the midpoint 1 + 2^-24, which
      // rounds to 1 as a Float (read as a Float at once it would be 1 + 2^-23).
      {"double, then single precision",
       "<options><audio sound_volume=\"1.0000000596046447753906250001\"/></options>", 1, 1, 0, 1.0f, 0.6f},
      {"unknown second element", "<options><graphics renderer=\"7\"/><video/><audio sound_volume=\"0\"/></options>", 0,
       7, 0, 0.7f, 0.6f},
      {"repeated elements", "<options><graphics renderer=\"2\"/><graphics renderer=\"3\"/></options>", 1, 3, 0, 0.7f,
       0.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSettings();
    DataDir = root_ + "/data";
    *SoundVolume = *Interpolation::Create(0.7f);
    *MusicVolume = *Interpolation::Create(0.6f);
    DeleteFile(path);
    // Empty bytes stand for no file at all, not for a file of length zero.
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    EXPECT_EQ(LoadOptions(path), c.result);
    EXPECT_EQ(Renderer, c.renderer);
    EXPECT_EQ(Fullscreen, c.fullscreen);
    EXPECT_EQ(SoundVolume->Get(), c.sound);
    // The target must match too, which shows that the volume was set at once and is not on its way
    // there.
    EXPECT_EQ(SoundVolume->target, c.sound);
    EXPECT_EQ(MusicVolume->Get(), c.music);
  }
}

TEST_F(OptionsTest, AProfileThatCannotBeLoadedIsLoggedAndSkipped) {
  const std::string path = DataDir + "/Fleecewold.ini";
  // Three profiles fail in different ways, yet the graphics element after them still applies. The
  // one without a name leaves no log line, and the CR and LF in the last name are each logged as
  // '?', which keeps that entry on one line.
  WriteBytes(path,
             "<options>\r\n  <profile name=\"Ghost\"/>\r\n  <profile/>\r\n  <profile name=\"bad\r\nline\"/>\r\n"
             "  <graphics renderer=\"0\"/>\r\n</options>\r\n");
  EXPECT_EQ(LoadOptions(path), 1);
  EXPECT_EQ(NoProfile, 1);
  EXPECT_EQ(Renderer, 0);
  EXPECT_EQ(Log(), "# Profile 'Ghost' not valid!\r\n# Profile 'bad??line' not valid!\r\n");
}

TEST_F(OptionsTest, AFailedWriteEndsTheProgramAndLeavesThePreviousFileWhole) {
  const std::string path = DataDir + "/Fleecewold.ini";
  ASSERT_EQ(SaveOptions(path), 1);
  const std::string old_bytes = ReadBytes(path);
  WriteBytes(LogFile, "");  // the log lives in the same folder, which takes no new file now
  {
    FrozenDir frozen(DataDir);
    if (!frozen.Holds()) GTEST_SKIP() << "no folder can be locked here";
    Renderer = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveOptions(path), 0);
    // What stood in the way, with its reason, first: the log may not be able to take it.
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests for a prefix. The system's reason after it is left open, since
    // its wording varies.
    EXPECT_EQ(err.rfind("Fleecewold: Could not create a file in '" + DataDir + "': ", 0), 0u) << err;
    EXPECT_TRUE(err.ends_with("\nError: Could not write file '" + path + "'!\n")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  }
  // The fixture records the exit status and lets the test run on, which is how SaveOptions can
  // return 0 above. Exactly one exit is expected.
  EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
  const std::string log = Log();
  EXPECT_EQ(log.rfind("# Could not create a file in '" + DataDir + "': ", 0), 0u) << log;
  EXPECT_TRUE(log.ends_with("\r\n# Could not write file '" + path + "'!\r\n")) << log;
  EXPECT_EQ(ReadBytes(path), old_bytes);
  std::vector<std::string> names;
  ASSERT_TRUE(ReadDir(DataDir, names));
  std::sort(names.begin(), names.end());
  // The full listing shows that the failed save left no extra file behind. It is sorted first, so
  // the order in which ReadDir delivers the names does not matter.
  EXPECT_EQ(names, (std::vector<std::string>{"Fleecewold.ini", "Fleecewold.log"}));
}

TEST(RunningClock, AddsInSinglePrecision) {
  RunningTime = 0.0f;
  AddTime(1.5f);
  AddTime(2.25f);
  EXPECT_EQ(RunningTime, 3.75f);
  RunningTime = 16777216.0f;  // 2^24: adding 1 rounds back in single precision
  AddTime(1.0f);
  EXPECT_EQ(RunningTime, 16777216.0f);
  // No fixture resets this global here, so the test puts it back itself.
  RunningTime = 0.0f;
}

}  // namespace
}  // namespace profile_test
