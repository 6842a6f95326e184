#pragma once
// Registers the targets' component classes: EnemyDeath, CounterIncrement, carmove, AnimalSpawner,
// AnimalDetector, animalMove, AttackerMove, GetPosition, ZideInPlayerAreaChecker, WaypointTriggerChecker,
// AnimationEventCaller, PlayAnimationScript and WorldHealthBar, and with them the mission objects and
// human targets (RegisterMissionComponents: Enemy, WatchedBy, DamageManager, the ragdoll parts, guidance,
// death_trigger, ObjectCollision, enemyrun, hitpetrol, VehicleCol, EnemyEscape, CarMove, LandBox,
// ap_damage, stay, LookAtTarget).
namespace game {
void RegisterTargetsComponents();
void RegisterMissionComponents();
}
