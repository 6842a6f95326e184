/*
 * Adds the interface animation and text effect classes to the global type registry, each under a
 * string equal to its class name.
 */
#include "game/uifx/register_uifx.h"

#include "game/uifx/text_effects.h"
#include "game/uifx/ui_animation.h"
#include "platform/scene/reflect.h"

namespace game {

// Only types are registered, no component is created here; a new class needs its header included
// above and one line below.
void RegisterUifxComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<OnEnableUIAnimation>("OnEnableUIAnimation");
  r.Register<PlayTween>("PlayTween");
  r.Register<MainMenuBtnTween>("MainMenuBtnTween");
  r.Register<ReverseAnim>("ReverseAnim");
  r.Register<EnableOrDisable>("EnableOrDisable");
  r.Register<DisableMe>("DisableMe");
  r.Register<objfase>("objfase");
  r.Register<Lerptext>("Lerptext");
  r.Register<TextCountChanger>("TextCountChanger");
  r.Register<AutoType>("AutoType");
  r.Register<TypeAutomaticallyNew>("TypeAutomaticallyNew");
  r.Register<StoreObjectiveText>("StoreObjectiveText");
  r.Register<TypeAutomaticallyNew1>("TypeAutomaticallyNew1");
  r.Register<starFxController>("starFxController");
}

}  // namespace game
