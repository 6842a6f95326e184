#pragma once
// Registers the demo scene's behaviours (DemoSpinner, DemoSpawner, DemoSpark, DemoLifecycleProbe).
namespace game {
void RegisterDemoComponents();
}
