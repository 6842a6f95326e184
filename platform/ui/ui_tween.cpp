/*
 * Drives one progress value from 0 to 1 through a single tween and hands each eased step to the
 * subclass's Sample, which writes a position or a scale. Play calls create the tween on demand and
 * afterwards steer that same one in either direction. Both ends of the run meet in Finished, which
 * runs the bindings before the code callbacks. Hiding the object pauses the tween, and showing it
 * again resumes or restarts it.
 */
#include "platform/ui/ui_tween.h"

#include "platform/scene/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_values.h"

namespace platform {

void UiTweener::EnsureTween() {
  if (tween_.IsActive()) return;
  // Auto-kill is off so the tween outlives its completion and can still be played backwards from
  // the end.
  tween_ = TweenFloatFromTo(this, 0.0f, 1.0f, duration, [this](float p) { Sample(p); })
               .SetEase(ease)
               .SetDelay(delay)
               .SetUpdate(ignoreTimeScale ? UpdateClock::Unscaled : UpdateClock::Scaled)
               .SetAutoKill(false)
               .OnComplete([this] { Finished(); })
               .OnRewind([this] { Finished(); });
}

void UiTweener::PlayForward() {
  if (tween_.IsActive()) {
    tween_.PlayForward();
    return;
  }
  EnsureTween();  // a new tween plays forwards from the start
}

void UiTweener::PlayBackward() {
  if (!tween_.IsActive()) {
    // Never played: it starts from the end.
    EnsureTween();
    // Complete jumps to the end and would report a finish nobody played, so Finished is muted
    // during the jump.
    silent_ = true;
    tween_.Complete();
    silent_ = false;
  }
  tween_.PlayBackwards();
}

void UiTweener::ResetToBeginning() {
  tween_.Kill();
  tween_ = Tween{};
  // Killing the tween writes no value, so the start is sampled by hand, through the ease like any
  // other step.
  Sample(Evaluate(ease, 0.0f));
}

void UiTweener::Finished() {
  if (silent_) return;
  InvokeBoundCalls(onFinished, Value{}, name() + " (tween)");
  // Looping over a copy lets a callback add another listener without invalidating the iteration.
  const std::vector<std::function<void()>> copy = listeners_;
  for (const auto& l : copy) l();
}

void UiTweener::OnEnable() {
  if (playOnEnable) {
    ResetToBeginning();
    PlayForward();
  } else if (resumeOnEnable_) {
    tween_.Play();
  }
  resumeOnEnable_ = false;
}

void UiTweener::OnDisable() {
  // Must be read before Pause, after which the tween no longer counts as playing.
  resumeOnEnable_ = tween_.IsPlaying();
  tween_.Pause();
}

void UiTweener::OnDestroy() { tween_.Kill(); }

void UiTweener::Describe(TypeBuilder<UiTweener>& t) {
  t.Field("duration", &UiTweener::duration);
  t.Field("delay", &UiTweener::delay);
  t.Field("ease", &UiTweener::ease);
  t.Field("ignoreTimeScale", &UiTweener::ignoreTimeScale);
  t.Field("playOnEnable", &UiTweener::playOnEnable);
  t.Field("onFinished", &UiTweener::onFinished);
  t.Call("PlayForward", &UiTweener::PlayForward);
  t.Call("PlayBackward", &UiTweener::PlayBackward);
  t.Call("ResetToBeginning", &UiTweener::ResetToBeginning);
}

void UiTweenPosition::Sample(float p) { transform().SetLocalPosition(Vec3::LerpUnclamped(from, to, p)); }

void UiTweenPosition::Describe(TypeBuilder<UiTweenPosition>& t) {
  t.Inherits<UiTweener>();
  t.Field("from", &UiTweenPosition::from);
  t.Field("to", &UiTweenPosition::to);
}

void UiTweenScale::Sample(float p) { transform().SetLocalScale(Vec3::LerpUnclamped(from, to, p)); }

void UiTweenScale::Describe(TypeBuilder<UiTweenScale>& t) {
  t.Inherits<UiTweener>();
  t.Field("from", &UiTweenScale::from);
  t.Field("to", &UiTweenScale::to);
}

}  // namespace platform
