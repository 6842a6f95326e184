/*
 * Moves and turns props by writing their Transforms from rates multiplied by a step length. The
 * frame-driven movers use the clock's frame step in Update, while MoveMe works in FixedUpdate and
 * looks at the time scale as well. HelicopterBlades decides in Start whether its Update does
 * anything.
 */
#include "game/core/prop_movers.h"

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
// Looked up on each call, so it follows whichever engine is current.
const platform::Clock& Time() { return platform::Engine::Current().clock(); }
}  // namespace

void HelicopterBlades::Start() {
  // This can only switch the spin on, so a designer's true survives any stored value. It is read
  // once, so a later change of the key does not start blades already running.
  if (PrefManager::LoadInt(pref_keys::kCurrentSceneOne, 0) == kSpinningScene) allowRotate = true;
}

void HelicopterBlades::Update() {
  if (allowRotate) transform().Rotate(platform::Vec3{x, y, z} * Time().deltaTime());
}

void HelicopterBlades::Describe(platform::TypeBuilder<HelicopterBlades>& t) {
  t.Field("x", &HelicopterBlades::x)
      .Field("y", &HelicopterBlades::y)
      .Field("z", &HelicopterBlades::z)
      .Field("allowRotate", &HelicopterBlades::allowRotate);
}

void HelicopterMove::Update() {
  transform().Translate({0.0f, 0.0f, static_cast<float>(moveSpeed) * Time().deltaTime()});
}

void HelicopterMove::Describe(platform::TypeBuilder<HelicopterMove>& t) { t.Field("moveSpeed", &HelicopterMove::moveSpeed); }

void MoveMe::OnEnable() {
  if (platform::Animator* a = shellanimator.Get()) a->SetEnabled(false);
}

void MoveMe::FixedUpdate() {
  const platform::Clock& clock = Time();
  // Zero while paused, which is why the turn below tests it before dividing.
  const float scale = clock.timeScale();
  // With translation (0, 0, 5), direction -1 and a 0.02 s step, the prop moves 0.1 units backward.
  if (translate && scale == 1.0f)
    transform().Translate(platform::Vec3{translation.x, translation.y, translation.z * direction} * clock.fixedDeltaTime());
  // The step's scaled length over the time scale: real seconds, so the spin keeps its speed.
  if (rotate && scale > 0.0f) transform().Rotate(rotation * (clock.deltaTime() / scale));
}

void MoveMe::Describe(platform::TypeBuilder<MoveMe>& t) {
  t.Field("translate", &MoveMe::translate)
      .Field("direction", &MoveMe::direction)
      .Field("translation", &MoveMe::translation)
      .Field("rotate", &MoveMe::rotate)
      .Field("rotation", &MoveMe::rotation)
      .Field("shellanimator", &MoveMe::shellanimator);
}

void Movement::Update() { transform().SetPosition(transform().position() + movementVector * Time().deltaTime()); }

void Movement::Describe(platform::TypeBuilder<Movement>& t) { t.Field("movementVector", &Movement::movementVector); }

}  // namespace game
