#pragma once
// Registers the game services' component classes (the analytics facade) with the type registry. Safe to
// call more than once.
namespace game {
void RegisterGameServicesComponents();
}
