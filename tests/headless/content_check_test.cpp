// `longshot --check-content` as CI runs it: the shipped content is clean (exit 0, one summary line), and a
// small broken content folder is reported one line per problem, naming the file, the object and the
// field, with exit 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string out;  // stdout: the problem lines and the summary
};

Outcome CheckContent(const std::string& contentDir) {
  const std::string cmd = std::string("'") + LONGSHOT_EXE + "' --check-content --content-dir '" + contentDir + "' 2>/dev/null";
  Outcome r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128;
  return r;
}

bool HasLine(const std::string& out, const std::vector<std::string>& parts) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    bool all = true;
    for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST(ContentCheck, TheShippedContentIsCleanAndEveryLevelStarts) {
  const Outcome r = CheckContent(LONGSHOT_SOURCE_CONTENT_DIR);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(HasLine(r.out, {"check-content: 0 problems", "levels started"})) << r.out;
}

TEST(ContentCheck, ABrokenContentFolderIsReportedOneLinePerProblemWithExitTwo) {
  const Outcome r = CheckContent(LONGSHOT_BROKEN_CONTENT_DIR);
  EXPECT_EQ(r.status, 2) << r.out;
  struct Expected {
    std::vector<std::string> parts;  // file, object, field (and what is wrong)
  };
  const Expected cases[] = {
      {{"templates/bad_animal.json", "object \"bad_animal\"", "field \"Sped\"", "unknown field"}},
      {{"scenes/Broken.json", "object \"sun\"", "field \"intensity\"", "expected a number"}},
      {{"maps/Broken.json", "map \"Broken\"", "field \"modes[2].levelDescriptions[0].targetKills\""}},
      {{"maps/Bent.json", "map \"Bent\"", "field \"levelToCheckForUnlock\"", "does not exist"}},
      {{"maps/Bent.json", "map \"Bent\"", "field \"mapName\"", "same letter"}},
      {{"maps/Bent.json", "field \"modes[1].levelDescriptions[0].levelDescription\"", "is empty"}},
  };
  for (const Expected& c : cases) EXPECT_TRUE(HasLine(r.out, c.parts)) << c.parts[0] << " " << c.parts[2] << "\n" << r.out;
  EXPECT_FALSE(HasLine(r.out, {"check-content: 0 problems"})) << r.out;
}

}  // namespace
