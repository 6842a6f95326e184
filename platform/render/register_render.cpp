/*
 * Enters the eight render component types in the global type registry, each under a string equal
 * to its class name; a new component needs its own line here as well as its Describe.
 */
#include "platform/render/register_render.h"

#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/reflect.h"

namespace platform {

void RegisterRenderComponents() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<Environment>("Environment");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<TrailRenderer>("TrailRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<LineRenderer>("LineRenderer");
  r.Register<ArmPoseRig>("ArmPoseRig");
}

}  // namespace platform
