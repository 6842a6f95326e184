#pragma once
// Shared by the tweening tests: an engine with a scene, objects to animate, a plain component to use as
// the target of getter/setter tweens, and frames of 1/8 s so that times add up exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "tests/support/test_host.h"

namespace tween_test {

inline constexpr float kFrame = 0.125f;  // seconds; binary-exact so that durations end on a frame

// A value some other system owns (an image's fill, a slider's value...).
class Gauge : public platform::Behaviour {
 public:
  float value = 0.0f;
  platform::Color color{1, 1, 1, 1};
};

class TweenFixture : public ::testing::Test {
 protected:
  platform::Transform& Make(const std::string& name, const platform::Vec3& localPosition = {}) {
    platform::SceneObject* o = host.Create(name);
    o->transform().SetLocalPosition(localPosition);
    return o->transform();
  }
  // Frames of kFrame real seconds until `seconds` have passed.
  void Run(float seconds) { host.Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
  platform::TweenManager& tweens() { return host.engine().tweens(); }

  testing_support::TestHost host;
};

// Records warnings while alive.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = platform::SetLogSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogRecorder() { platform::SetLogSink(previous_); }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

inline void ExpectNear(const platform::Vec3& actual, const platform::Vec3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace tween_test
