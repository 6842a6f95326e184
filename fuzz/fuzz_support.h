#pragma once
// What the fuzz targets share: one scratch folder per process (under the system's temporary folder,
// removed at exit), whole-file writes, and emptying a folder between inputs. Kept to POSIX and the
// standard library so every target stays small.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>  // access

namespace fuzz {

class Scratch {
 public:
  Scratch() {
    // In memory where the system offers it: the targets write and sync files for every input, and a disk
    // would make that the whole cost.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "longshot-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  // For a scratch folder held by an object that is never destroyed: the folder goes at exit all the same.
  struct RemovedAtExit {};
  explicit Scratch(RemovedAtExit) : Scratch() {
    static std::string* pending = nullptr;  // one such folder per process is enough
    pending = new std::string(path_);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*pending, ec);
    });
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  [[nodiscard]] std::string File(const std::string& relative) const { return path_ + "/" + relative; }

  void Write(const std::string& relative, std::string_view text) const {
    const std::filesystem::path p = File(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // Removes everything inside the folder (the folder stays).
  void Empty() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(e.path(), ec);
  }

 private:
  std::string path_;
};

// The input as text, and the two parts around the first "\n----\n" (the second empty when there is none).
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
inline std::pair<std::string_view, std::string_view> SplitAtRule(std::string_view text) {
  constexpr std::string_view rule = "\n----\n";
  const size_t at = text.find(rule);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + rule.size())};
}

// Keeps the engine's log quiet: bad input is expected to be reported, thousands of times a second.
void SilenceLog();

}  // namespace fuzz
