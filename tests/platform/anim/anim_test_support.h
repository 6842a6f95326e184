#pragma once
// Shared fixtures of the animation tests: an engine with the animation components registered, an
// object to animate, and a behaviour that records the animation events it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/register_anim.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "tests/support/test_host.h"

namespace anim_test {

// Receives animation events by name, as the game's event forwarders do.
class EventRecorder : public platform::Behaviour {
 public:
  static void Describe(platform::TypeBuilder<EventRecorder>& t) {
    t.Call("Bite", &EventRecorder::Bite).Call("HitcountIncrement", &EventRecorder::HitcountIncrement);
  }
  void Bite() { calls.push_back("Bite"); }
  void HitcountIncrement(int n) {
    calls.push_back("HitcountIncrement");
    hitCount += n;
  }
  std::vector<std::string> calls;
  int hitCount = 0;
};

inline void RegisterAll() {
  platform::RegisterAnimComponents();
  platform::TypeRegistry::Global().Register<EventRecorder>("EventRecorder");
}

// Collects warnings and errors while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level != platform::LogLevel::Info) lines.push_back(line);
    });
  }
  ~LogCapture() { platform::SetLogSink(previous_); }
  [[nodiscard]] size_t Count(const std::string& part) const {
    size_t n = 0;
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace anim_test
