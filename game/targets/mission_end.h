#pragma once
// The few things every mission object does at the end of its reaction: start the level controller's
// result sequences, show the HUD's alert line, look objects up by name. A level ends at most once through
// these: a loss marks the level as failed (ObjectCollision::failedtrue, also read by the rope knot), and a
// win asked for after that is dropped, so a level that was lost never turns into a win (a petrol tank's
// fire, for example, starts both a loss and a later win).
// Each level controller gets one result from the mission objects: the first win or loss asked for.
// Relies on: GameManager (its "LevelComplete"/"LevelFailed" routines), UIController (EnemyAlertedText,
// EnemyAlertedShow). Never: decides anything itself.
#include <string>

#include "platform/time/routine.h"

namespace platform {
class Behaviour;
class SceneObject;
}  // namespace platform

namespace game::mission {

inline constexpr float kResultDelay = 2.0f;  // seconds of scaled time before the result panels
inline constexpr float kAlertDelay = 2.0f;   // seconds of scaled time before an alert line shows

// "LevelFailed"(delay) on the level controller; marks the level as failed. Nothing without a controller.
void FailLevel(float delay = kResultDelay);
// "LevelComplete"(delay) on the level controller, unless the level has already failed.
void CompleteLevel(float delay = kResultDelay);
// After kAlertDelay, the HUD's alert line reads `text` and shows. The wait runs on the HUD controller,
// so it outlives the object that raised the alarm.
void ShowAlertLater(const std::string& text);
// Shows or hides an object when it is set.
void SetActive(platform::SceneObject* o, bool active);

}  // namespace game::mission
