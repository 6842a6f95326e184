#pragma once
// DragRotateSlowDown: a drag-to-spin viewer (the menu's rifle showcase). While the pointer is held on the
// viewer area the pointer's movement sets the spin; released, the spin slows down at a rate set by
// lerpSpeed. Runs every physics step. While dragging, the automatic spin component is paused.
// Relies on: the pointer axes "Mouse X" / "Mouse Y", the interface's slider and text. Never: reads touches
// directly (touches drive the pointer).
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Slider;
class Text;
template <class E>
struct EnumNames;
}  // namespace platform

namespace game {

class DragRotateSlowDown final : public platform::Behaviour {
 public:
  enum class Axis { X = 0, Y = 1, Both = 2 };

  float rotationSpeed = 10.0f;  // degrees per unit of pointer axis, per physics step
  float lerpSpeed = 1.0f;       // 1/s: how fast the spin slows after release
  platform::Vec3 mouseSpeed;    // the spin, pointer axis units
  bool isDragging = false;
  Axis axis = Axis::Both;
  platform::Ref<platform::Slider> _rotateSpeedSlider;
  platform::Ref<platform::Text> _text;
  bool b_BacktoIdentity = false;                       // stored only
  platform::Ref<platform::Behaviour> autoMoveAndRotate;  // the automatic spin, paused while dragging

  void FixedUpdate() override;
  void OnButtonDown();
  void OnButtonUp();
  void OnSliderChangeValue();
  void StraightCharacter(bool b) { b_BacktoIdentity = b; }

  static void Describe(platform::TypeBuilder<DragRotateSlowDown>& t);
};

}  // namespace game

namespace platform {
template <>
struct EnumNames<game::DragRotateSlowDown::Axis> {
  static inline const std::vector<std::string> names = {"X", "Y", "Both"};
};
}  // namespace platform
