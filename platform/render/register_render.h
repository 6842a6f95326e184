#pragma once
namespace platform {
// Cameras, lights, the environment, mesh renderers and effects.
void RegisterRenderComponents();
}
