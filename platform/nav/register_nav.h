#pragma once
// Registers the navigation components: "NavMeshSurface", "NavMeshObstacle", "NavMeshAgent".
namespace platform {
void RegisterNavComponents();
}
