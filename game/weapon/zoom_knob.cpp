/*
 * Update first sets the knob from the slider, then adds a drag turn on top while startZoom is set.
 * Touch is read before the mouse, and both share startPosition as the point to compare with.
 */
#include "game/weapon/zoom_knob.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/slider.h"

namespace game {

namespace {
constexpr float kMouseDeadZonePixels = 0.2f;
}

void ZoomKnob::Update() {
  // A slider value of 0 gives -100 degrees, 0.5 gives -50 and 1 gives 0.
  if (slider) transform().SetLocalRotation(platform::Quat::Euler(0.0f, 0.0f, slider->value() * 100.0f - 100.0f));
  if (!startZoom) return;

  const platform::Input& input = engine()->input();
  if (input.touchCount() > 0) {
    const platform::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
      case platform::TouchPhase::Began:
        startPosition = {touch.position.x, touch.position.y, 0.0f};
        break;
      case platform::TouchPhase::Moved:
        // The finger is compared with where it went down, not with its last position, so moving
        // back up while still below the start keeps the same direction.
        Spin(touch.position.y < startPosition.y ? rotationSpeed : -rotationSpeed);
        break;
      case platform::TouchPhase::Ended:
        startZoom = false;
        break;
      default:
        break;
    }
    // While a finger is down the mouse is not read, so one drag cannot spin the knob twice.
    return;
  }
  const platform::Vec2 pointer = input.mousePosition();
  if (input.GetMouseButtonDown(0)) startPosition = {pointer.x, pointer.y, 0.0f};
  else if (input.GetMouseButton(0)) Spin(startPosition.y - pointer.y > kMouseDeadZonePixels ? rotationSpeed : -rotationSpeed);
  else if (input.GetMouseButtonUp(0)) startZoom = false;
}

// The step is added to the current rotation and is not scaled by frame time.
void ZoomKnob::Spin(float degrees) { transform().Rotate(platform::Vec3::Left() * degrees); }

void ZoomKnob::Zoom(bool /*start*/) {
  if (slider) slider->gameObject().SetActive(true);
}

void ZoomKnob::Describe(platform::TypeBuilder<ZoomKnob>& t) {
  t.Field("startZoom", &ZoomKnob::startZoom)
      .Field("rotationSpeed", &ZoomKnob::rotationSpeed)
      .Field("slider", &ZoomKnob::slider)
      .Field("startRot", &ZoomKnob::startRot)
      .Field("endRot", &ZoomKnob::endRot);
  // The value passed by the caller is dropped; Zoom ignores its argument anyway.
  t.type().calls["Zoom"] = [](platform::Behaviour& b, const platform::Value&) { static_cast<ZoomKnob&>(b).Zoom(true); };
}

}  // namespace game
