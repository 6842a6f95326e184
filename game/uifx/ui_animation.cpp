/*
 * Animates interface objects when they are shown, hidden or left on screen, mostly through
 * coroutines that start tweens and wait between them. The largest component records the rest
 * position, scale and alpha of its elements once, then derives its opening and closing animations
 * from those values, with one restartable coroutine for each group. A close also schedules the
 * hiding of a target object by timer. The smaller components replay tweens, blink an icon, or
 * switch objects on and off after a wait on scaled time.
 */
#include "game/uifx/ui_animation.h"

#include "game/core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tween.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::Vec2;

// The RectTransform pointer doubles as the tween's target, the same pointer the sequences pass to
// KillTweensOf before they start a new move.
platform::Tween MoveAnchored(platform::RectTransform& r, Vec2 to, float duration, platform::Ease ease,
                             platform::UpdateClock clock = platform::UpdateClock::Unscaled) {
  platform::RectTransform* p = &r;
  return platform::TweenVec2(p, [p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, to, duration)
      .SetEase(ease)
      .SetUpdate(clock);
}

// Changes alpha alone and leaves the other colour channels to the image. The caller names the
// clock because opening and closing fades run on different ones.
platform::Tween FadeImage(platform::Image& img, float alpha, float duration, platform::UpdateClock clock) {
  platform::Image* p = &img;
  return platform::TweenAlpha(p, [p] { return p->color; }, [p](platform::Color c) { p->color = c; }, alpha, duration)
      .SetEase(platform::Ease::Linear)
      .SetUpdate(clock);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// OnEnableUIAnimation

OnEnableUIAnimation::Slide OnEnableUIAnimation::SlideGroup(Group g) {
  // With an offset of 50, a left element starts at its rest position plus (-50, 0) and an upper
  // one at rest plus (0, 50). The moveSpeed values land in the duration field, so a larger one
  // makes a slower slide.
  const float d = _move_offset;
  switch (g) {
    case kLeft: return {&_rect_left, &_get_anchorpos_left, {-d, 0}, _left_delay, moveSpeedLeft, _ease_left, _is_left};
    case kRight: return {&_rect_right, &_get_anchorpos_right, {d, 0}, _right_delay, moveSpeedRight, _ease_right, _is_right};
    case kUp: return {&_rect_Up, &_get_anchorpos_up, {0, d}, _up_delay, moveSpeedUp, _ease_up, _is_up};
    // Takes kDown, but kScale and kFade would land here too, so callers pass just the four slide
    // groups.
    default: return {&_rect_down, &_get_anchorpos_down, {0, -d}, _down_delay, moveSpeedDown, _ease_Down, _is_down};
  }
}

// Must run while the elements still stand at their designed values, before a sequence moves,
// shrinks or fades them. Later runs reuse these values, so an interrupted animation cannot shift
// the rest state.
void OnEnableUIAnimation::Record() {
  for (Group g : {kLeft, kRight, kUp, kDown}) {
    Slide s = SlideGroup(g);
    s.rest->clear();
    // A null entry still stores a placeholder, which keeps both lists aligned by index. The
    // element lists must therefore keep their length and order after recording.
    for (const auto& r : *s.rects) s.rest->push_back(r ? r->anchoredPosition : Vec2{});
  }
  _get_scale.clear();
  for (const auto& o : _transform_scale) _get_scale.push_back(o ? o->transform().localScale() : platform::Vec3::One());
  _get_color.clear();
  for (const auto& i : _img_fade) _get_color.push_back(i ? i->color : platform::Color::White());
  getvalue = true;
}

// Stops the group's previous sequence first. Otherwise an opening still stepping through its
// elements would start tweens against a closing that has already begun.
void OnEnableUIAnimation::Restart(Group g, platform::Routine routine) {
  StopRoutine(running_[g]);
  running_[g] = StartRoutine(std::move(routine));
}

void OnEnableUIAnimation::OnEnable() {
  if (!getvalue) Record();
  for (Group g : {kLeft, kRight, kUp, kDown})
    if (SlideGroup(g).on) Restart(g, OpenSlide(g));
  if (_is_scale) Restart(kScale, OpenScale());
  if (_is_fade) Restart(kFade, OpenFade());
}

platform::Routine OnEnableUIAnimation::OpenSlide(Group g) {
  const Slide s = SlideGroup(g);
  if (s.rects->empty()) co_return;
  // Moves the whole group out at once, so that elements waiting for their turn do not show at rest
  // first. Tweens left from an earlier run are killed, as they would overwrite the new position.
  for (size_t i = 0; i < s.rects->size(); ++i)
    if (platform::RectTransform* r = (*s.rects)[i].Get()) {
      platform::Tweens::KillTweensOf(r);
      r->anchoredPosition = (*s.rest)[i] + s.offset;
    }
  co_await platform::WaitForEndOfFrame();
  // The wait follows each element, null ones included, and does not wait for the tween to finish.
  // With a delay of 0.1 and a duration of 0.5, three elements start at about 0, 0.1 and 0.2 s, and
  // the last arrives at about 0.7 s.
  for (size_t i = 0; i < s.rects->size(); ++i) {
    if (platform::RectTransform* r = (*s.rects)[i].Get()) MoveAnchored(*r, (*s.rest)[i], s.duration, s.ease);
    co_await platform::WaitForSecondsRealtime(s.delay);
  }
}

platform::Routine OnEnableUIAnimation::OpenScale() {
  if (_transform_scale.empty()) co_return;
  for (const auto& o : _transform_scale)
    if (SceneObject* s = o.Get()) {
      platform::Tweens::KillTweensOf(&s->transform());
      s->transform().SetLocalScale(platform::Vec3{});
    }
  co_await platform::WaitForEndOfFrame();
  for (size_t i = 0; i < _transform_scale.size(); ++i) {
    // Grows back to the recorded scale, which need not be one. scaleSpeed is passed as the tween's
    // duration.
    if (SceneObject* s = _transform_scale[i].Get())
      platform::Tweens::Scale(s->transform(), _get_scale[i], scaleSpeed).SetEase(_ease_Scale).SetUpdate(platform::UpdateClock::Unscaled);
    co_await platform::WaitForSecondsRealtime(_scale_delay);
  }
}

// Unlike the slide and scale openings, this starts its first tween without waiting for the end of
// the frame. Each image returns to its recorded alpha, so a half-transparent one stays half
// transparent.
platform::Routine OnEnableUIAnimation::OpenFade() {
  if (_img_fade.empty()) co_return;
  for (const auto& i : _img_fade)
    if (platform::Image* img = i.Get()) {
      platform::Tweens::KillTweensOf(img);
      img->color.a = 0.0f;
    }
  for (size_t i = 0; i < _img_fade.size(); ++i) {
    if (platform::Image* img = _img_fade[i].Get()) FadeImage(*img, _get_color[i].a, fadeSpeed, platform::UpdateClock::Unscaled);
    co_await platform::WaitForSecondsRealtime(_fade_delay);
  }
}

void OnEnableUIAnimation::Disable(SceneObject* target) {
  // Covers a close that comes before any showing: the closing slides index the rest lists, which
  // would still be empty.
  if (!getvalue) Record();
  go = target;
  for (Group g : {kLeft, kRight, kUp, kDown})
    if (SlideGroup(g).on) Restart(g, CloseSlide(g));
  if (_is_scale) Restart(kScale, CloseScale());
  if (_is_fade) Restart(kFade, CloseFade());
  // The timer does not watch the sequences, so popupDisableTime has to cover the longest group if
  // its animation is to be seen in full. The string matches the name registered in Describe;
  // rename both together.
  Invoke("disableObject", popupDisableTime);
}

void OnEnableUIAnimation::disableObject() {
  if (SceneObject* o = go.Get()) o->SetActive(false);
}

// Starts from wherever the element is now but aims at rest plus offset, so closing in the middle
// of an opening still ends at the usual place.
platform::Routine OnEnableUIAnimation::CloseSlide(Group g) {
  const Slide s = SlideGroup(g);
  for (size_t i = 0; i < s.rects->size(); ++i) {
    if (platform::RectTransform* r = (*s.rects)[i].Get()) {
      platform::Tweens::KillTweensOf(r);
      MoveAnchored(*r, (*s.rest)[i] + s.offset, s.duration, s.ease);
    }
    co_await platform::WaitForSecondsRealtime(s.delay);
  }
}

platform::Routine OnEnableUIAnimation::CloseScale() {
  for (const auto& o : _transform_scale) {
    if (SceneObject* s = o.Get()) {
      platform::Tweens::KillTweensOf(&s->transform());
      platform::Tweens::Scale(s->transform(), platform::Vec3{}, scaleSpeed).SetEase(_ease_Scale).SetUpdate(platform::UpdateClock::Unscaled);
    }
    co_await platform::WaitForSecondsRealtime(_scale_delay);
  }
}

platform::Routine OnEnableUIAnimation::CloseFade() {
  for (const auto& i : _img_fade) {
    if (platform::Image* img = i.Get()) {
      platform::Tweens::KillTweensOf(img);
      // The closing fade runs on scaled time: it holds while the game is paused.
      FadeImage(*img, 0.0f, fadeSpeed, platform::UpdateClock::Scaled);
    }
    co_await platform::WaitForSecondsRealtime(_fade_delay);
  }
}

void OnEnableUIAnimation::Describe(platform::TypeBuilder<OnEnableUIAnimation>& t) {
  using C = OnEnableUIAnimation;
  t.Field("_rect_left", &C::_rect_left).Field("_rect_right", &C::_rect_right).Field("_rect_Up", &C::_rect_Up)
      .Field("_rect_down", &C::_rect_down).Field("_transform_scale", &C::_transform_scale).Field("_img_fade", &C::_img_fade)
      .Field("_left_delay", &C::_left_delay).Field("_right_delay", &C::_right_delay).Field("_up_delay", &C::_up_delay)
      .Field("_down_delay", &C::_down_delay).Field("_scale_delay", &C::_scale_delay).Field("_fade_delay", &C::_fade_delay)
      .Field("moveSpeedLeft", &C::moveSpeedLeft).Field("moveSpeedRight", &C::moveSpeedRight).Field("moveSpeedUp", &C::moveSpeedUp)
      .Field("moveSpeedDown", &C::moveSpeedDown).Field("scaleSpeed", &C::scaleSpeed).Field("fadeSpeed", &C::fadeSpeed)
      .Field("_ease_left", &C::_ease_left).Field("_ease_right", &C::_ease_right).Field("_ease_up", &C::_ease_up)
      .Field("_ease_Down", &C::_ease_Down).Field("_ease_Scale", &C::_ease_Scale)
      .Field("_is_left", &C::_is_left).Field("_is_right", &C::_is_right).Field("_is_up", &C::_is_up)
      .Field("_is_down", &C::_is_down).Field("_is_scale", &C::_is_scale).Field("_is_fade", &C::_is_fade)
      .Field("_move_offset", &C::_move_offset).Field("popupDisableTime", &C::popupDisableTime);
  t.Call("disableObject", &C::disableObject);
}

// ---------------------------------------------------------------------------------------------------
// PlayTween, MainMenuBtnTween, ReverseAnim

void PlayTween::OnEnable() {
  // The image is optional. If there is one, it is off during the reset and on again before the
  // tween plays, so it ends enabled even if it was disabled before.
  auto* image = GetComponent<platform::Image>();
  auto restart = [image](platform::UiTweener& tween) {
    if (image) image->SetEnabled(false);
    tween.ResetToBeginning();
    if (image) image->SetEnabled(true);
    tween.PlayForward();
  };
  if (auto* move = GetComponent<platform::UiTweenPosition>()) restart(*move);
  if (auto* scale = GetComponent<platform::UiTweenScale>()) restart(*scale);
}

void PlayTween::Describe(platform::TypeBuilder<PlayTween>& /*t*/) {}

void MainMenuBtnTween::Update() {
  if (currentDelay > 0.0f) {
    currentDelay -= 1.0f;
    return;
  }
  currentInterval += platform::Engine::Current().clock().deltaTime();
  // The comparison is strict and the reset drops the excess. With an interval of 1 and frames of
  // 0.25 s, the fourth frame reaches exactly 1 and does nothing; the fifth switches at 1.25 and
  // counting restarts from 0.
  if (currentInterval > interval) {
    currentInterval = 0.0f;
    SwitchColor();
  }
  // With the default interval of 1 this gives 0, so no frame is skipped and currentInterval adds
  // up every frame's time.
  currentDelay = interval - 1.0f;
}

// isOn tells which colour the icon is at or heading for, so the tween aims at the opposite one.
// The flag flips even when the icon is missing, which keeps the rhythm.
void MainMenuBtnTween::SwitchColor() {
  if (platform::Image* img = icon.Get()) {
    platform::Tweens::KillTweensOf(img);
    platform::TweenColor(img, [img] { return img->color; }, [img](platform::Color c) { img->color = c; }, isOn ? offColor : onColor,
                         interval);
  }
  isOn = !isOn;
}

void MainMenuBtnTween::Describe(platform::TypeBuilder<MainMenuBtnTween>& t) {
  t.Field("icon", &MainMenuBtnTween::icon).Field("onColor", &MainMenuBtnTween::onColor).Field("offColor", &MainMenuBtnTween::offColor)
      .Field("isOn", &MainMenuBtnTween::isOn).Field("interval", &MainMenuBtnTween::interval).Field("delay", &MainMenuBtnTween::delay);
  t.Call("SwitchColor", &MainMenuBtnTween::SwitchColor);
}

void ReverseAnim::OnEnable() { StartRoutine(Play()); }

platform::Routine ReverseAnim::Play() {
  auto* scale = GetComponent<platform::UiTweenScale>();
  if (!scale) co_return;
  // The component may be destroyed during the wait, so it is looked up again through the Ref
  // afterwards instead of using the raw pointer.
  Ref<platform::UiTweenScale> tween(scale);
  scale->PlayForward();
  co_await platform::WaitForSeconds(kHold);
  if (platform::UiTweenScale* s = tween.Get()) s->PlayBackward();
}

void ReverseAnim::Describe(platform::TypeBuilder<ReverseAnim>& /*t*/) {}

// ---------------------------------------------------------------------------------------------------
// EnableOrDisable, DisableMe, objfase

void EnableOrDisable::OnEnable() {
  // Without a game manager the challenge text is hidden, the same as in any other mode.
  const GameManager* gm = GameManager::instance.Get();
  if (SceneObject* text = challengeModeText.Get())
    text->SetActive(gm && gm->levelModes == GameManager::LevelType::ChallangeMode);
  if (SceneObject* b = button.Get()) b->SetActive(false);
  StartRoutine(ShowButton());
}

void EnableOrDisable::OnDisable() {
  if (SceneObject* b = button.Get()) b->SetActive(false);
}

// Hiding this object during the wait ends the sequence, so the button stays hidden until a later
// showing has waited its full time.
platform::Routine EnableOrDisable::ShowButton() {
  co_await platform::WaitForSeconds(kButtonDelay);
  if (SceneObject* b = button.Get()) b->SetActive(true);
}

void EnableOrDisable::Describe(platform::TypeBuilder<EnableOrDisable>& t) {
  t.Field("button", &EnableOrDisable::button).Field("challengeModeText", &EnableOrDisable::challengeModeText);
}

void DisableMe::OnEnable() { StartRoutine(Countdown()); }

platform::Routine DisableMe::Countdown() {
  co_await platform::WaitForSeconds(time);
  // Destroying removes the whole object, not just this component. A deactivated object can be
  // shown again, and OnEnable then starts a new countdown.
  if (destroy) platform::Engine::Current().scenes().Destroy(&gameObject());
  else gameObject().SetActive(false);
}

void DisableMe::Describe(platform::TypeBuilder<DisableMe>& t) {
  t.Field("destroy", &DisableMe::destroy).Field("time", &DisableMe::time);
}

void objfase::Start() { StartRoutine(Countdown()); }

// Null entries are skipped, and with an empty list the object simply hides itself once offtimer
// has passed.
platform::Routine objfase::Countdown() {
  co_await platform::WaitForSeconds(offtimer);
  // The listed objects first: hiding this object ends this sequence.
  for (const auto& o : obje_tre)
    if (SceneObject* s = o.Get()) s->SetActive(true);
  gameObject().SetActive(false);
}

void objfase::Describe(platform::TypeBuilder<objfase>& t) {
  t.Field("offtimer", &objfase::offtimer).Field("obje_tre", &objfase::obje_tre);
}

// ---------------------------------------------------------------------------------------------------

}  // namespace game
