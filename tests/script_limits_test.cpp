// Hostile scripts and recording paths: the bounds a script must keep, how its errors quote what
// it holds, the cost of lines out of order, where a recording may go, and what a failed write of
// a recording or a shot does to the run.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/backends.h"
#include "platform/script.h"
#include "program_fixture.h"
#include "scoped_env.h"

using test_support::ScopedEnv;

namespace program_test {
namespace {

// The parser's return value is checked through `error` as well: an empty text means that it must
// return true.
struct ParseCase {
  std::string text;
  std::string error;  // "" when the script is read
};

TEST(ScriptLimits, TimesLinesAndEventsAreBoundedAndErrorsQuoteWordsEscapedAndCut) {
  // "10 text " takes 8 bytes, so with a limit of 1024 the fill is 1016 and the line fits exactly.
  // One more 'a' in the cases below makes 1025, which is refused.
  const std::string long_text(kMaxScriptLine - 8, 'a');  // "10 text " and this fill a line
  std::string many;                                      // one event per typed byte
  for (std::size_t n = 0; n <= kMaxScriptEvents / 1000; ++n) many += "0 text " + std::string(1000, 'b') + "\n";
  // Quoted words are cut after 40 bytes of the source, counted before escaping: 39 letters and
  // \x01 stay whole although the escape prints as four characters. A backslash is escaped too, so
  // it can't be mistaken for the start of an escape. A tab ends a word, \x7f does not. The word
  // with a zero byte needs its explicit length of 11, or the string would end at that byte.
  const ParseCase cases[] = {
      {"86400000 down 65", ""},
      {"86400001 down 65", "line 1: the time 86400001 is beyond a day (86400000 ms)"},
      {"999999999999999 down 13", "line 1: the time 999999999999999 is beyond a day (86400000 ms)"},
      {"10 text " + long_text, ""},
      {"10 text " + long_text + "a", "line 1: longer than 1024 bytes"},
      {many, "line 1001: more than 1000000 input events"},
      {"10 j\x01mp\x1b[2J", "line 1: unknown command 'j\\x01mp\\x1b[2J'"},
      {std::string("10 a\0b down", 11), "line 1: unknown command 'a\\x00b'"},
      {"10 \xA7\\", "line 1: unknown command '\\xa7\\x5c'"},
      {"so\ton down 27", "line 1: 'so' is not a time in milliseconds"},
      {"so\x7fon down 27", "line 1: 'so\\x7fon' is not a time in milliseconds"},
      {"10 " + std::string(100, 'z'), "line 1: unknown command '" + std::string(40, 'z') + "...'"},
      {"10 " + std::string(39, 'y') + "\x01", "line 1: unknown command '" + std::string(39, 'y') + "\\x01'"},
      {"10 " + std::string(40, 'x') + " 1", "line 1: unknown command '" + std::string(40, 'x') + "'"},
  };
  for (const ParseCase& c : cases) {
    // The name is cut to 60 bytes because one of the texts is about a megabyte long.
    SCOPED_TRACE(c.text.substr(0, 60));
    Script script;
    std::string error;
    EXPECT_EQ(ParseScript(c.text, script, error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

// The text grows in whole lines until it reaches the bound, and it must still load, so it is
// exactly at the bound; the extra newline is the one byte too many. The error names the path and
// no line, as the size alone decides.
TEST(ScriptLimits, AFileBeyondTheBoundIsRefusedBeforeItIsParsed) {
  TempDir dir;
  const std::string line = "# " + std::string(1021, '-') + "\n";  // 1024 bytes
  std::string text;
  text.reserve(static_cast<std::size_t>(kMaxScriptBytes) + 1);
  while (text.size() < static_cast<std::size_t>(kMaxScriptBytes)) text += line;
  const std::string fits = dir.Write("fits.script", text);
  const std::string beyond = dir.Write("beyond.script", text + "\n");
  Script script;
  std::string error;
  EXPECT_TRUE(LoadScript(fits, script, error)) << error;
  EXPECT_FALSE(LoadScript(beyond, script, error));
  EXPECT_EQ(error, beyond + ": larger than 16 MB");
}

// Collects what the input is fed, in order.
class FedList : public InputRecorder {
 public:
  void Fed(const std::string& command) override { commands.push_back(command); }
  void Frame(int64_t) override {}
  std::vector<std::string> commands;
};

TEST(ScriptLimits, LinesInFallingTimeOrderAreAppliedInTimeOrderKeepingTheOrderOfEqualTimes) {
  // Inserted one by one at their sorted places, these lines would take the better part of an hour.
  constexpr int kLines = 400000;
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < kLines; ++i) {
    // Integer division pairs the lines: i = 0 and 1 both get time 199999, and the last two, 399998
    // and 399999, get time 0.
    const int time = (kLines - 1 - i) / 2;  // two lines a time, the times falling
    text += std::to_string(time) + " move " + std::to_string(i % 800) + " " + std::to_string(i / 800) + "\n";
  }
  for (int time = 0; time < kLines / 2; ++time)
    for (int i : {kLines - 2 - 2 * time, kLines - 1 - 2 * time})
      expected.push_back("move " + std::to_string(i % 800) + " " + std::to_string(i / 800));
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text, script, error)) << error;
  VirtualClock clock;
  SetClock(&clock);
  HeadlessInput input;
  FedList fed;
  input.SetRecorder(&fed);
  ApplyScript(script, input);
  // The latest line is at 199999, so at 200000 they are all due and the single Poll must feed the
  // whole script.
  clock.Set(kLines / 2);  // the last line, before the end of the run
  input.Poll();
  // The recorder and the clock are locals reached through pointers, so both are detached before an
  // assertion can leave the test.
  input.SetRecorder(nullptr);
  SetClock(nullptr);
  ASSERT_EQ(fed.commands.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(fed.commands[k], expected[k]) << k;
}

// --- Where a recording goes ---------------------------------------------------------------------

TEST(Recording, OnlyANewFileOrARegularFileOfOneNameIsWrittenAndNothingElseIsTouched) {
  TempDir dir;
  // Both "link" and "second_name" lead to this file. Reading it back at the end shows that a
  // refused path was not emptied before it was refused.
  const std::string precious = dir.Write("precious.usr", "<profile name=\"Anna\" tokens=\"500\"/>");
  std::filesystem::create_directory(dir.File("folder"));
  std::filesystem::create_symlink(precious, dir.File("link"));
  // Opening this link for writing with creation allowed would make "nowhere" appear, which the end
  // of the test rules out.
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling"));
  ASSERT_EQ(link(precious.c_str(), dir.File("second_name").c_str()), 0);
  // A blocking open of a pipe for writing waits for a reader. The expected error is the one a
  // non-blocking open gives when there is none.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  dir.Write("old.script", "0 down 65\n");
  struct Case {
    std::string path;
    std::string why;  // "" when it is written
  } cases[] = {
      {dir.File("new.script"), ""},
      {dir.File("old.script"), ""},
      {dir.File("link"), "Is a symbolic link"},
      {dir.File("dangling"), "Is a symbolic link"},
      {dir.File("second_name"), "The file has other names (hard links)"},
      {dir.File("fifo"), "No such device or address"},  // no reader: refused, not waited on
      {dir.File("folder"), "Is a directory"},
      {"/dev/full", "Not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto recorder = ScriptRecorder::Open(c.path, error);
    EXPECT_EQ(recorder != nullptr, c.why.empty());
    EXPECT_EQ(error, c.why.empty() ? "" : c.path + ": cannot be written (" + c.why + ")");
    if (recorder) {
      EXPECT_TRUE(recorder->Close());
    }
  }
  EXPECT_EQ(dir.Read("precious.usr"), "<profile name=\"Anna\" tokens=\"500\"/>");
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
  EXPECT_EQ(dir.Read("old.script").find("0 down 65"), std::string::npos);  // emptied and rewritten
}

// Paths are compared by where they lead, not by their letters: "alias/Fleecewold.ini" and
// "elsewhere/../data/x" are inside, while "data2" is outside although its name begins like the
// folder's. The folder itself counts as inside, also when written as "data/Profiles/..".
TEST(Recording, APathInsideTheDataFolderIsRefusedHoweverItIsSpelt) {
  TempDir dir;
  const std::string data = dir.File("data");
  std::filesystem::create_directories(data + "/Profiles");
  std::filesystem::create_directory(dir.File("elsewhere"));
  std::filesystem::create_directory_symlink(data, dir.File("alias"));
  const std::string options = dir.Write("data/Fleecewold.ini", "<options/>");
  struct Case {
    std::string path;
    bool inside;
  } cases[] = {
      {data + "/Fleecewold.ini", true},       {data + "/Profiles/Anna.usr", true},
      {data + "/new.script", true},           {dir.File("alias/Fleecewold.ini"), true},
      {dir.File("elsewhere/../data/x"), true}, {data, true},
      {data + "/Profiles/..", true},          {dir.File("elsewhere/rec.script"), false},
      {dir.File("data2"), false},             {dir.File("missing/rec.script"), false},
      {dir.File("data/"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInsideFolder(c.path, data), c.inside) << c.path;
  // A data folder the first start has not made yet is kept free too.
  EXPECT_TRUE(IsInsideFolder(dir.File("later"), dir.File("later")));
  // Here neither path exists on disk, so the ".." has to be resolved without the help of an
  // existing target.
  EXPECT_TRUE(IsInsideFolder(dir.File("elsewhere/../later"), dir.File("later")));
  EXPECT_FALSE(IsInsideFolder(dir.File("elsewhere/later"), dir.File("later")));

  ScopedEnv headless("FLEECEWOLD_HEADLESS", nullptr);
  // The recording is aimed at the options file through the alias. The backend must refuse before
  // it opens the file, since opening it for a recording would empty it.
  ScopedEnv record("FLEECEWOLD_RECORD", dir.File("alias/Fleecewold.ini").c_str());
  std::string error;
  EXPECT_EQ(MakeBackendFromEnvironment(error, data), nullptr);
  EXPECT_EQ(error, dir.File("alias/Fleecewold.ini") + ": is inside the game's data folder '" + data + "', not written");
  EXPECT_EQ(ReadBytes(options), "<options/>");
}

TEST(Recording, AFailedWriteIsReportedOnceStopsTheRecordingAndLeavesAPlayableScript) {
  TempDir dir;
  const std::string path = dir.File("rec.script");
  auto recorder = ScriptRecorder::Open(path);
  ASSERT_TRUE(recorder);
  // A file size limit makes the writes fail as a full disk does.
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct sigaction ignore {}, old_action;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with "File too large"
  // instead, so this must come before the limit is lowered.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_action);
  struct rlimit small = old_limit;
  // Only the soft limit goes down; with the hard limit untouched, the old value can be put back
  // without special rights.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  // Each command is at least 10 bytes long, so 500 of them come to over 5000 bytes and pass the
  // limit early in the loop.
  for (int frame = 0; frame < 500; ++frame) {
    recorder->Fed("move " + std::to_string(frame) + " 300");
    recorder->Frame(frame * 10);
  }
  const bool closed = recorder->Close();
  const std::string said = testing::internal::GetCapturedStderr();
  // Limit and signal action hold for the whole process, so they are restored before the first
  // check that could end the test. Close comes earlier still, so that output held back until then
  // meets the limit too.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);

  EXPECT_TRUE(recorder->Failed());
  EXPECT_FALSE(closed);
  // The comparison is exact: a second report from a later frame would make the text differ.
  EXPECT_EQ(said, "Fleecewold: the recording '" + path + "' could not be written (File too large): recording stopped\n");
  const std::string text = ReadBytes(path);
  EXPECT_LE(text.size(), 1000u);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');  // no line cut in the middle
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, script, error)) << error;
  // More than 10 frames means that what was recorded before the failure was kept, not dropped with
  // it.
  EXPECT_GT(script.frames.size(), 10u);
}

// --- Shots -------------------------------------------------------------------------------------

class ShotRunTest : public ProgramTest {};

TEST_F(ShotRunTest, AShotThatCannotBeWrittenEndsTheRunWithStatus2AfterTheRest) {
  struct Case {
    std::string folder;
    int status;
  } cases[] = {{root_ + "/shots", kExitOK}, {root_ + "/missing", kRunOutputFailed}};
  // Only the first case's folder is made; the second run has nowhere to put its shots.
  std::filesystem::create_directory(root_ + "/shots");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Both runs share one process, so the second must not start from the state the first left
    // behind.
    ResetProgramState();
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("100 shot early\n200 shot late\n300 close\n", script, error)) << error;
    auto backend = MakeScriptedBackend(script, c.folder);
    testing::internal::CaptureStderr();
    // Finish takes the program's own exit status and returns the one to report, which is where
    // failed shots turn kExitOK into kRunOutputFailed. The close at 300 comes after both shots, so
    // the script runs to its end first.
    const int status = backend->Finish(RunProgram(backend->Services(), {}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
  }
  EXPECT_TRUE(std::filesystem::exists(root_ + "/shots/early.png"));
  EXPECT_TRUE(std::filesystem::exists(root_ + "/shots/late.png"));
  EXPECT_TRUE(std::filesystem::exists(OptionsPath()));  // the run ended as usual, saving
}

}  // namespace
}  // namespace program_test
