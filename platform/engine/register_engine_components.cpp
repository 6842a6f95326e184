/*
 * Runs the registration function of one engine area after another, then registers BotHint
 * directly, so one call makes these component types known.
 */
#include "platform/engine/register_engine_components.h"

#include "platform/anim/register_anim.h"
#include "platform/audio/register_audio.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/scene/bot_hint.h"
#include "platform/scene/reflect.h"
#include "platform/services/register_services.h"
#include "platform/tween/register_tween.h"
#include "platform/ui/register_ui.h"

namespace platform {

void RegisterEngineComponents() {
  RegisterRenderComponents();
  RegisterAnimComponents();
  RegisterAudioComponents();
  RegisterTweenComponents();
  RegisterUiComponents();
  RegisterPhysicsComponents();
  RegisterNavComponents();
  RegisterServicesComponents();
  // The string is the name under which the registry holds the type, so content that uses it
  // depends on this spelling.
  TypeRegistry::Global().Register<BotHint>("BotHint");
}

}  // namespace platform
