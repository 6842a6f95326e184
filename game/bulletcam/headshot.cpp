/*
 * Opens the banner whenever its component is enabled and schedules the close by the name "off",
 * which Describe registers. Both steps look the animation up afresh, and its absence is logged
 * once per banner.
 */
#include "game/bulletcam/headshot.h"

#include "game/services/debug_manager.h"
#include "platform/scene/reflect.h"
#include "platform/ui/panel_animation.h"

namespace game {
namespace {
platform::PanelAnimation* BannerAnimation(headshot& banner, bool& reported) {
  auto* anim = banner.GetComponent<platform::PanelAnimation>();
  if (!anim && !reported) {
    reported = true;
    DebugManager::CustomLog("headshot: the banner has no open-close animation", &banner);
  }
  return anim;
}
}  // namespace

void headshot::OnEnable() {
  if (platform::PanelAnimation* anim = BannerAnimation(*this, reportedMissingAnimation_)) anim->Open();
  // A banner shown at 0 s and again at 1 s thus closes at 2.5 s, not 1.5 s.
  CancelInvoke("off");
  Invoke("off", kShownSeconds);
}

void headshot::off() {
  if (platform::PanelAnimation* anim = BannerAnimation(*this, reportedMissingAnimation_)) anim->Close();
}

void headshot::Describe(platform::TypeBuilder<headshot>& t) { t.Call("off", &headshot::off); }

}  // namespace game
