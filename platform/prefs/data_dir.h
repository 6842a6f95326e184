#pragma once
// Where the game keeps its preferences, analytics log and screenshots, and making sure that folder exists.
//
// Relies on: the process environment and POSIX mkdir/stat (emscripten provides both; in the browser the
// folder lives in the page's file system, which the front end mounts on persistent storage).
// Never: creates anything while resolving, or follows a relative $XDG_DATA_HOME (the XDG rules say to
// ignore one).
#include <string>

namespace platform {

// The data directory, first that is set and non-empty:
//   1. cliDataDir (the --data-dir value),
//   2. $LONGSHOT_DATA_DIR,
//   3. $XDG_DATA_HOME/longshot (absolute $XDG_DATA_HOME only),
//   4. $HOME/.local/share/longshot.
// With none of them, warns once per call and answers "longshot-data" (relative to the working directory),
// so the game still saves somewhere visible rather than nowhere.
[[nodiscard]] std::string ResolveDataDir(const std::string& cliDataDir);

// Creates `path` and any missing parents (mode 0755), like mkdir -p. True when it exists as a directory
// afterwards; false with one logged error naming the part that failed (empty path, a file in the way,
// no permission...).
[[nodiscard]] bool EnsureDirectory(const std::string& path);

// <dataDir>/prefs.json.
[[nodiscard]] std::string PrefsFilePath(const std::string& dataDir);

}  // namespace platform
