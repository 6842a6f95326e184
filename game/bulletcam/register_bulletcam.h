#pragma once
// Registers the bullet camera subsystem's component classes (the bullet, its hit-zone records, the bullet
// and action cameras, the set-piece helpers) with the type registry. Safe to call more than once.
namespace game {
void RegisterBulletcamComponents();
}
