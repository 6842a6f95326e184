/*
 * Works out how many pixels an interface unit takes, keeps enabled canvases registered with the
 * UiSystem, and answers whether the groups above an object let it be used.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"
#include "platform/ui/ui_system.h"

namespace platform {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const noexcept {
  // A factor of zero or less falls back to 1, so the scale stays positive.
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  // The logarithms below need positive ratios.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
    return 1.0f;
  const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
  const float match = Clamp01(matchWidthOrHeight);
  // With a 1280x720 reference, a 2560x720 screen and match 0.5, the logs are 1 and 0, so the scale
  // is 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

void Canvas::OnEnable() {
  if (Engine* e = engine()) e->ui().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  if (Engine* e = engine()) e->ui().UnregisterCanvas(*this);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortOrder", &Canvas::sortOrder);
  t.Field("scaleMode", &Canvas::scaleMode);
  t.Field("scaleFactor", &Canvas::scaleFactor);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void RectMask2D::Describe(TypeBuilder<RectMask2D>&) {}

void Mask::Describe(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

bool GroupsAllowInteraction(const SceneObject& object) noexcept {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      // Only noted here, because another group on the same object may still refuse. The climb ends
      // once all its components have been seen.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace platform
