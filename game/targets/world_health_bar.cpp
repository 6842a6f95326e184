/*
 * Shows a slider's value as the width of a box in the world. FindParts caches the components and
 * base colours; LateUpdate then fades, resizes and turns the bar, in that order, and leaves early
 * while the bar stays faded out. The colours must be read before the first fade, or a faded alpha
 * would become the base.
 */
#include "game/targets/world_health_bar.h"

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace game {

void WorldHealthBar::Start() { FindParts(); }

void WorldHealthBar::FindParts() {
  // Remember the boxes' own colours once; the fade scales their alpha from there.
  slider_ = GetComponent<platform::Slider>();
  group_ = GetComponent<platform::CanvasGroup>();
  if (platform::SceneObject* f = fill.Get()) {
    fillRenderer_ = f->GetComponent<platform::MeshRenderer>();
    if (platform::MeshRenderer* r = fillRenderer_.Get()) fillColor_ = r->color;
  }
  if (platform::SceneObject* b = background.Get()) {
    backgroundRenderer_ = b->GetComponent<platform::MeshRenderer>();
    if (platform::MeshRenderer* r = backgroundRenderer_.Get()) backgroundColor_ = r->color;
  }
  partsFound_ = true;
}

void WorldHealthBar::LateUpdate() {
  if (!partsFound_) FindParts();
  const platform::CanvasGroup* group = group_.Get();
  const float alpha = group ? group->alpha : 1.0f;
  const bool shown = alpha > 0.01f;
  // The frame in which the bar fades out still passes, so that Fade can switch the renderers off.
  if (!shown && !shownLastFrame_) return;  // still faded out: nothing to draw, nothing to turn
  shownLastFrame_ = shown;
  platform::MeshRenderer* fillRenderer = fillRenderer_.Get();
  Fade(fillRenderer, alpha, fillColor_);
  Fade(backgroundRenderer_.Get(), alpha, backgroundColor_);
  if (!shown) return;

  const platform::Slider* slider = slider_.Get();
  const float t = slider ? slider->normalizedValue() : 1.0f;
  platform::SceneObject* f = fill.Get();
  if (f && t != shownValue_) {
    shownValue_ = t;
    platform::Transform& ft = f->transform();
    const platform::Vec3 s = ft.localScale();
    ft.SetLocalScale({width * t, s.y, s.z});
    const platform::Vec3 p = ft.localPosition();
    // For a centred box one unit wide, width 2 and t 0.25 give scale 0.5 and x -0.75, so it spans
    // -1 to -0.5 and the left end stays at -1.
    ft.SetLocalPosition({-width * (1.0f - t) * 0.5f, p.y, p.z});  // shrinks toward its left end
  }

  if (!camera_) camera_ = manager().FindWithTag("MainCamera");
  if (platform::SceneObject* cam = camera_.Get()) {
    platform::Vec3 to = cam->transform().position() - transform().position();
    // Turns about the vertical only; the length test below skips a camera straight overhead, which
    // leaves no direction to face.
    to.y = 0.0f;
    if (to.SqrLength() > 1e-6f) transform().SetRotation(platform::Quat::LookRotation(to));
  }
}

void WorldHealthBar::Fade(platform::MeshRenderer* r, float alpha, const platform::Color& base) {
  if (!r) return;
  // Starts from the base colour each time, since scaling the current alpha would compound frame by
  // frame.
  r->color = base;
  r->color.a = base.a * alpha;
  r->SetEnabled(alpha > 0.01f);
}

void WorldHealthBar::Describe(platform::TypeBuilder<WorldHealthBar>& t) {
  t.Field("fill", &WorldHealthBar::fill).Field("background", &WorldHealthBar::background).Field("width", &WorldHealthBar::width);
}

}  // namespace game
