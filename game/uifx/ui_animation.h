#pragma once
// Interface animation components: small behaviours the designers put on interface objects.
//   OnEnableUIAnimation  on show, slides groups of elements in from the sides, grows one group from zero
//                        and fades one in, element after element; Disable(go) plays it all back and hides go
//   PlayTween            on show, restarts the object's position and scale tweens from their start
//   MainMenuBtnTween     blinks an icon between two colours
//   ReverseAnim          on show, plays the object's scale tween forward and 4 s later backward
//   EnableOrDisable      on show, hides a button for 1.5 s and shows the challenge-mode text in that mode
//   DisableMe            on show, hides (or removes) its object after a while
//   objfase              at start, after a while hides itself and shows other objects
// OnEnableUIAnimation works on real time (panels animate on paused screens); the others wait on scaled
// time and stand still while the game is paused.
// Relies on: RectTransform, Image, the toolkit's UiTweenPosition / UiTweenScale, the tweening module, the
// level controller's level type (EnableOrDisable). Never: holds game state.
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

class OnEnableUIAnimation final : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::RectTransform>> _rect_left, _rect_right, _rect_Up, _rect_down;
  std::vector<platform::Ref<platform::SceneObject>> _transform_scale;
  std::vector<platform::Ref<platform::Image>> _img_fade;
  float _left_delay = 0.0f, _right_delay = 0.0f, _up_delay = 0.0f, _down_delay = 0.0f, _scale_delay = 0.0f, _fade_delay = 0.0f;
  float moveSpeedLeft = 0.5f, moveSpeedRight = 0.5f, moveSpeedUp = 0.5f, moveSpeedDown = 0.5f, scaleSpeed = 0.5f, fadeSpeed = 0.5f;
  platform::Ease _ease_left = platform::Ease::OutBack, _ease_right = platform::Ease::OutBack, _ease_up = platform::Ease::OutBack,
                 _ease_Down = platform::Ease::OutBack, _ease_Scale = platform::Ease::OutBack;
  bool _is_left = false, _is_right = false, _is_up = false, _is_down = false, _is_scale = false, _is_fade = false;
  float _move_offset = 50.0f;
  float popupDisableTime = 0.5f;

  // Rest values, recorded at the first showing.
  bool getvalue = false;
  std::vector<platform::Vec2> _get_anchorpos_left, _get_anchorpos_right, _get_anchorpos_up, _get_anchorpos_down;
  std::vector<platform::Vec3> _get_scale;
  std::vector<platform::Color> _get_color;
  platform::Ref<platform::SceneObject> go;  // hidden after Disable

  void OnEnable() override;
  // Plays every enabled group's closing animation and hides `target` after popupDisableTime seconds.
  void Disable(platform::SceneObject* target);
  void disableObject();

  static void Describe(platform::TypeBuilder<OnEnableUIAnimation>& t);

 private:
  enum Group { kLeft, kRight, kUp, kDown, kScale, kFade, kGroups };
  struct Slide {
    std::vector<platform::Ref<platform::RectTransform>>* rects;
    std::vector<platform::Vec2>* rest;
    platform::Vec2 offset;
    float delay, duration;
    platform::Ease ease;
    bool on;
  };
  [[nodiscard]] Slide SlideGroup(Group g);
  void Record();
  platform::Routine OpenSlide(Group g);
  platform::Routine OpenScale();
  platform::Routine OpenFade();
  platform::Routine CloseSlide(Group g);
  platform::Routine CloseScale();
  platform::Routine CloseFade();
  void Restart(Group g, platform::Routine routine);
  platform::RoutineHandle running_[kGroups];
};

class PlayTween final : public platform::Behaviour {
 public:
  void OnEnable() override;
  static void Describe(platform::TypeBuilder<PlayTween>& t);
};

class MainMenuBtnTween final : public platform::Behaviour {
 public:
  platform::Ref<platform::Image> icon;
  platform::Color onColor = platform::Color::White();
  platform::Color offColor{1, 1, 1, 0.3f};
  bool isOn = true;
  float interval = 1.0f;  // seconds of one colour change
  float delay = 0.0f;     // not read
  float currentDelay = 0.0f;     // frames still to skip
  float currentInterval = 0.0f;  // seconds accumulated

  void Update() override;
  void SwitchColor();
  static void Describe(platform::TypeBuilder<MainMenuBtnTween>& t);
};

class ReverseAnim final : public platform::Behaviour {
 public:
  static constexpr float kHold = 4.0f;  // scaled seconds before playing back
  void OnEnable() override;
  static void Describe(platform::TypeBuilder<ReverseAnim>& t);

 private:
  platform::Routine Play();
};

class EnableOrDisable final : public platform::Behaviour {
 public:
  static constexpr float kButtonDelay = 1.5f;  // scaled seconds
  platform::Ref<platform::SceneObject> button, challengeModeText;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::TypeBuilder<EnableOrDisable>& t);

 private:
  platform::Routine ShowButton();
};

class DisableMe final : public platform::Behaviour {
 public:
  bool destroy = false;
  float time = 1.0f;  // scaled seconds
  void OnEnable() override;
  static void Describe(platform::TypeBuilder<DisableMe>& t);

 private:
  platform::Routine Countdown();
};

class objfase final : public platform::Behaviour {
 public:
  float offtimer = 1.0f;  // scaled seconds
  std::vector<platform::Ref<platform::SceneObject>> obje_tre;
  void Start() override;
  static void Describe(platform::TypeBuilder<objfase>& t);

 private:
  platform::Routine Countdown();
};

}  // namespace game
