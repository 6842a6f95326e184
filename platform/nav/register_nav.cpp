/*
 * Enters the three navigation component types in the global type registry, each under a string
 * equal to its class name.
 */
#include "platform/nav/register_nav.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/type_registry.h"

namespace platform {

void RegisterNavComponents() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshObstacle>("NavMeshObstacle");
  registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace platform
