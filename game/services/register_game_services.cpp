#include "game/services/register_game_services.h"

#include "game/services/ads_wrapper.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/fb_analytics.h"
#include "game/services/petrel_manager.h"
#include "game/services/rewarded_interstital_manager.h"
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
}

}  // namespace game
