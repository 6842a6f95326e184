#pragma once
// Registers the engine's own component classes (cameras, colliders, audio sources, interface
// elements, ...) with the type registry so that content can name them. Safe to call more than once.
namespace platform {
void RegisterEngineComponents();
}
