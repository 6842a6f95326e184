#pragma once
// Slider: a value between minValue and maxValue (rounded when wholeNumbers), set from code or by
// pressing and dragging along the slider's own rectangle (left to right, right to left, bottom to top or
// top to bottom). A change runs the onValueChanged bindings (which get the new value unless they carry
// their own argument) and the callbacks added in code. The fill rectangle's anchors and the handle's
// anchors follow the value, so the front end shows it through ordinary images.
// The value is only changed through SetValue, so that the visuals and the callbacks never miss a change.
#include <functional>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace platform {

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  std::vector<BoundCall> onValueChanged;

  [[nodiscard]] float value() const noexcept { return value_; }
  // Clamps (and rounds) the value; when it changes, bindings and callbacks run.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float normalizedValue() const noexcept;  // 0..1 between min and max
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }
  void SetMinMax(float minV, float maxV);
  void AddListener(std::function<void(float)> callback) { listeners_.push_back(std::move(callback)); }

  void Awake() override;
  [[nodiscard]] bool WantsDrag() const noexcept override { return true; }
  [[nodiscard]] bool DragsAtOnce() const noexcept override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

  static void Describe(TypeBuilder<Slider>& t);

 private:
  [[nodiscard]] float Constrain(float v) const noexcept;
  void SetFromScreen(Vec2 pixels);
  void UpdateVisuals();
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> listeners_;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Slider::Direction> {
  static inline const std::vector<std::string> names = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

}  // namespace platform
