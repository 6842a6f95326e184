#pragma once
// Registers every game component class with the type registry (and the engine's first), so that
// scenes and templates can name them. Safe to call more than once.
namespace game {
void RegisterGameComponents();
}
