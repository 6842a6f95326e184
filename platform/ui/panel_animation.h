#pragma once
// PanelAnimation: the open/close animation of a panel (menus, pop-ups, the fade overlay). Opening plays
// from the closed look to the panel's rest look; closing plays back. The looks, from the settings:
//   scale  the local scale grows from closedScale x rest scale to the rest scale
//   fade   a CanvasGroup's alpha (added when the object has none) rises from 0 to 1
//   slide  the local position comes from slideDistance units off to one side (Left, Right, Up, Down)
// playOnEnable: each time the object is shown it opens from closed. Toggle() opens a closed (or closing)
// panel and closes an open (or opening) one; the main menu's buttons are toggled this way. Closing can
// hide the object at its end (hideWhenClosed). AnimationLength() is what callers wait for a transition.
// Runs on real time unless ignoreTimeScale is off. Built on the tweening module: one progress tween per
// component, targeted at the component.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/bound_call.h"

namespace platform {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

class PanelAnimation final : public Behaviour {
 public:
  enum class Slide { None, Left, Right, Up, Down };

  float duration = 0.3f;  // seconds, each way
  Ease ease = Ease::OutQuad;
  bool scale = true;
  float closedScale = 0.0f;  // times the rest scale
  bool fade = false;
  Slide slide = Slide::None;
  float slideDistance = 300.0f;  // interface units
  bool ignoreTimeScale = true;
  bool playOnEnable = true;
  bool hideWhenClosed = false;
  std::vector<BoundCall> onOpened;
  std::vector<BoundCall> onClosed;

  void Open();
  void Close();
  void Toggle();
  // Open or opening.
  [[nodiscard]] bool isOpen() const noexcept { return open_; }
  [[nodiscard]] bool isPlaying() const noexcept { return tween_.IsPlaying(); }
  // Seconds one way takes.
  [[nodiscard]] float AnimationLength() const noexcept { return duration; }
  void AddOnOpened(std::function<void()> callback) { openedListeners_.push_back(std::move(callback)); }
  void AddOnClosed(std::function<void()> callback) { closedListeners_.push_back(std::move(callback)); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<PanelAnimation>& t);

 private:
  void EnsureTween(bool fromOpen);
  void Sample(float p);
  void Reached(bool opened);
  Tween tween_;
  bool open_ = true;
  bool silent_ = false;
  Vec3 restScale_{1, 1, 1};
  Vec3 restPosition_;
  bool restKnown_ = false;
  std::vector<std::function<void()>> openedListeners_;
  std::vector<std::function<void()>> closedListeners_;
};

template <>
struct EnumNames<PanelAnimation::Slide> {
  static inline const std::vector<std::string> names = {"None", "Left", "Right", "Up", "Down"};
};

}  // namespace platform
