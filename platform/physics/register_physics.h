#pragma once
// Registers the physics component classes (colliders, rigid bodies, the character controller and motor)
// so that content can name them. Safe to call more than once.
namespace platform {
void RegisterPhysicsComponents();
}
