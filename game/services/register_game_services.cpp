#include "game/services/register_game_services.h"

#include "game/services/fb_analytics.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterGameServicesComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<FbAnalytics>("FbAnalytics");
}

}  // namespace game
