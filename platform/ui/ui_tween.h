#pragma once
// UiTweener, UiTweenPosition and UiTweenScale: the interface toolkit's tween components. Each animates
// one value of its object from `from` to `to` over `duration` seconds after `delay`, with an easing curve
// by name ("OutBack"), on real time unless ignoreTimeScale is off (panels animate on paused screens).
//   PlayForward()   towards `to` from where it is (from `from` the first time); nothing when already there
//   PlayBackward()  towards `from` from where it is (from `to` when it never played)
//   ResetToBeginning()  stops and puts the value at `from`
// Reaching either end runs the onFinished bindings and the callbacks added in code. With playOnEnable the
// tween restarts from `from` each time its object is shown; hiding the object pauses it.
//   UiTweenPosition animates the Transform's local position (for interface objects an offset from their
//                   anchored place, in the parent's units: from [0, -300, 0] to [0, 0, 0] slides up into
//                   place);
//   UiTweenScale    animates the Transform's local scale.
// Built on the tweening module (platform/tween): each component owns one progress tween, targeted at
// the component, so removing the component stops it quietly.
#include <functional>
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/bound_call.h"

namespace platform {

template <class C>
class TypeBuilder;

class UiTweener : public Behaviour {
 public:
  float duration = 1.0f;  // seconds
  float delay = 0.0f;     // seconds before the first play moves anything
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = true;
  bool playOnEnable = false;
  std::vector<BoundCall> onFinished;

  void PlayForward();
  void PlayBackward();
  void ResetToBeginning();
  [[nodiscard]] bool isPlaying() const noexcept { return tween_.IsPlaying(); }
  // Seconds a full play takes, delay included.
  [[nodiscard]] float totalDuration() const noexcept { return delay + duration; }
  void AddOnFinished(std::function<void()> callback) { listeners_.push_back(std::move(callback)); }
  [[nodiscard]] const std::vector<std::function<void()>>& finishedCallbacks() const noexcept { return listeners_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<UiTweener>& t);

 protected:
  UiTweener() = default;
  // Writes the value at eased progress p (0 at `from`, 1 at `to`; may overshoot with OutBack).
  virtual void Sample(float p) = 0;

 private:
  void EnsureTween();
  void Finished();
  Tween tween_;
  bool silent_ = false;
  bool resumeOnEnable_ = false;
  std::vector<std::function<void()>> listeners_;
};

class UiTweenPosition final : public UiTweener {
 public:
  Vec3 from;
  Vec3 to;
  static void Describe(TypeBuilder<UiTweenPosition>& t);

 protected:
  void Sample(float p) override;
};

class UiTweenScale final : public UiTweener {
 public:
  Vec3 from{1, 1, 1};
  Vec3 to{1, 1, 1};
  static void Describe(TypeBuilder<UiTweenScale>& t);

 protected:
  void Sample(float p) override;
};

}  // namespace platform
