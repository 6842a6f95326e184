#pragma once
// WorldHealthBar: draws an animal's health bar above it in the world. The bar's value lives in a Slider
// on the same object (carmove writes it); this shows it by the width of the `fill` box (shrinking toward
// its left end), fades both boxes with the CanvasGroup on the object (the rifle fades it in while the
// animal is aimed at) and turns the bar to face the main camera (looked up once, and again only when it is gone).
// A bar that is faded out and stays so costs nothing per frame: it is neither resized nor turned.
// Relies on: Slider, CanvasGroup, MeshRenderer, the object tagged "MainCamera". Never: changes the value.
#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class CanvasGroup;
class MeshRenderer;
class Slider;
}

namespace game {

class WorldHealthBar final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> fill;        // the coloured box, a child of this object
  platform::Ref<platform::SceneObject> background;  // optional box behind it
  float width = 1.0f;                               // local units of the full bar

  void Start() override;
  void LateUpdate() override;

  static void Describe(platform::TypeBuilder<WorldHealthBar>& t);

 private:
  void FindParts();
  void Fade(platform::MeshRenderer* part, float alpha, const platform::Color& base);
  platform::Ref<platform::SceneObject> camera_;  // looked up again only once it is gone
  // The components it reads and writes each frame, found once at start (and again if one goes).
  platform::Ref<platform::Slider> slider_;
  platform::Ref<platform::CanvasGroup> group_;
  platform::Ref<platform::MeshRenderer> fillRenderer_, backgroundRenderer_;
  platform::Color fillColor_, backgroundColor_;
  bool partsFound_ = false;
  bool shownLastFrame_ = true;  // so the first frame hides a bar that starts faded out
  float shownValue_ = -1.0f;    // the normalised value the fill box was last sized for
};

}  // namespace game
