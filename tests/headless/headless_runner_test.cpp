// The built executable, run headless as CI and the bot run it: exit status 0 for a good run with its
// one summary line, 2 for bad arguments, an unknown scene or bad content, and a clear message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/test_host.h"

namespace {

// Runs the built program as a child process through the shell and judges it from outside, by its
// exit status and printed text. A test usually builds its arguments with Headless; RunLongshot
// quotes them, runs the command and returns an Outcome to search. One test also reads the files
// that the run left in its data folder. GoogleTest makes a new fixture object for each test, so
// each test starts with a new folder, shared by the runs inside it.
struct Outcome {
  // Stays -1 when popen fails, a value that no exit status can have, as those lie between 0 and
  // 255.
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Makes the shell take s literally. A quote inside closes the quoted part, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'. An empty string becomes '', which still reaches the
// program as an argument; the empty-value cases rely on that.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Outcome RunLongshot(const std::vector<std::string>& args) {
  std::string cmd = Quote(LONGSHOT_EXE);
  for (const std::string& a : args) cmd += " " + Quote(a);
  // Left unquoted so that the shell acts on it. popen's pipe carries stdout alone, so without this
  // the error messages on stderr would be lost to the checks.
  cmd += " 2>&1";
  Outcome r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // pclose waits for the child and returns a wait status, not the exit code, so the next line has
  // to decode it.
  const int raw = ::pclose(p);
  // A process ended by signal 11 gives 128 + 11 = 139, so a crash cannot pass for the 0 or 2 that
  // the tests expect.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  return r;
}

class HeadlessRunner : public testing::Test {
 protected:
  // Every run gets its own data folder, so nothing lands in the developer's home.
  std::vector<std::string> Headless(std::vector<std::string> more, const std::string& contentDir = LONGSHOT_SOURCE_CONTENT_DIR) {
    // The fixed options come first, so a case can give --data-dir or --content-dir a second time
    // with an empty value and still expect it to be refused.
    std::vector<std::string> args = {"--headless", "--data-dir", data_.path(), "--content-dir", contentDir};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // Lives until the test ends, so files written by the program can still be read after it has
  // exited.
  testing_support::TempDir data_;
};

TEST_F(HeadlessRunner, TheDemoSceneRunsAndPrintsTheSummaryLine) {
  const Outcome r = RunLongshot(Headless({"--scene", "Demo", "--frames", "120"}));
  EXPECT_EQ(r.status, 0) << r.output;
  // A headless frame is 1/60 s of game time at normal speed, so 120 frames make 2.00 s.
  EXPECT_NE(r.output.find("headless: scene Demo, 120 frames, 2.00 s of game time"), std::string::npos) << r.output;
  // Catches a run that logs an error yet still exits with 0.
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunner, SecondsOfGameTimeAndTheDefaultSceneWork) {
  const Outcome r = RunLongshot(Headless({"--seconds", "0.5"}));
  EXPECT_EQ(r.status, 0) << r.output;
  // 0.5 s at 60 frames a second is 30 frames. No scene is named, so the run starts in Splash.
  EXPECT_NE(r.output.find("scene Splash, 30 frames"), std::string::npos) << r.output;
}

// Returns the whole file, or an empty text when it cannot be opened. The check on prefs.json below
// therefore also holds when that file was never written.
std::string ReadFile(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) text.append(buf.data(), n);
    std::fclose(f);
  }
  return text;
}

TEST_F(HeadlessRunner, AFreshStartShowsTheConsentDialogAndWaitsThere) {
  // The limit counts frames at 60 a second, not scaled game time: 20 s gives 1200 frames and the
  // run ends even though game time stands still.
  const Outcome r = RunLongshot(Headless({"--seconds", "20"}));
  EXPECT_EQ(r.status, 0) << r.output;
  // Twenty seconds on the splash, and not one second of game time: nobody answered the dialog.
  EXPECT_NE(r.output.find("headless: scene Splash, 1200 frames, 0.00 s of game time"), std::string::npos) << r.output;
  const std::string events = ReadFile(data_.path() + "/analytics.jsonl");
  // Finding these two events shows that the log was written, which gives the missing LevelStart
  // below its meaning.
  EXPECT_NE(events.find("\"event\":\"ZideSession1\""), std::string::npos) << events;
  EXPECT_NE(events.find("\"event\":\"ZideFirstOpen\""), std::string::npos) << events;
  EXPECT_EQ(events.find("LevelStart"), std::string::npos) << events;
  EXPECT_EQ(ReadFile(data_.path() + "/prefs.json").find("shownConsent"), std::string::npos);
}

TEST_F(HeadlessRunner, BadArgumentsUnknownScenesAndBadContentExitWithTwo) {
  // Three content folders, each wrong in one way: a component type that does not exist, a scene
  // list with no entries, and a trailing comma that JSON does not allow. They outlive the loop
  // that runs the program on them.
  testing_support::TempDir bad;
  bad.WriteFile("scenes.json", R"({"scenes": ["Broken", "Empty"]})");
  bad.WriteFile("scenes/Broken.json", R"({"objects": [{"id": "deer", "components": [{"type": "Bambi"}]}]})");
  testing_support::TempDir empty;
  empty.WriteFile("scenes.json", R"({"scenes": []})");
  testing_support::TempDir malformed;
  malformed.WriteFile("scenes.json", R"({"scenes": ["A",]})");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string says;
  };
  // The numeric cases sit just past an edge or far beyond it: 1000000001 frames is one too many,
  // and the seed 18446744073709551616 is 2^64, one more than 64 bits hold. The frame count of 23
  // digits must be refused like the word "ten", not wrapped or clamped.
  const Case cases[] = {
      {"unknown option", {"--headless", "--fly"}, "unknown option --fly"},
      {"missing value", Headless({"--frames"}), "--frames needs a frame count"},
      {"not a number", Headless({"--frames", "ten"}), "not a whole number"},
      {"negative", Headless({"--frames", "-5"}), "not a whole number"},
      {"too large", Headless({"--frames", "99999999999999999999999"}), "not a whole number"},
      {"endless seconds", Headless({"--seconds", "inf"}), "not a number of seconds"},
      {"not seconds", Headless({"--seconds", "nan"}), "not a number of seconds"},
      {"bad ads outcome", Headless({"--ads", "maybe"}), "unknown outcome"},
      {"bad ads network", Headless({"--ads", "fill,tertiary.banner=fill"}), "is not NETWORK.FORMAT=OUTCOME"},
      {"bad ads format outcome", Headless({"--ads", "primary.rewarded=often"}), "unknown outcome \"often\""},
      {"bad size", Headless({"--size", "12x"}), "WIDTHxHEIGHT"},
      {"screenshot without a frame", Headless({"--screenshot", "a.png"}), "--at"},
      {"all without autoplay", Headless({"--all"}), "--all needs --autoplay"},
      {"unknown scene", Headless({"--scene", "Nowhere", "--frames", "5"}), "\"Nowhere\" is not in the scene list"},
      {"bad content", Headless({"--scene", "Broken", "--frames", "5"}, bad.path()), "Broken.json: object \"deer\""},
      {"empty scene list", Headless({"--frames", "5"}, empty.path()), "the scene list is empty"},
      {"malformed scene list", Headless({"--frames", "5"}, malformed.path()), "scenes.json:1: malformed JSON"},
      {"missing content", Headless({"--frames", "5"}, data_.path() + "/nothing-here"), "scenes.json: file not found"},
      {"an option not carried out yet", Headless({"--script", "taps.txt", "--frames", "5"}), "--script is not available"},
      {"a window larger than any screen", Headless({"--screenshot", "x.png", "--at", "2", "--size", "33000x33000"}),
       "--size: \"33000x33000\" is not WIDTHxHEIGHT with each side from 16 to 8192"},
      {"a side past the cap", Headless({"--size", "16384x720"}), "each side from 16 to 8192"},
      {"a time limit past any float-to-integer cast", Headless({"--autoplay", "--start", "0,0,0", "--time-limit", "1e30"}),
       "--time-limit: \"1e30\" is not a number of seconds above 0 and at most 10000000"},
      {"frames past the range", Headless({"--frames", "1000000001"}), "from 0 to 1000000000"},
      {"seconds past the range", Headless({"--seconds", "1e30"}), "--seconds: \"1e30\" is not a number of seconds from 0 to 10000000"},
      {"a negative seed", Headless({"--seed", "-1"}), "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {"a seed past 64 bits", Headless({"--seed", "18446744073709551616"}), "from 0 to 18446744073709551615"},
      {"an empty data folder", Headless({"--data-dir", ""}), "--data-dir needs a folder, not an empty value"},
      {"an empty content folder", Headless({"--content-dir", ""}), "--content-dir needs a folder, not an empty value"},
      {"an empty level", Headless({"--start", ""}), "--start needs MAP,MODE,LEVEL, not an empty value"},
      {"an empty scene", Headless({"--scene", ""}), "--scene needs a scene name, not an empty value"},
      {"an empty script", Headless({"--script", ""}), "--script needs a file, not an empty value"},
      {"an empty screenshot", Headless({"--screenshot", "", "--at", "1"}), "--screenshot needs a file, not an empty value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = RunLongshot(c.args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("headless: scene"), std::string::npos) << "no success line on failure";
    EXPECT_EQ(r.output.find("usage:"), std::string::npos) << "one clear line, not the usage text";
  }
}

TEST_F(HeadlessRunner, HelpExitsCleanly) {
  // Needs no data or content folder. The two output streams are merged, so this does not tell
  // which of them carries the help text.
  const Outcome r = RunLongshot({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

}  // namespace
