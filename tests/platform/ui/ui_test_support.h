#pragma once
// Shared by the interface tests: an engine on a 1280 x 720 screen, canvases and rectangles built in code,
// and touches fed the way the front end feeds them (pixels, origin bottom-left), one frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_host.h"

namespace ui_test {

inline constexpr float kFrame = 0.125f;  // seconds; binary-exact so that tween times add up

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { platform::RegisterUiComponents(); }

  platform::SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    platform::SceneObject* o = host.Create(name);
    auto* c = o->AddComponent<platform::Canvas>();
    c->sortOrder = sortOrder;
    return o;
  }
  // A rectangle under `parent`: pinned to `anchor` of the parent (both anchors), pivot at its centre
  // unless given.
  platform::SceneObject* MakeRect(platform::SceneObject* parent, const std::string& name, platform::Vec2 anchor,
                                  platform::Vec2 position, platform::Vec2 size,
                                  platform::Vec2 pivot = {0.5f, 0.5f}) {
    platform::SceneObject* o = host.Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<platform::RectTransform>();
    rt->SetAnchor(anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
  }
  platform::Image* MakeImage(platform::SceneObject* parent, const std::string& name, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size) {
    return MakeRect(parent, name, anchor, position, size)->AddComponent<platform::Image>();
  }

  platform::Input& input() { return host.engine().input(); }
  platform::UiSystem& ui() { return host.engine().ui(); }
  void Step(int frames = 1) { host.Step(frames, kFrame); }
  void Down(platform::Vec2 p, int finger = 0) {
    input().FeedTouch(finger, platform::TouchAction::Down, p);
    Step();
  }
  void Move(platform::Vec2 p, int finger = 0) {
    input().FeedTouch(finger, platform::TouchAction::Move, p);
    Step();
  }
  void Up(platform::Vec2 p, int finger = 0) {
    input().FeedTouch(finger, platform::TouchAction::Up, p);
    Step();
  }
  void Tap(platform::Vec2 p, int finger = 0) {
    Down(p, finger);
    Up(p, finger);
  }

  testing_support::TestHost host;
};

// Records warnings and errors while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::SetLogSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { platform::SetLogSink(previous_); }
  [[nodiscard]] bool Contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace ui_test
