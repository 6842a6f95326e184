#pragma once
// Registers the gameplay core's component classes (level controller, level objects, constants, and the
// ride levels' VehicleMovement, CutsceneHandler, CutSceneManager, HelicopterBlades, HelicopterMove,
// MoveMe, Movement, carenter and SnowMobileController) with the type registry. Safe to call more than once.
namespace game {
void RegisterCoreComponents();
void RegisterRideComponents();
}
