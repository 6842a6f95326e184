#pragma once
// Helpers shared by the preferences tests: a scratch folder that is removed afterwards, a log recorder,
// and whole-file read/write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace prefs_test {

// A fresh folder under the system temporary folder, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Names in the folder, sorted.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Records every log line while alive, then puts the previous sink back.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      lines.emplace_back(level, line);
    });
  }
  ~LogRecorder() { platform::SetLogSink(std::move(previous_)); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  [[nodiscard]] int Count(platform::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.first == level ? 1 : 0;
    return n;
  }
  std::vector<std::pair<platform::LogLevel, std::string>> lines;

 private:
  platform::LogSink previous_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace prefs_test
