#pragma once
// The touch-input layer: on-screen controls that turn presses into Input's virtual buttons and axes.
//   TouchPad  a named virtual button (the right-hand look area is "RightTouchPad"). It is held while a
//             finger (or the mouse) that went down inside its rectangle is still down, wherever it has
//             moved since; a finger that went down elsewhere never holds it. While held it sets
//             Input::GetButton(buttonName), and, when axis names are given, adds that finger's movement
//             this frame (pixels x axisScale) to those virtual axes. contactId() says which finger it is
//             (a touch's finger id, or UiSystem::kMouseContactId).
//   Joystick  an on-screen movement stick: pressing inside its rectangle and dragging moves the value
//             (horizontal, vertical) in [-1, 1] by the offset from the rectangle's centre over
//             movementRange units, kept within the unit circle; it adds the values to the virtual axes
//             "Horizontal" and "Vertical" (names configurable) and returns to 0 on release. The optional
//             knob follows the value (its anchoredPosition = rest + value x movementRange).
// A pad's button (and axes) are known to Input from the moment the pad exists, shown or not: reading one
// that is not held reads false, quietly. Both count as raycast targets on their own rectangles (no image
// needed) in drawing order, and reset when disabled. They register with the UiSystem while enabled; UiSystem calls FeedVirtualInput each
// frame right after the presses were dispatched.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

class TouchPad final : public Behaviour, public PointerHandler, public VirtualInputSource {
 public:
  std::string buttonName = "RightTouchPad";
  std::string horizontalAxisName;  // empty: no axis
  std::string verticalAxisName;    // empty: no axis
  float axisScale = 0.1f;          // axis units per pixel of movement

  [[nodiscard]] bool held() const noexcept { return held_; }
  [[nodiscard]] int contactId() const noexcept { return contactId_; }
  // Pixels the holding contact moved this frame.
  [[nodiscard]] Vec2 frameDelta() const noexcept { return frameDelta_; }

  void OnCreated() override;
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] bool WantsPress() const noexcept override { return true; }
  [[nodiscard]] bool WantsDrag() const noexcept override { return true; }
  [[nodiscard]] bool DragsAtOnce() const noexcept override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void FeedVirtualInput(Input& input) override;

  static void Describe(TypeBuilder<TouchPad>& t);

 private:
  void RegisterNames(Input& input) const;
  bool held_ = false;
  int contactId_ = 0;
  Vec2 frameDelta_;     // shown for this frame
  Vec2 pendingDelta_;   // gathered from drags since the last feed
};

class Joystick final : public Behaviour, public PointerHandler, public VirtualInputSource {
 public:
  enum class Axes { Both, OnlyHorizontal, OnlyVertical };

  float movementRange = 100.0f;  // interface units from the centre to full deflection
  Axes axes = Axes::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  Ref<RectTransform> knob;

  [[nodiscard]] float horizontal() const noexcept { return value_.x; }  // -1..1
  [[nodiscard]] float vertical() const noexcept { return value_.y; }    // -1..1
  [[nodiscard]] Vec2 value() const noexcept { return value_; }
  [[nodiscard]] bool held() const noexcept { return held_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] bool WantsPress() const noexcept override { return true; }
  [[nodiscard]] bool WantsDrag() const noexcept override { return true; }
  [[nodiscard]] bool DragsAtOnce() const noexcept override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void FeedVirtualInput(Input& input) override;

  static void Describe(TypeBuilder<Joystick>& t);

 private:
  void MoveTo(Vec2 pixels);
  void Release();
  void PlaceKnob();
  Vec2 value_;
  bool held_ = false;
  int contactId_ = 0;
  Vec2 knobRest_;
  bool knobRestKnown_ = false;
};

template <>
struct EnumNames<Joystick::Axes> {
  static inline const std::vector<std::string> names = {"Both", "OnlyHorizontal", "OnlyVertical"};
};

}  // namespace platform
