/*
 * Lowers rendering settings after a scene load when the device's memory is within the limit or
 * debug is set. SingletonAwake registers one listener; each notification goes through
 * OnSceneLoaded, which asks AppliesHere and then calls ApplyLowSettings. Lights and cameras belong
 * to scenes, so they are searched for again on every load.
 */
#include "game/services/low_memory_device_handler.h"

#include "game/services/debug_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace game {

void LowMemoryDeviceHandler::Describe(platform::TypeBuilder<LowMemoryDeviceHandler>& t) {
  t.Field("RAM_Limit", &LowMemoryDeviceHandler::RAM_Limit)
      .Field("CameraFar", &LowMemoryDeviceHandler::CameraFar)
      .Field("LeastScreenResolution", &LowMemoryDeviceHandler::LeastScreenResolution)
      .Field("debug", &LowMemoryDeviceHandler::debug)
      .Field("_light", &LowMemoryDeviceHandler::_light);
}

void LowMemoryDeviceHandler::SingletonAwake() {
  // The listener holds a reference that it tests on each call, not a bare this, because the
  // notification may come after this object is gone.
  platform::Ref<LowMemoryDeviceHandler> self(this);
  manager().AddSceneLoadedListener([self](platform::Scene&) {
    if (LowMemoryDeviceHandler* h = self.Get()) h->OnSceneLoaded();
  });
}

bool LowMemoryDeviceHandler::AppliesHere() const {
  if (debug) return true;
  if (!platform::PlatformServices::HasCurrent()) return false;
  return platform::PlatformServices::Current().device().systemMemorySize() <= RAM_Limit;
}

void LowMemoryDeviceHandler::OnSceneLoaded() {
  if (!AppliesHere()) return;
  ApplyLowSettings();
}

void LowMemoryDeviceHandler::ApplyLowSettings() {
  // Needed although AppliesHere checks it as well: with debug set, that method returns true before
  // looking for the services.
  if (!platform::PlatformServices::HasCurrent()) return;
  platform::DeviceServices& device = platform::PlatformServices::Current().device();
  const int h = LeastScreenResolution;
  // A zero screen height would divide by zero below; a limit of zero or less leaves the resolution
  // alone.
  if (device.screenHeight() > 0 && h > 0) {
    // The division is done in float to keep the shape: 1920 x 1080 with h = 560 gives 995.55, cut
    // to 995.
    const int w = static_cast<int>(static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight()) *
                                   static_cast<float>(h));
    device.SetResolution(w, h, true);
  }
  for (platform::Light* light : manager().FindObjectsOfType<platform::Light>(true)) light->shadows = false;
  device.globalTextureMipmapLimit = 1;
  // With CameraFar at 150, a plane at 1000 becomes 150 and one at 100 stays.
  for (platform::Camera* cam : manager().FindObjectsOfType<platform::Camera>(true))
    if (cam->farClipPlane >= static_cast<float>(CameraFar)) cam->farClipPlane = static_cast<float>(CameraFar);
  device.vSyncCount = 0;
  DebugManager::CustomLog("LowMemoryDeviceHandler: low settings applied (" + std::to_string(device.systemMemorySize()) +
                              " MB)",
                          this);
}

}  // namespace game
