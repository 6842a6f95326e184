// The built executable as CI runs it: `longshot --headless --autoplay --all` plays every level of the
// content (as its map records list them) and wins each one, the analytics log of the run holds each level's start and completion, and
// bad autoplay arguments exit with 2 before anything is played. The summary line (frames, wall time,
// frames per second) is printed with the test's output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/test_host.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;  // stdout
  std::string all;  // stdout and stderr
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Outcome RunLongshot(const std::vector<std::string>& args, const std::string& errFile) {
  std::string cmd = Quote(LONGSHOT_EXE);
  for (const std::string& a : args) {
    cmd += ' ';
    cmd += Quote(a);
  }
  cmd += " 2>";
  cmd += Quote(errFile);
  Outcome r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  std::ifstream err(errFile);
  std::stringstream ss;
  ss << err.rdbuf();
  r.all = r.out + ss.str();
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The lines of `text` that start with `prefix` ("level " for the per-level lines).
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> picked;
  for (const std::string& l : Lines(text))
    if (l.rfind(prefix, 0) == 0) picked.push_back(l);
  return picked;
}

// A headless bot run from a plain start (the splash) that stops after `levels` won levels.
Outcome RunFromSplash(const testing_support::TempDir& data, const char* levels) {
  const Outcome r = RunLongshot({"--headless", "--autoplay", "--levels", levels, "--data-dir", data.path(), "--content-dir",
                                 LONGSHOT_SOURCE_CONTENT_DIR},
                                data.path() + "/stderr.txt");
  std::printf("%s", r.out.c_str());
  return r;
}

// The levels of the content in menu order, read from the map records: "MAP,MODE,LEVEL" and the level's
// part of its analytics events.
struct Level {
  std::string id, eventName;
};
std::vector<Level> ContentLevels() {
  std::vector<Level> out;
  const std::string dir = std::string(LONGSHOT_SOURCE_CONTENT_DIR) + "/maps/";
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
  };
  const nlohmann::json index = read(dir + "index.json");
  if (index.is_discarded() || !index.contains("maps")) return out;
  for (size_t m = 0; m < index["maps"].size(); ++m) {
    const nlohmann::json map = read(dir + index["maps"][m].get<std::string>() + ".json");
    if (map.is_discarded()) return {};
    for (size_t mode = 0; mode < map["modes"].size(); ++mode)
      for (size_t level = 0; level < map["modes"][mode]["levelDescriptions"].size(); ++level)
        out.push_back({std::to_string(m) + "," + std::to_string(mode) + "," + std::to_string(level),
                       map["mapName"].get<std::string>() + "Mode" + std::to_string(mode + 1) + "Level" +
                           std::to_string(level + 1)});
  }
  return out;
}

TEST(EveryLevel, TheBotWinsEveryLevelOfTheContent) {
  const std::vector<Level> levels = ContentLevels();
  ASSERT_FALSE(levels.empty());
  testing_support::TempDir data;
  const Outcome r = RunLongshot({"--headless", "--autoplay", "--all", "--data-dir", data.path(), "--content-dir",
                                 LONGSHOT_SOURCE_CONTENT_DIR},
                                data.path() + "/stderr.txt");
  std::printf("%s", r.out.c_str());
  EXPECT_EQ(r.status, 0) << r.all;

  std::vector<std::string> levelLines, summary;
  for (const std::string& l : Lines(r.out)) {
    if (l.rfind("level ", 0) == 0) levelLines.push_back(l);
    if (l.rfind("autoplay: ", 0) == 0) summary.push_back(l);
  }
  ASSERT_EQ(levelLines.size(), levels.size()) << r.all;
  for (size_t i = 0; i < levels.size(); ++i)
    EXPECT_EQ(levelLines[i].rfind("level " + levels[i].id + ": won after ", 0), 0u) << levelLines[i];
  ASSERT_EQ(summary.size(), 2u) << r.all;
  const std::string n = std::to_string(levels.size());
  EXPECT_NE(summary[0].find(n + " levels played, " + n + " won, 0 lost, 0 stuck"), std::string::npos) << summary[0];
  // Every level's line says the coins it credited; the last line adds them all up with the player level.
  int credited = 0;
  for (const std::string& l : levelLines) {
    const size_t at = l.find(", coins +");
    ASSERT_NE(at, std::string::npos) << l;
    credited += std::stoi(l.substr(at + 9));
  }
  EXPECT_EQ(summary[1], "autoplay: coins " + std::to_string(credited) + ", player level " +
                            std::to_string(1 + static_cast<int>(levels.size()) / 5));

  // The run's analytics log: each level's start, then its completion, in the order played.
  std::ifstream log(data.path() + "/analytics.jsonl");
  std::stringstream text;
  text << log.rdbuf();
  size_t at = 0;
  for (const Level& level : levels) {
    const size_t start = text.str().find("\"event\":\"LevelStart" + level.eventName + "\"", at);
    ASSERT_NE(start, std::string::npos) << level.eventName << "\n" << text.str();
    const size_t done = text.str().find("\"event\":\"LevelCompleted" + level.eventName + "\"", start);
    ASSERT_NE(done, std::string::npos) << level.eventName << "\n" << text.str();
    at = done;
  }
}

TEST(EveryLevel, FromTheSplashTheBotAnswersConsentClaimsTheRewardAndWinsTheLevelHandedOver) {
  testing_support::TempDir data;
  const Outcome r = RunFromSplash(data, "1");
  EXPECT_EQ(r.status, 0) << r.all;
  const std::vector<std::string> levelLines = LinesStartingWith(r.out, "level ");
  ASSERT_EQ(levelLines.size(), 1u) << r.all;
  EXPECT_NE(levelLines[0].find(": won after "), std::string::npos) << levelLines[0];

  std::ifstream prefsFile(data.path() + "/prefs.json");
  std::stringstream prefsText;
  prefsText << prefsFile.rdbuf();
  const nlohmann::json prefs = nlohmann::json::parse(prefsText.str(), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded()) << prefsText.str();
  const nlohmann::json& values = prefs["values"];
  EXPECT_EQ(values["shownConsent"]["int"], 1);   // the dialog was accepted
  EXPECT_EQ(values["DailyRewardDay"]["int"], 1);  // and the first day's reward claimed
  EXPECT_GE(values["totalcoins"]["int"].get<int>(), 100);

  std::ifstream log(data.path() + "/analytics.jsonl");
  std::stringstream text;
  text << log.rdbuf();
  const size_t session = text.str().find("\"event\":\"ZideSession1\"");
  const size_t firstOpen = text.str().find("\"event\":\"ZideFirstOpen\"");
  const size_t start = text.str().find("\"event\":\"LevelStart");
  EXPECT_NE(session, std::string::npos) << text.str();
  EXPECT_NE(firstOpen, std::string::npos) << text.str();
  ASSERT_NE(start, std::string::npos) << text.str();
  EXPECT_LT(firstOpen, start);
}

TEST(EveryLevel, FromAPlainStartTheBotGoesThroughTheMenuAndBackToItForTheNextOpenLevel) {
  testing_support::TempDir data;
  const Outcome r = RunFromSplash(data, "2");
  EXPECT_EQ(r.status, 0) << r.all;
  const std::vector<std::string> levelLines = LinesStartingWith(r.out, "level ");
  ASSERT_EQ(levelLines.size(), 2u) << r.all;
  // The first open level, then the one its win opened, both from the level buttons.
  EXPECT_EQ(levelLines[0].rfind("level 0,2,0: won after ", 0), 0u) << levelLines[0];
  EXPECT_EQ(levelLines[1].rfind("level 0,2,1: won after ", 0), 0u) << levelLines[1];

  std::ifstream log(data.path() + "/analytics.jsonl");
  std::stringstream text;
  text << log.rdbuf();
  // Each level is reached through the rifle selection, the map and the level selection, in that order;
  // the second time the menu opens straight on the rifle selection.
  size_t at = 0;
  for (const char* event : {"ZideAppOpen", "ZideGunSelectionOpened", "ZideModeSelectionOpened", "ZideLevelSelectionOpened",
                            "LevelStartJungleMode3Level1", "LevelCompletedJungleMode3Level1", "ZideGunSelectionOpened",
                            "ZideModeSelectionOpened", "ZideLevelSelectionOpened", "LevelStartJungleMode3Level2",
                            "LevelCompletedJungleMode3Level2"}) {
    const size_t found = text.str().find(std::string("\"event\":\"") + event + "\"", at);
    ASSERT_NE(found, std::string::npos) << event << " after " << at << "\n" << text.str();
    at = found + 1;
  }
}

TEST(EveryLevel, BadAutoplayArgumentsExitWithTwo) {
  testing_support::TempDir data;
  const std::string content = LONGSHOT_SOURCE_CONTENT_DIR;
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--headless", "--levels", "2"}, "--levels needs --autoplay"},
      {{"--headless", "--autoplay", "--levels", "0"}, "--levels: give a number"},
      {{"--headless", "--autoplay", "--levels", "2", "--start", "0,0,0"}, "cannot go with --start"},
      {{"--headless", "--autoplay", "--all", "--start", "0,0,0"}, "not both"},
      {{"--headless", "--autoplay", "--start", "0,0,0", "--frames", "10"}, "--time-limit"},
      {{"--headless", "--start", "0,0,0", "--time-limit", "5"}, "--time-limit needs --autoplay"},
      {{"--headless", "--autoplay", "--start", "0,0,0", "--time-limit", "0"}, "--time-limit"},
      {{"--headless", "--autoplay", "--start", "7,0,0", "--content-dir", content}, "there is no map 7"},
      {{"--headless", "--autoplay", "--start", "0,x,0", "--content-dir", content}, "MAP,MODE,LEVEL"},
      {{"--headless", "--autoplay", "--all", "--content-dir", data.path() + "/nothing"}, "longshot:"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data.path()});
    const Outcome r = RunLongshot(args, data.path() + "/stderr.txt");
    EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.all;
    EXPECT_NE(r.all.find(c.says), std::string::npos) << r.all;
    EXPECT_EQ(r.out.find("level "), std::string::npos) << r.all;
  }
}

}  // namespace
