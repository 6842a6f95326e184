/*
 * Turns an object with the pointer while a button is held and lets the spin run down after
 * release. OnButtonDown and OnButtonUp flip isDragging, which decides in each physics step whether
 * mouseSpeed is read from the pointer axes or eased towards zero; the same step then turns the
 * object by mouseSpeed times rotationSpeed. The slider handler changes only that factor and its
 * text, so a new value also acts on a spin already running down.
 */
#include "game/weapon/drag_rotate_slow_down.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

void DragRotateSlowDown::FixedUpdate() {
  platform::Engine& engine = *this->engine();
  if (isDragging) {
    const platform::Input& input = engine.input();
    const float mx = input.GetAxis("Mouse X");
    const float my = input.GetAxis("Mouse Y");
    switch (axis) {
      case Axis::X: mouseSpeed = {-mx, 0.0f, 0.0f}; break;
      case Axis::Y: mouseSpeed = {0.0f, -my, 0.0f}; break;
      case Axis::Both: mouseSpeed = {-mx, -my, 0.0f}; break;
    }
  } else {
    // With a step of 0.02 s and lerpSpeed 1 the spin loses 2% per step. The clamp keeps a large
    // lerpSpeed from carrying it past zero into a reverse spin.
    const float k = platform::Clamp01(engine.clock().fixedDeltaTime() * lerpSpeed);
    mouseSpeed = platform::Vec3::Lerp(mouseSpeed, platform::Vec3::Zero(), k);
  }
  platform::Vec3 spin;
  switch (axis) {
    case Axis::X: spin = {0.0f, -rotationSpeed * mouseSpeed.x, 0.0f}; break;
    case Axis::Y: spin = {rotationSpeed * mouseSpeed.y, 0.0f, 0.0f}; break;
    case Axis::Both: spin = {rotationSpeed * mouseSpeed.y, rotationSpeed * mouseSpeed.x, 0.0f}; break;
  }
  // World axes keep a drag turning the object the same way however it is already tilted.
  transform().Rotate(spin, platform::Transform::Space::World);
}

void DragRotateSlowDown::OnButtonDown() {
  isDragging = true;
  if (autoMoveAndRotate) autoMoveAndRotate->SetEnabled(false);
}

void DragRotateSlowDown::OnButtonUp() {
  isDragging = false;
  // The automatic spin resumes at once, so it overlaps the run-down of the drag.
  if (autoMoveAndRotate) autoMoveAndRotate->SetEnabled(true);
}

void DragRotateSlowDown::OnSliderChangeValue() {
  if (!_rotateSpeedSlider) return;
  rotationSpeed = _rotateSpeedSlider->value();
  if (_text) {
    char buf[32];
    // %g drops trailing zeros: 10 shows as "10", 2.5 as "2.5".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(rotationSpeed));
    _text->text = buf;
  }
}

void DragRotateSlowDown::Describe(platform::TypeBuilder<DragRotateSlowDown>& t) {
  t.Field("rotationSpeed", &DragRotateSlowDown::rotationSpeed)
      .Field("lerpSpeed", &DragRotateSlowDown::lerpSpeed)
      .Field("axis", &DragRotateSlowDown::axis)
      .Field("_rotateSpeedSlider", &DragRotateSlowDown::_rotateSpeedSlider)
      .Field("_text", &DragRotateSlowDown::_text)
      .Field("autoMoveAndRotate", &DragRotateSlowDown::autoMoveAndRotate);
  t.Call("OnButtonDown", &DragRotateSlowDown::OnButtonDown)
      .Call("OnButtonUp", &DragRotateSlowDown::OnButtonUp)
      .Call("OnSliderChangeValue", &DragRotateSlowDown::OnSliderChangeValue);
  // Takes a true/false value or a number, where anything but 0 counts as true.
  t.type().calls["StraightCharacter"] = [](platform::Behaviour& b, const platform::Value& v) {
    const bool* on = std::get_if<bool>(&v);
    static_cast<DragRotateSlowDown&>(b).StraightCharacter(on ? *on : platform::ValueAsFloat(v) != 0.0f);
  };
}

}  // namespace game
