#pragma once
// Private to platform/nav: the surfaces and obstacles that are enabled right now. Handles, so that a
// component removed without its OnDisable (an engine torn down in a test) reads as gone.
#include <vector>

#include "platform/scene/ref.h"

namespace platform {
class NavMeshSurface;
class NavMeshObstacle;
}  // namespace platform

namespace platform::detail {

void NavAdd(NavMeshSurface* s);
void NavRemove(NavMeshSurface* s);
void NavAdd(NavMeshObstacle* o);
void NavRemove(NavMeshObstacle* o);
// The live entries (stale ones are dropped on the way).
[[nodiscard]] const std::vector<Ref<NavMeshSurface>>& NavSurfaces();
[[nodiscard]] const std::vector<Ref<NavMeshObstacle>>& NavObstacles();

}  // namespace platform::detail
