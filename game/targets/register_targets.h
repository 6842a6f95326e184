#pragma once
// Registers the targets' component classes: EnemyDeath, CounterIncrement, carmove, AnimalSpawner,
// AnimalDetector, animalMove, AttackerMove, GetPosition, ZideInPlayerAreaChecker, WaypointTriggerChecker,
// AnimationEventCaller, PlayAnimationScript and WorldHealthBar.
namespace game {
void RegisterTargetsComponents();
}
