#include "game/targets/world_health_bar.h"

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace game {

void WorldHealthBar::Start() {
  // Remember the boxes' own colours once; the fade scales their alpha from there.
  if (platform::SceneObject* f = fill.Get())
    if (auto* r = f->GetComponent<platform::MeshRenderer>()) {
      fillColor_ = r->color;
      fillKnown_ = true;
    }
  if (platform::SceneObject* b = background.Get())
    if (auto* r = b->GetComponent<platform::MeshRenderer>()) {
      backgroundColor_ = r->color;
      backgroundKnown_ = true;
    }
}

void WorldHealthBar::LateUpdate() {
  const auto* slider = GetComponent<platform::Slider>();
  const float t = slider ? slider->normalizedValue() : 1.0f;
  if (platform::SceneObject* f = fill.Get()) {
    platform::Transform& ft = f->transform();
    const platform::Vec3 s = ft.localScale();
    ft.SetLocalScale({width * t, s.y, s.z});
    const platform::Vec3 p = ft.localPosition();
    ft.SetLocalPosition({-width * (1.0f - t) * 0.5f, p.y, p.z});  // shrinks toward its left end
  }
  const auto* group = GetComponent<platform::CanvasGroup>();
  const float alpha = group ? group->alpha : 1.0f;
  Fade(fill.Get(), alpha, fillColor_, fillKnown_);
  Fade(background.Get(), alpha, backgroundColor_, backgroundKnown_);

  if (!camera_) camera_ = platform::Engine::Current().scenes().FindWithTag("MainCamera");
  if (platform::SceneObject* cam = camera_.Get()) {
    platform::Vec3 to = cam->transform().position() - transform().position();
    to.y = 0.0f;
    if (to.SqrLength() > 1e-6f) transform().SetRotation(platform::Quat::LookRotation(to));
  }
}

void WorldHealthBar::Fade(platform::SceneObject* part, float alpha, platform::Color& base, bool& baseKnown) {
  if (!part) return;
  auto* r = part->GetComponent<platform::MeshRenderer>();
  if (!r) return;
  if (!baseKnown) {
    base = r->color;
    baseKnown = true;
  }
  r->color = base;
  r->color.a = base.a * alpha;
  r->SetEnabled(alpha > 0.01f);
}

void WorldHealthBar::Describe(platform::TypeBuilder<WorldHealthBar>& t) {
  t.Field("fill", &WorldHealthBar::fill).Field("background", &WorldHealthBar::background).Field("width", &WorldHealthBar::width);
}

}  // namespace game
