// Data-directory resolution and mkdir -p. See data_dir.h.
#include "platform/prefs/data_dir.h"

#include <sys/stat.h>  // mkdir, stat

#include <cerrno>
#include <cstdlib>  // getenv
#include <cstring>  // strerror

#include "platform/core/log.h"

namespace platform {
namespace detail {

[[nodiscard]] std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  // A std::string must not be built from a null pointer; an unset variable therefore reads the
  // same as an empty one.
  return v != nullptr ? std::string(v) : std::string();
}

[[nodiscard]] bool IsDirectory(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a directory counts as one.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace detail

std::string ResolveDataDir(const std::string& cliDataDir) {
  if (!cliDataDir.empty()) return cliDataDir;
  if (std::string dir = detail::EnvOrEmpty("LONGSHOT_DATA_DIR"); !dir.empty()) return dir;
  if (const std::string xdg = detail::EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return xdg + "/longshot";
  }
  if (const std::string home = detail::EnvOrEmpty("HOME"); !home.empty()) return home + "/.local/share/longshot";
  LogWarning("data dir: no --data-dir, $LONGSHOT_DATA_DIR, $XDG_DATA_HOME or $HOME; using ./longshot-data");
  return "longshot-data";
}

bool EnsureDirectory(const std::string& path) {
  if (path.empty()) {
    LogError("data dir: cannot create a directory with an empty name");
    return false;
  }
  if (detail::IsDirectory(path)) return true;
  // Create each prefix in turn; one that already exists as a directory is fine.
  std::size_t pos = 0;
  for (;;) {
    // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b". A doubled
    // or trailing slash gives a part ending in '/', which is skipped because the part before it
    // was already handled.
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0755) != 0) {
      // Saved at once, because the stat inside IsDirectory may overwrite errno.
      const int err = errno;
      if (err != EEXIST || !detail::IsDirectory(part)) {
        // EEXIST here means that something other than a directory has the name, so the log gives
        // the ENOTDIR text instead of "exists".
        LogError("data dir: cannot create %s (%s)", part.c_str(), std::strerror(err == EEXIST ? ENOTDIR : err));
        return false;
      }
    }
    if (pos == std::string::npos) break;
  }
  return true;
}

std::string PrefsFilePath(const std::string& dataDir) {
  if (!dataDir.empty() && dataDir.back() == '/') return dataDir + "prefs.json";
  return dataDir + "/prefs.json";
}

}  // namespace platform
