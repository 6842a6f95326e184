/*
 * Draws a heading-up map around the main camera: a fixed arrow for the player and one dot for each
 * living animal. Update takes position and yaw from the camera, Place turns and scales each ground
 * offset, and Dot lends pooled images in order. Dots beyond the number used this frame are
 * switched off at the end.
 */
#include "game/hud/mini_map.h"

#include <algorithm>
#include <cmath>

#include "game/targets/carmove.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
platform::SceneObject* MakeMark(platform::Transform& parent, const char* name, const char* sprite, float size,
                                platform::Color color) {
  platform::SceneObject* o = platform::Engine::Current().scenes().CreateObject(name);
  o->transform().SetParent(&parent, false);
  auto* rect = o->AddComponent<platform::RectTransform>();
  rect->SetAnchor({0.5f, 0.5f});
  rect->sizeDelta = {size, size};
  auto* image = o->AddComponent<platform::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;
  return o;
}
}  // namespace

// With yaw 90 the player faces +x, so an offset of (10, 0) turns into (0, 10), straight up the
// map. At range 50 and radius 100 it lands at (0, 20).
platform::Vec2 MiniMap::Place(platform::Vec2 offset, float yawDegrees, float range, float radius) {
  const float a = yawDegrees * 0.0174532925f;
  // Turn the world so that the player's heading points up the map.
  platform::Vec2 p{offset.x * std::cos(a) - offset.y * std::sin(a), offset.x * std::sin(a) + offset.y * std::cos(a)};
  // The lower bound on range avoids a division by zero.
  p = {p.x / std::max(range, 1e-3f) * radius, p.y / std::max(range, 1e-3f) * radius};
  const float len = std::sqrt(p.x * p.x + p.y * p.y);
  // A target beyond the range is pinned to the rim in its own direction: (0, 400) becomes (0,
  // 100).
  if (len > radius) p = {p.x / len * radius, p.y / len * radius};
  return p;
}

// Fills the pool up to the index asked for; a new dot takes the dotSize of that moment, and
// existing ones are not resized.
platform::SceneObject* MiniMap::Dot(size_t index) {
  while (dots_.size() <= index)
    dots_.emplace_back(MakeMark(transform(), "miniMapDot", "circle", dotSize, {0.95f, 0.3f, 0.2f, 1.0f}));
  return dots_[index].Get();
}

void MiniMap::Update() {
  shown_ = 0;
  auto* rect = GetComponent<platform::RectTransform>();
  platform::Camera* eyes = platform::Camera::main();
  if (!player_) player_ = MakeMark(transform(), "miniMapPlayer", "radar_arrow", 2.0f * dotSize, {1, 1, 1, 0.95f});
  // The sprite points right when unturned, so 90 degrees aims it up the map. It stays there
  // because the dots turn around it instead.
  if (platform::SceneObject* arrow = player_.Get()) arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  if (rect && eyes) {
    // Half a dot is taken off so that a dot on the rim still lies wholly inside the map.
    const float radius = 0.5f * std::min(rect->sizeDelta.x, rect->sizeDelta.y) - 0.5f * dotSize;
    const platform::Vec3 at = eyes->transform().position();
    const platform::Vec3 ahead = eyes->transform().rotation() * platform::Vec3{0.0f, 0.0f, 1.0f};
    // The x, z order gives 0 when facing +z and 90 when facing +x, which is the yaw Place expects.
    const float yaw = std::atan2(ahead.x, ahead.z) * 57.2957795f;
    for (platform::SceneObject* root : platform::Engine::Current().scenes().FindGameObjectsWithTag("Animals")) {
      carmove* animal = root->GetComponentInChildren<carmove>();
      if (!animal || animal->isdead) continue;
      const platform::Vec3 d = animal->transform().position() - at;
      platform::SceneObject* dot = Dot(static_cast<size_t>(shown_++));
      dot->SetActive(true);
      // Height is dropped: an animal directly overhead sits at the centre.
      dot->GetComponent<platform::RectTransform>()->anchoredPosition = Place({d.x, d.z}, yaw, range, radius);
    }
  }
  for (size_t i = static_cast<size_t>(shown_); i < dots_.size(); ++i)
    if (platform::SceneObject* d = dots_[i].Get()) d->SetActive(false);
}

void MiniMap::Describe(platform::TypeBuilder<MiniMap>& t) {
  t.Field("range", &MiniMap::range).Field("dotSize", &MiniMap::dotSize);
}

}  // namespace game
