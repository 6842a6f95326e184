#include "app/bot/bot_eyes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/scene/bot_hint.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/ui_system.h"

namespace app::bot {
namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr const char* kZoneTag = "Animal";        // a target's hit zone
constexpr const char* kAnimalTag = "Animals";     // a target's root
constexpr const char* kDeadTag = "IgnoreTagThis"; // a carcass's parts

bool IsHeadName(const std::string& name) {
  return name.find("Head") != std::string::npos || name.find("head") != std::string::npos ||
         name.find("Neck") != std::string::npos;
}

// The text shown on `object` or below it, markup removed.
std::string LabelOf(const SceneObject& object) {
  const platform::Text* text = object.GetComponent<platform::Text>();
  if (!text) text = object.GetComponentInChildren<platform::Text>();
  if (!text) return {};
  std::string plain;
  for (const platform::TextRun& run : text->runs()) plain += run.text;
  return NormalizeLabel(plain);
}

bool InsideOf(const SceneObject& object, const SceneObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform());
}

// The target a zone belongs to: its nearest ancestor tagged as a target root. A zone with none belongs to
// something that can be shot but is not a target (a protected animal, a guard's lookout), which a player
// who read the brief leaves alone: null.
SceneObject* RootOfZone(SceneObject& zone) {
  for (platform::Transform* t = &zone.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag(kAnimalTag)) return &t->gameObject();
  return nullptr;
}

bool IsDeadPart(const SceneObject& o) {
  for (const platform::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag(kDeadTag)) return true;
  return false;
}

}  // namespace

std::string NormalizeLabel(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string out = text.substr(b, e - b);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

const SeenZone& SeenTarget::AimZone() const {
  const SeenZone* best = nullptr;
  for (const SeenZone& z : zones)
    if (z.head && (!best || z.radius > best->radius)) best = &z;
  if (best) return *best;
  best = &zones.front();
  for (const SeenZone& z : zones)
    if (z.radius > best->radius) best = &z;
  return *best;
}

BotEyes::BotEyes(platform::Engine& engine, std::string playerTag) : engine_(&engine), playerTag_(std::move(playerTag)) {
  LookAround();
}

void BotEyes::LookAround() {
  cameras_.clear();
  buttons_.clear();
  pads_.clear();
  sliders_.clear();
  hints_.clear();
  // One walk over every object, shown or not, in the scene's order (so a run sees things the same way).
  engine_->scenes().ForEachObject([&](SceneObject& o) {
    if (o.IsRemoved()) return;
    for (const auto& c : o.components()) {
      platform::Component* component = c.get();
      if (auto* cam = dynamic_cast<platform::Camera*>(component)) cameras_.emplace_back(cam);
      else if (auto* button = dynamic_cast<platform::Button*>(component)) buttons_.emplace_back(button);
      else if (auto* pad = dynamic_cast<platform::TouchPad*>(component)) pads_.emplace_back(pad);
      else if (auto* slider = dynamic_cast<platform::Slider*>(component)) sliders_.emplace_back(slider);
      else if (auto* hint = dynamic_cast<platform::BotHint*>(component)) hints_.emplace_back(hint);
    }
  });
}

SceneObject* BotEyes::Player() const { return engine_->scenes().FindWithTag(playerTag_); }

// ---------------------------------------------------------------------------------------------------
// The interface

std::vector<SeenButton> BotEyes::Buttons() const {
  std::vector<SeenButton> out;
  platform::UiSystem& ui = engine_->ui();
  for (const platform::Ref<platform::Button>& ref : buttons_) {
    platform::Button* button = ref.Get();
    if (!button || !button->IsInteractable()) continue;
    SeenButton b;
    b.object = &button->gameObject();
    b.rect = ui.ScreenRectOf(*b.object);
    if (b.rect.width <= 0.0f || b.rect.height <= 0.0f) continue;
    b.label = LabelOf(*b.object);
    FindPressPoint(b);
    out.push_back(std::move(b));
  }
  return out;
}

bool BotEyes::PressLandsOn(const SceneObject& object, platform::Vec2 pixels) const {
  SceneObject* hit = engine_->ui().HitTest(pixels);
  return hit && InsideOf(*hit, object);
}

bool BotEyes::DrawnOver(const SceneObject& object, platform::Vec2 pixels) const {
  constexpr float kSeeThrough = 0.05f;  // alpha below which an image hides nothing
  bool seen = false, over = false;
  engine_->ui().ForEachDrawable([&](const platform::UiDrawable& d) {
    if (!d.object || over) return;
    if (InsideOf(*d.object, object)) {
      seen = true;
      return;
    }
    if (seen && d.kind == platform::UiDrawable::Kind::Image && d.color.a > kSeeThrough && d.rect.Contains(pixels)) over = true;
  });
  return over;
}

void BotEyes::FindPressPoint(SeenButton& b) const {
  // The centre first, then the middle of each side and the corners' insides: the first point at which
  // the press reaches the button (a finger is not a pixel, but the button's own area is what counts).
  static const float kFractions[][2] = {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f},
                                        {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  const float w = static_cast<float>(engine_->ui().screenWidth()), h = static_cast<float>(engine_->ui().screenHeight());
  for (const auto& f : kFractions) {
    const platform::Vec2 p{b.rect.x + b.rect.width * f[0], b.rect.y + b.rect.height * f[1]};
    // A finger presses the screen: a point off it (a button still sliding in) is no press.
    if (p.x < 0.0f || p.y < 0.0f || p.x >= w || p.y >= h) {
      if (f[0] == 0.5f && f[1] == 0.5f) b.coveredBy = "the screen's edge";
      continue;
    }
    SceneObject* hit = engine_->ui().HitTest(p);
    if (hit && InsideOf(*hit, *b.object)) {
      b.reachable = true;
      b.pressPoint = p;
      return;
    }
    if (f[0] == 0.5f && f[1] == 0.5f) b.coveredBy = hit ? hit->name() : std::string("nothing");
  }
  b.pressPoint = b.rect.center();
}

BotEyes::Pad BotEyes::LookPad(const std::string& buttonName) const {
  for (const platform::Ref<platform::TouchPad>& ref : pads_) {
    platform::TouchPad* pad = ref.Get();
    if (!pad || !pad->isActiveAndEnabled() || pad->buttonName != buttonName) continue;
    const platform::Rect r = engine_->ui().ScreenRectOf(pad->gameObject());
    if (r.width <= 0.0f || r.height <= 0.0f) continue;
    return {&pad->gameObject(), r};
  }
  return {};
}

platform::Slider* BotEyes::ZoomSlider() const {
  for (const platform::Ref<platform::Slider>& ref : sliders_) {
    platform::Slider* s = ref.Get();
    if (!s || !s->IsInteractable()) continue;
    if (s->direction != platform::Slider::Direction::BottomToTop && s->direction != platform::Slider::Direction::TopToBottom)
      continue;
    const platform::Rect r = engine_->ui().ScreenRectOf(s->gameObject());
    if (r.width > 0.0f && r.height > 0.0f) return s;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The view

SeenView BotEyes::View() const {
  SeenView v;
  SceneObject* player = Player();
  platform::Camera* own = nullptr;
  platform::Camera* shown = nullptr;   // the world camera drawn last: the one on the screen
  platform::Camera* other = nullptr;   // the highest world camera that is not the player's
  for (const platform::Ref<platform::Camera>& ref : cameras_) {
    platform::Camera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || c->clearFlags != platform::Camera::Clear::Sky) continue;
    if (!shown || c->depth >= shown->depth) shown = c;
    const bool players = player && InsideOf(c->gameObject(), *player);
    if (players && !own) own = c;
    if (!players && (!other || c->depth >= other->depth)) other = c;
  }
  if (!shown) return v;
  // The player's own view only when no other world camera draws over (or instead of) it.
  v.playerView = own && !(other && other->depth >= own->depth);
  platform::Camera* eye = v.playerView ? own : shown;
  v.camera = eye;
  const platform::Transform& t = eye->transform();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.fieldOfView = eye->fieldOfView;
  return v;
}

// ---------------------------------------------------------------------------------------------------
// Targets

bool BotEyes::IsLivingZone(const platform::Collider& collider) {
  const SceneObject& o = collider.gameObject();
  return o.CompareTag(kZoneTag) && o.activeInHierarchy() && collider.enabled() && !IsDeadPart(o);
}

std::vector<SeenTarget> BotEyes::LivingTargets(const Vec3& eye) const {
  std::vector<SeenTarget> out;
  for (SceneObject* zone : engine_->scenes().FindGameObjectsWithTag(kZoneTag)) {
    auto* collider = zone->GetComponent<platform::Collider>();
    if (!collider || !IsLivingZone(*collider)) continue;
    SceneObject* root = RootOfZone(*zone);
    if (!root || IsDeadPart(*root)) continue;
    SeenZone z;
    z.collider = collider;
    const platform::Bounds box = collider->bounds();
    z.center = box.center();
    const Vec3 size = box.size();
    z.radius = 0.5f * std::min(size.x, std::min(size.y, size.z));
    z.head = IsHeadName(zone->name());
    auto it = std::find_if(out.begin(), out.end(), [&](const SeenTarget& t) { return t.root == root; });
    if (it == out.end()) {
      out.push_back({root, {}, 0.0f});
      it = out.end() - 1;
    }
    it->zones.push_back(z);
  }
  for (SeenTarget& t : out) {
    t.distance = Vec3::Distance(eye, t.zones.front().center);
    for (const SeenZone& z : t.zones) t.distance = std::min(t.distance, Vec3::Distance(eye, z.center));
  }
  // Nearest first; the scene's own order breaks ties, so a run is the same every time.
  std::stable_sort(out.begin(), out.end(), [](const SeenTarget& a, const SeenTarget& b) { return a.distance < b.distance; });
  return out;
}

std::vector<SeenHint> BotEyes::Hints() const {
  std::vector<SeenHint> out;
  for (const platform::Ref<platform::BotHint>& ref : hints_) {
    platform::BotHint* hint = ref.Get();
    if (!hint || !hint->isActiveAndEnabled()) continue;
    // Its fields, read as data: the named target (null once it is gone), or the hint's own object.
    SceneObject* target = hint->target.WasAssigned() ? hint->target.Get() : &hint->gameObject();
    if (!target || target->IsBeingDestroyed() || !target->activeInHierarchy() || IsDeadPart(*target)) continue;
    SeenHint h;
    h.hintObject = &hint->gameObject();
    h.target = target;
    h.order = hint->order;
    h.shots = hint->shots;
    // The target's size and centre from its colliders when it has any, else its position.
    platform::Bounds box = platform::Bounds::Empty();
    bool any = false;
    for (platform::Collider* c : target->GetComponentsInChildren<platform::Collider>()) {
      if (!c->isActiveAndEnabled()) continue;
      const platform::Bounds b = c->bounds();
      box.min = Vec3::Min(box.min, b.min);
      box.max = Vec3::Max(box.max, b.max);
      any = true;
    }
    const platform::Transform& t = target->transform();
    const Vec3 centre = any ? box.center() : t.position();
    if (any) {
      const Vec3 size = box.size();
      h.radius = std::max(0.05f, 0.5f * std::min(size.x, std::min(size.y, size.z)));
    }
    h.aimPoint = centre + t.TransformDirection(hint->aimOffset);
    out.push_back(h);
  }
  std::stable_sort(out.begin(), out.end(), [](const SeenHint& a, const SeenHint& b) { return a.order < b.order; });
  return out;
}

platform::Collider* BotEyes::UnderCrosshair(const SeenView& view) const {
  if (!view.camera) return nullptr;
  SceneObject* player = Player();
  const std::vector<platform::RaycastHit> hits = engine_->physics().RaycastAll(
      view.position, view.forward, platform::PhysicsWorld::kInfinity, platform::LayerMask::DefaultRaycastLayers);
  for (const platform::RaycastHit& h : hits) {
    if (!h.collider || !h.gameObject) continue;
    if (player && InsideOf(*h.gameObject, *player)) continue;
    if (IsDeadPart(*h.gameObject)) continue;
    return h.collider;
  }
  return nullptr;
}

}  // namespace app::bot
