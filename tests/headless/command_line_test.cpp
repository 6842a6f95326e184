// Parsing the executable's options: values land where they belong, and every malformed one is an
// error that names it (nothing starts on bad arguments).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Feeds argument lists straight to app::ParseCommandLine and checks the Options it fills or the
// error text, without starting the program. The tests pass just the options; Parse puts a program
// name in front and builds the argv array. Every parse fills an Options object of its own, so no
// case inherits values from another. The last test also hands the parsed options to
// CheckSizeAgainstContext with made-up drawing limits.
bool Parse(std::vector<std::string> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "longshot");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change after this loop. argv gets
  // no closing null pointer: argc alone marks its end.
  for (std::string& a : args) argv.push_back(a.data());
  return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(CommandLine, ReadsEveryOption) {
  app::Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "d", "--content-dir", "c", "--scene", "Demo", "--frames", "120", "--seconds",
                     "2.5", "--seed", "77", "--ads", "nofill", "--size", "640x360", "--verbose", "--screenshot", "s.png",
                     "--at", "10"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 77u);
  EXPECT_EQ(o.ads, "nofill");
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.screenshotFrame, 10);
}

TEST(CommandLine, RejectsMalformedValues) {
  // Each inner list is a whole command line that must fail by itself, some for a bad value, others
  // for a combination such as --check-content with --autoplay.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},          {"--frames", ""},       {"--frames", "1.5"},  {"--frames", "-1"},
      {"--frames", "1e3"},   {"--seed", "x"},        {"--seconds", "-1"},  {"--seconds", "inf"},
      {"--seconds", "nan"},  {"--seconds", "1s"},    {"--size", "0x0"},    {"--size", "axb"},
      {"--ads", "sometimes"}, {"--at", "-3"},        {"--all"},            {"--screenshot", "x.png"},
      {"-x"},                {"headless"},
      {"--check-content", "--autoplay"}, {"--check-content", "--start", "0,2,0"}, {"--check-content", "--frames", "5"},
  };
  for (const auto& args : bad) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(CommandLine, AcceptsTheEdgesOfEveryRange) {
  app::Options o;
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, and 8192x16 puts the two sides at
  // opposite ends of their range.
  ASSERT_TRUE(Parse({"--frames", "1000000000", "--seconds", "10000000", "--seed", "18446744073709551615", "--size",
                     "8192x16"},
                    o, error))
      << error;
  EXPECT_EQ(o.frames, 1000000000);
  EXPECT_DOUBLE_EQ(o.seconds, 1e7);
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.width, 8192);
  EXPECT_EQ(o.height, 16);
  app::Options bot;
  ASSERT_TRUE(Parse({"--autoplay", "--start", "0,0,0", "--time-limit", "10000000", "--seed", "0"}, bot, error)) << error;
  EXPECT_DOUBLE_EQ(bot.timeLimit, 1e7);
  EXPECT_EQ(bot.seed, 0u);
}

TEST(CommandLine, TheSizeMustFitWhatTheGlContextCanDraw) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    app::DrawLimits limits;
    bool fits;
  };
  // 4097 is one past the viewport width of 4096, while 2049 fits the viewport but not the
  // renderbuffer of 2048. The renderbuffer counts for screenshots alone: the first case is 4096
  // wide and fits. Zeros mean an unknown limit, not a limit of zero.
  const Case cases[] = {
      {"a window inside the viewport", {"--size", "4096x2048"}, {4096, 4096, 2048}, true},
      {"a window wider than the viewport", {"--size", "4097x100"}, {4096, 4096, 8192}, false},
      {"a screenshot inside both", {"--screenshot", "s.png", "--at", "1", "--size", "2048x2048"}, {4096, 4096, 2048}, true},
      {"a screenshot past the renderbuffer", {"--screenshot", "s.png", "--at", "1", "--size", "2049x16"}, {4096, 4096, 2048}, false},
      {"limits the driver did not give", {"--size", "8192x8192"}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::Options o;
    std::string error;
    // Every size here passes the parser's own range, so the verdict below comes from the context
    // check.
    ASSERT_TRUE(Parse(c.args, o, error)) << error;
    EXPECT_EQ(app::CheckSizeAgainstContext(o, c.limits, error), c.fits);
    if (!c.fits) {
      EXPECT_NE(error.find("larger than this GL context can draw"), std::string::npos) << error;
    }
  }
}

}  // namespace

