/*
 * Turns the object by speed times the frame's scaled time: 90 degrees per second gives 1.8 degrees
 * in a 0.02-second frame.
 */
#include "game/core/demo/demo_spinner.h"

#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {

void DemoSpinner::Update() {
  const float dt = engine()->clock().deltaTime();
  transform().Rotate({0.0f, speed * dt, 0.0f}, platform::Transform::Space::World);
}

void DemoSpinner::Describe(platform::TypeBuilder<DemoSpinner>& t) { t.Field("speed", &DemoSpinner::speed); }

}  // namespace game
