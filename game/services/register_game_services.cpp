/*
 * Pairs each component class of the game services with a text name in the one global type
 * registry. It keeps no state of its own. The singleton pattern in scene_singleton.h looks its
 * class up in the same registry to name it in an error, and falls back to the raw C++ type name
 * when there is no entry.
 */
#include "game/services/register_game_services.h"

#include "game/services/ads_wrapper.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/consent_script.h"
#include "game/services/daily_rewards.h"
#include "game/services/fb_analytics.h"
#include "game/services/loading.h"
#include "game/services/logo_intro.h"
#include "game/services/low_memory_device_handler.h"
#include "game/services/petrel_manager.h"
#include "game/services/rewarded_interstital_manager.h"
#include "game/services/scene_utilities.h"
#include "game/services/session_counter_per_day.h"
#include "game/services/sorrel_custom_callings.h"
#include "game/services/splash_scene_loader.h"
#include "game/services/vireo_ads_manager.h"
#include "platform/scene/reflect.h"

namespace game {

void RegisterGameServicesComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<FbAnalytics>("FbAnalytics");
  r.Register<PetrelManager>("PetrelManager");
  r.Register<RewardedInterstitalManager>("RewardedInterstitalManager");
  r.Register<AppOpenAdManager>("AppOpenAdManager");
  r.Register<VireoAdsManager>("VireoAdsManager");
  r.Register<VireoAdsHandler>("VireoAdsHandler");
  r.Register<AdsWrapper>("AdsWrapper");
  r.Register<RewardedAdsChecker>("RewardedAdsChecker");
  r.Register<ConsentScript>("ConsentScript");
  r.Register<SorrelCustomCallings>("SorrelCustomCallings");
  r.Register<SessionCounterPerDayV>("SessionCounterPerDayV");
  r.Register<LowMemoryDeviceHandler>("LowMemoryDeviceHandler");
  r.Register<SplashSceneLoader>("SplashSceneLoader");
  r.Register<DailyRewards>("DailyRewards");
  // The names repeat the class names letter for letter, lower case included, here and for
  // audiodnot below.
  r.Register<loading>("loading");
  r.Register<LogoIntro>("LogoIntro");
  // The last five classes share scene_utilities.h, so a further component added to that header
  // needs a line here but no new include.
  r.Register<EventCaller>("EventCaller");
  r.Register<PlayAudio>("PlayAudio");
  r.Register<audiodnot>("audiodnot");
  r.Register<CaptureScreen>("CaptureScreen");
  r.Register<UIPopUpRemover>("UIPopUpRemover");
}

}  // namespace game
