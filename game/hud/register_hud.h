#pragma once
// Registers the HUD's component classes with the type registry. Safe to call more than once.
namespace game {
void RegisterHudComponents();
}
