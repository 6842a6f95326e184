/*
 * Passes each callback through Note, which adds its name to events_ and writes it to the log under
 * this probe's label, so both hold the same sequence.
 */
#include "game/core/demo/demo_lifecycle_probe.h"

#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace game {

void DemoLifecycleProbe::Note(const char* callback) {
  events_.emplace_back(callback);
  platform::LogInfo("%s: %s", label.c_str(), callback);
}

void DemoLifecycleProbe::Awake() { Note("Awake"); }
void DemoLifecycleProbe::OnEnable() { Note("OnEnable"); }
void DemoLifecycleProbe::Start() { Note("Start"); }
void DemoLifecycleProbe::Update() {
  // The post-increment compares the old value, so only the first frame is noted while the counter
  // keeps going.
  if (updates_++ == 0) Note("Update");
}
void DemoLifecycleProbe::LateUpdate() {
  if (lateUpdates_++ == 0) Note("LateUpdate");
}
void DemoLifecycleProbe::OnDisable() { Note("OnDisable"); }
void DemoLifecycleProbe::OnDestroy() { Note("OnDestroy"); }

void DemoLifecycleProbe::Describe(platform::TypeBuilder<DemoLifecycleProbe>& t) {
  t.Field("label", &DemoLifecycleProbe::label);
}

}  // namespace game
