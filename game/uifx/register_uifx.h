#pragma once
// Registers the interface animation components and text effects with the type registry.

namespace game {
void RegisterUifxComponents();
}  // namespace game
