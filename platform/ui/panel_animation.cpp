/*
 * Turns one progress value, 0 for the closed look and 1 for the rest look, into scale, alpha and
 * position. Awake records the rest pose, a single reusable tween drives Sample, and Reached
 * reports whichever end the tween arrives at. Open and Close only flip open_ and the tween's
 * direction, so a change of mind midway turns back from the current look.
 */
#include "platform/ui/panel_animation.h"

#include "platform/scene/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_values.h"
#include "platform/ui/canvas.h"

namespace platform {

void PanelAnimation::Awake() {
  restScale_ = transform().localScale();
  restPosition_ = transform().localPosition();
  restKnown_ = true;
  if (fade && !GetComponent<CanvasGroup>()) gameObject().AddComponent<CanvasGroup>();
}

// Each look is computed from the stored rest pose, not the current one, so repeated calls don't
// drift. With closedScale 0.5, p = 0.5 gives 0.75 of the rest scale. Only alpha is clamped; a p
// outside 0..1 carries through to scale and position.
void PanelAnimation::Sample(float p) {
  if (!restKnown_) return;
  if (scale) {
    const float s = closedScale + (1.0f - closedScale) * p;
    transform().SetLocalScale(restScale_ * s);
  }
  if (fade) {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    if (!g && !gameObject().IsBeingDestroyed()) g = gameObject().AddComponent<CanvasGroup>();
    if (g) g->alpha = Clamp01(p);
  }
  if (slide != Slide::None) {
    Vec3 away;
    switch (slide) {
      case Slide::Left: away = {-slideDistance, 0, 0}; break;
      case Slide::Right: away = {slideDistance, 0, 0}; break;
      case Slide::Up: away = {0, slideDistance, 0}; break;
      case Slide::Down: away = {0, -slideDistance, 0}; break;
      case Slide::None: break;
    }
    // Sliding Left by 300 at p = 0.25 puts the panel 225 units left of rest.
    transform().SetLocalPosition(restPosition_ + away * (1.0f - p));
  }
}

void PanelAnimation::EnsureTween(bool fromOpen) {
  if (tween_.IsActive()) return;
  // Auto-kill is off so that the finished tween can still be played backwards by Close.
  tween_ = TweenFloatFromTo(this, 0.0f, 1.0f, duration, [this](float p) { Sample(p); })
               .SetEase(ease)
               .SetUpdate(ignoreTimeScale ? UpdateClock::Unscaled : UpdateClock::Scaled)
               .SetAutoKill(false)
               .OnComplete([this] { Reached(true); })
               .OnRewind([this] { Reached(false); });
  if (fromOpen) {
    // A panel already at rest needs a tween standing at its end before it can play back; silent_
    // keeps that jump from being reported as an opening.
    silent_ = true;
    tween_.Complete();
    silent_ = false;
  }
}

void PanelAnimation::Open() {
  if (open_) return;  // open or opening already
  open_ = true;
  if (tween_.IsActive()) tween_.PlayForward();
  else EnsureTween(false);
}

void PanelAnimation::Close() {
  if (!open_) return;
  open_ = false;
  EnsureTween(true);
  tween_.PlayBackwards();
}

void PanelAnimation::Toggle() {
  if (open_) Close();
  else Open();
}

void PanelAnimation::Reached(bool opened) {
  if (silent_) return;
  InvokeBoundCalls(opened ? onOpened : onClosed, Value{}, name() + " (PanelAnimation)");
  // Iterates over a copy, so a listener may register another one without invalidating the loop.
  const std::vector<std::function<void()>> copy = opened ? openedListeners_ : closedListeners_;
  for (const auto& l : copy) l();
  // open_ is checked again because a callback above may have reopened the panel.
  if (!opened && hideWhenClosed && !open_) gameObject().SetActive(false);
}

void PanelAnimation::OnEnable() {
  if (!playOnEnable) return;
  tween_.Kill();
  tween_ = Tween{};
  Sample(0.0f);
  // Set directly, since Open() returns early when open_ is already true.
  open_ = true;
  EnsureTween(false);
}

void PanelAnimation::OnDisable() {
  // A hidden panel comes back at rest (or replays its opening when it plays on enable).
  tween_.Kill();
  tween_ = Tween{};
  if ((!open_ || !playOnEnable) && !gameObject().IsBeingDestroyed()) Sample(1.0f);
  open_ = true;
}

// The tween's callbacks capture this, so it must not outlive the component.
void PanelAnimation::OnDestroy() { tween_.Kill(); }

void PanelAnimation::Describe(TypeBuilder<PanelAnimation>& t) {
  t.Field("duration", &PanelAnimation::duration);
  t.Field("ease", &PanelAnimation::ease);
  t.Field("scale", &PanelAnimation::scale);
  t.Field("closedScale", &PanelAnimation::closedScale);
  t.Field("fade", &PanelAnimation::fade);
  t.Field("slide", &PanelAnimation::slide);
  t.Field("slideDistance", &PanelAnimation::slideDistance);
  t.Field("ignoreTimeScale", &PanelAnimation::ignoreTimeScale);
  t.Field("playOnEnable", &PanelAnimation::playOnEnable);
  t.Field("hideWhenClosed", &PanelAnimation::hideWhenClosed);
  t.Field("onOpened", &PanelAnimation::onOpened);
  t.Field("onClosed", &PanelAnimation::onClosed);
  t.Call("Open", &PanelAnimation::Open);
  t.Call("Close", &PanelAnimation::Close);
  t.Call("Toggle", &PanelAnimation::Toggle);
}

}  // namespace platform
