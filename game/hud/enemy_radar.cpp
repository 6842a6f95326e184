/*
 * Draws edge arrows, and optionally hovering markers, for living animals around the main camera.
 * Update turns each animal's offset into the camera's frame, Place maps it to a screen point, and
 * Arrow supplies an image from a pool that grows on demand. The arrows are handed out afresh from
 * index 0 every frame, so none belongs to a particular animal.
 */
#include "game/hud/enemy_radar.h"

#include <algorithm>
#include <cmath>

#include "game/targets/carmove.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace game {

// With tanHalfFovY 1 and aspect 2, a target at (6, 1, 2) gives x = 6/2/2 = 1.5 and y = 0.5. That
// is out of view, so both are divided by 1.5 and the arrow goes to (1, 0.33) on the right edge.
EnemyRadar::Placement EnemyRadar::Place(float viewX, float viewY, float viewZ, float tanHalfFovY, float aspect) {
  Placement p;
  const float tanX = tanHalfFovY * aspect;
  if (viewZ > 1e-4f) {
    p.x = viewX / viewZ / tanX;
    p.y = viewY / viewZ / tanHalfFovY;
    p.inView = std::abs(p.x) <= 1.0f && std::abs(p.y) <= 1.0f;
    if (p.inView) return p;
  } else {
    // Behind the camera: the way to turn is the target's side; straight behind counts as to the right.
    p.x = viewX >= 0.0f ? 1.0f : -1.0f;
    p.y = viewY / std::max(std::abs(viewX) + std::abs(viewZ), 1e-4f);
    // The large x makes the side win: (-2, 1, -3) ends at (-1, 0.0002), the middle of the left
    // edge. Nearly straight behind, x stays 1 or -1, so a high target can still reach the top
    // edge.
    if (std::abs(viewX) > 1e-4f) p.x = viewX / std::abs(viewX) * 1e3f;
  }
  // Never zero: a point ahead but out of view has a coordinate beyond 1, and one behind has an x
  // of at least 1 in size.
  const float m = std::max(std::abs(p.x), std::abs(p.y));
  p.x /= m;
  p.y /= m;
  return p;
}

platform::SceneObject* EnemyRadar::Arrow(size_t index) {
  while (arrows_.size() <= index) {
    platform::SceneObject* a = manager().CreateObject("radarArrow");
    a->transform().SetParent(&transform(), false);
    auto* rect = a->AddComponent<platform::RectTransform>();
    rect->SetAnchor({0.5f, 0.5f});
    rect->sizeDelta = {arrowSize, arrowSize};
    auto* image = a->AddComponent<platform::Image>();
    image->sprite = "radar_arrow";
    image->color = {1.0f, 0.82f, 0.3f, 0.95f};
    // Keeps the arrow from catching touches meant for controls beneath it.
    image->raycastTarget = false;
    arrows_.emplace_back(a);
  }
  return arrows_[index].Get();
}

void EnemyRadar::Update() {
  // Reset before the checks, so without a camera or a screen size the last loop hides all the
  // arrows.
  shown_ = 0;
  platform::Engine& engine = *this->engine();
  platform::Camera* camera = platform::Camera::main();
  auto* rect = GetComponent<platform::RectTransform>();
  const platform::UiSystem& ui = engine.ui();
  const float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
  if (camera && rect && w > 0.0f && h > 0.0f) {
    const float scale = std::max(ui.CanvasScaleOf(gameObject()), 1e-4f);
    // Screen pixels over the canvas scale give interface units: 1920 pixels at scale 2 is a half
    // width of 480, less the margin of 56, so 424.
    const float halfW = 0.5f * w / scale - edgeMargin, halfH = 0.5f * h / scale - edgeMargin;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 0.0174532925f);
    const platform::Transform& eye = camera->transform();
    const platform::Quat toView = platform::Quat::Inverse(eye.rotation());
    const platform::SceneManager& scenes = engine.scenes();
    if (animalsVersion_ != scenes.treeVersion() + 1) {
      animals_.clear();
      for (platform::SceneObject* root : scenes.RememberedObjectsWithTag("Animals"))
        if (carmove* animal = root->GetComponentInChildren<carmove>()) animals_.push_back(animal);
      // Stored only after the rebuild. An arrow created below changes the version again, which
      // costs one more lookup next frame.
      animalsVersion_ = scenes.treeVersion() + 1;
    }
    // Creating an arrow below changes the tree, not the animals: the list stays good for this loop.
    for (carmove* animal : animals_) {
      if (animal->isdead) continue;
      const platform::Vec3 d = toView * (animal->transform().position() - eye.position());
      const Placement p = Place(d.x, d.y, d.z, tanHalf, w / h);
      // Skipped before Arrow is called, so shown_ counts just the arrows in use.
      if (p.inView && !hoverOnScreen) continue;
      platform::SceneObject* arrow = Arrow(static_cast<size_t>(shown_++));
      arrow->SetActive(true);
      auto* r = arrow->GetComponent<platform::RectTransform>();
      if (p.inView) {  // a marker over the target, pointing down at it
        const float sx = p.x * 0.5f * w / scale, sy = p.y * 0.5f * h / scale;
        // The cap holds a marker for a high target inside the top margin: at height 1080 and scale
        // 1, y = 0.9 gives 486 + 46 = 532, cut to 484.
        r->anchoredPosition = {sx, std::min(sy + arrowSize, halfH)};
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
      } else {
        r->anchoredPosition = {p.x * halfW, p.y * halfH};
        // Zero degrees points right, so a target straight up, at (0, 1), turns the arrow by 90.
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(p.y, p.x) * 57.2957795f});
      }
    }
  }
  for (size_t i = static_cast<size_t>(shown_); i < arrows_.size(); ++i)
    if (platform::SceneObject* a = arrows_[i].Get()) a->SetActive(false);
}

void EnemyRadar::Describe(platform::TypeBuilder<EnemyRadar>& t) {
  t.Field("hoverOnScreen", &EnemyRadar::hoverOnScreen)
      .Field("edgeMargin", &EnemyRadar::edgeMargin)
      .Field("arrowSize", &EnemyRadar::arrowSize);
}

}  // namespace game
