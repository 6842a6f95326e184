#pragma once
// LowMemoryDeviceHandler: on a device with little memory (at or under `RAM_Limit` megabytes), or on every
// device with `debug`, each scene that loads gets the low settings:
//   the screen resolution drops to `LeastScreenResolution` pixels of height (the width keeps the screen's
//   shape, truncated), full screen; every light of the scene casts no shadows; every texture loses one
//   mipmap level; every camera that sees to `CameraFar` or beyond sees to `CameraFar`; vertical sync off.
// One per process: it survives scene changes and a later copy destroys itself.
// Relies on: SceneSingletonPersistent, the scene-loaded notification, DeviceServices (memory, screen,
// quality). Never: raises a setting (a camera that sees less far keeps its plane).
#include "game/services/scene_singleton.h"

namespace platform {
class Light;
}

namespace game {

class LowMemoryDeviceHandler final : public SceneSingletonPersistent<LowMemoryDeviceHandler> {
 public:
  [[nodiscard]] static LowMemoryDeviceHandler* Instance() noexcept {
    return SceneSingletonPersistent<LowMemoryDeviceHandler>::Instance();
  }

  int RAM_Limit = 3072;
  int CameraFar = 150;
  int LeastScreenResolution = 560;
  bool debug = false;
  platform::Ref<platform::Light> _light;  // kept for the scenes that set it; the behaviour does not use it

  // True when the low settings apply on this device.
  [[nodiscard]] bool AppliesHere() const;
  // What a scene load does (the notification calls it; tests may too).
  void OnSceneLoaded();

  static void Describe(platform::TypeBuilder<LowMemoryDeviceHandler>& t);

 protected:
  void SingletonAwake() override;

 private:
  void ApplyLowSettings();
};

}  // namespace game
