#pragma once
// ConsentScript: the advertising-consent dialog shown before play. While the player has not accepted it,
// it comes up at every start with the game standing still behind it (time scale 0); any answer lets the
// game run (time scale 1).
//   Yes()               "shownConsent" = true: the dialog never comes back
//   No()                "showConsent" = 1, "setConsent" = 0
//   Decline()           "setConsent" = 0
//   openPrivacyPolicy() "showConsent" = 1 and the privacy policy opens in the browser (a headless run only
//                       records the address)
// Accepting records nothing beyond "shownConsent", so advertising requests stay non-personalised.
// Relies on: PrefManager (the cached "shownConsent"), the preferences store (the direct consent keys),
// the device services (links). Never: runs the game behind an unanswered dialog.
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
template <class C>
class TypeBuilder;
}

namespace game {

class ConsentScript final : public platform::Behaviour {
 public:
  std::string PrivacyPolicy;
  platform::Ref<platform::SceneObject> dialog;

  void Awake() override;

  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();
  void ShowConsentDialog();

  // True while "showConsent" is 0.
  [[nodiscard]] static bool showConsent();
  // True while "setConsent" is not 0.
  [[nodiscard]] static bool getuserconsent();

  static void Describe(platform::TypeBuilder<ConsentScript>& t);

 private:
  void Answered();
};

}  // namespace game
