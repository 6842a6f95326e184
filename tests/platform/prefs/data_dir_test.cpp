// Where the data directory is, and creating it.
#include "platform/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/prefs/prefs_test_support.h"

namespace {

using platform::LogLevel;

// Sets or clears an environment variable for the scope of a test, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // getenv returns a pointer into the environment that a later setenv or unsetenv may
    // invalidate, so the old value is copied before the variable is changed.
    if (const char* old = std::getenv(name)) old_ = std::string(old);
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  // An empty old_ means the variable did not exist, which differs from one set to an empty string,
  // so it is removed again rather than set to "".
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after another scope had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ResolveDataDir, TakesTheFirstSourceThatIsSet) {
  struct Case {
    const char* cli;
    const char* longshot;  // $LONGSHOT_DATA_DIR; nullptr: unset
    const char* xdg;       // $XDG_DATA_HOME
    const char* home;      // $HOME
    const char* expected;
  };
  // An empty string counts as not set, just like nullptr, and the search moves on to the next
  // source. A relative command line path is taken as it stands, while a relative XDG path falls
  // through to HOME.
  const Case cases[] = {
      {"/cli", "/env", "/xdg", "/home/u", "/cli"},
      {"", "/env", "/xdg", "/home/u", "/env"},
      {"", "", "/xdg", "/home/u", "/xdg/longshot"},
      {"", nullptr, "/xdg", "/home/u", "/xdg/longshot"},
      {"", nullptr, "", "/home/u", "/home/u/.local/share/longshot"},
      {"", nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/longshot"},  // XDG ignores relative
      {"rel/cli", nullptr, nullptr, nullptr, "rel/cli"},
  };
  for (const Case& c : cases) {
    // The guards end with each pass, so no row sees the variables of the row before.
    ScopedEnv a("LONGSHOT_DATA_DIR", c.longshot);
    ScopedEnv b("XDG_DATA_HOME", c.xdg);
    ScopedEnv d("HOME", c.home);
    EXPECT_EQ(platform::ResolveDataDir(c.cli), c.expected) << c.expected;
  }
}

TEST(ResolveDataDir, WithNothingSetWarnsAndUsesTheWorkingDirectory) {
  ScopedEnv a("LONGSHOT_DATA_DIR", nullptr);
  ScopedEnv b("XDG_DATA_HOME", nullptr);
  ScopedEnv d("HOME", nullptr);
  prefs_test::LogRecorder log;
  EXPECT_EQ(platform::ResolveDataDir(""), "longshot-data");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(EnsureDirectory, CreatesMissingParentsAndAcceptsExistingFolders) {
  prefs_test::ScratchDir dir;
  // The doubled and trailing slashes must not add path levels: the folder is looked up below as
  // a/b/c.
  const std::string deep = dir.File("a/b//c/");
  EXPECT_TRUE(platform::EnsureDirectory(deep));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b/c")));
  EXPECT_TRUE(platform::EnsureDirectory(deep));
  EXPECT_TRUE(platform::EnsureDirectory(dir.Path()));
}

TEST(EnsureDirectory, FailsWithOneErrorWhenAFileIsInTheWay) {
  prefs_test::ScratchDir dir;
  prefs_test::WriteFile(dir.File("file"), "x");
  // The path is a file itself, has a file as its parent, or is empty.
  for (const std::string& path : {dir.File("file"), dir.File("file/sub"), std::string()}) {
    // A new recorder for each path keeps the count of one error per call.
    prefs_test::LogRecorder log;
    EXPECT_FALSE(platform::EnsureDirectory(path)) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << path;
  }
}

TEST(PrefsFilePath, JoinsTheDataDirAndTheFileName) {
  EXPECT_EQ(platform::PrefsFilePath("/d"), "/d/prefs.json");
  EXPECT_EQ(platform::PrefsFilePath("/d/"), "/d/prefs.json");
}

}  // namespace
