#pragma once
// What the advertising managers share:
//   ads::Services(), Primary(), Secondary()  the simulated networks of the running platform services
//                                            (null when none run, as in a bare test);
//   ads::OnMain(self, fn)                    wraps an SDK callback, which arrives on the SDK's own thread,
//                                            so that `fn(self, args...)` runs on the main thread, through
//                                            the services' queue, and only while `self` still exists;
//   AdTimeHold                               stops the game's time while a full-screen advertisement
//                                            shows and gives back the scale in force before it (also a
//                                            paused 0) once the last one has closed;
//   ResetAdProcessState()                    the advertising statics that outlive scenes, back to the
//                                            start of a run (tests, a restart).
// Relies on: platform::PlatformServices, the engine clock. Never: runs game code on an SDK thread.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/scene/ref.h"
#include "platform/services/ad_network.h"
#include "platform/services/platform_services.h"

namespace game::ads {

[[nodiscard]] inline platform::AdServices* Services() {
  return platform::PlatformServices::HasCurrent() ? &platform::PlatformServices::Current().ads() : nullptr;
}
[[nodiscard]] inline platform::SimulatedAdNetwork* Primary() {
  platform::AdServices* s = Services();
  return s ? &s->primary() : nullptr;
}
[[nodiscard]] inline platform::SimulatedAdNetwork* Secondary() {
  platform::AdServices* s = Services();
  return s ? &s->secondary() : nullptr;
}

// Any thread: runs `task` on the main thread at the services' next hand-over.
inline void PostToMain(std::function<void()> task) {
  if (platform::PlatformServices::HasCurrent()) platform::PlatformServices::Current().mainThread().Post(std::move(task));
}

template <class T, class F>
auto OnMain(T* self, F fn) {
  platform::Ref<T> ref(self);
  return [ref, fn](auto... args) {
    PostToMain([ref, fn, args...] {
      if (T* t = ref.Get()) fn(*t, args...);
    });
  };
}

}  // namespace game::ads

namespace game {

class AdTimeHold {
 public:
  // Main thread. The first Begin remembers the time scale and stops time; the matching last End gives the
  // remembered scale back. An End without a Begin does nothing.
  static void Begin();
  static void End();
  [[nodiscard]] static int depth() noexcept { return depth_; }
  [[nodiscard]] static float heldScale() noexcept { return saved_; }
  static void Reset() noexcept {
    depth_ = 0;
    saved_ = 1.0f;
  }

 private:
  static inline int depth_ = 0;
  static inline float saved_ = 1.0f;
};

void ResetAdProcessState();

}  // namespace game
