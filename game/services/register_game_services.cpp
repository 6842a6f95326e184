#include "game/services/register_game_services.h"

#include "game/services/consent_script.h"
#include "game/services/fb_analytics.h"
#include "game/services/session_counter_per_day.h"
#include "game/services/sorrel_custom_callings.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterGameServicesComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<FbAnalytics>("FbAnalytics");
  r.Register<ConsentScript>("ConsentScript");
  r.Register<SorrelCustomCallings>("SorrelCustomCallings");
  r.Register<SessionCounterPerDayV>("SessionCounterPerDayV");
}

}  // namespace game
