#pragma once
// Registers the gameplay core's component classes (level controller, level objects, constants, and the
// placeholders of the rifle, look controls, targets and ride vehicle in game/core/pending/) with the type
// registry. Safe to call more than once.
namespace game {
void RegisterCoreComponents();
}
