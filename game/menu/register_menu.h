#pragma once
// Registers the main menu's component classes.
namespace game {
void RegisterMenuComponents();
}
