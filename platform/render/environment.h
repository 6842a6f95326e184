#pragma once
// Environment: sky, fog and ambient light of whatever is shown, and the look of the land: the ground's
// palette, snow, what grows on it and the hills on the horizon. The front end uses the first active one
// (an environment object switched on by the level set-up brings its own mood). Only the front end reads
// the look fields; the game's logic, colliders and bullets never see them.
#include <string>

#include "platform/core/color.h"
#include "platform/scene/behaviour.h"

namespace platform {

class Environment final : public Behaviour {
 public:
  Color skyTop{0.35f, 0.55f, 0.85f, 1.0f};
  Color skyHorizon{0.80f, 0.86f, 0.92f, 1.0f};
  Color ambient{0.35f, 0.38f, 0.42f, 1.0f};
  Color fogColor{0.75f, 0.80f, 0.85f, 1.0f};
  float fogDensity = 0.004f;  // exponential fog, per world unit

  // The ground's palette over the ground renderer's own colour (the main grass or sand): patches of
  // `groundDry`, worn `groundEarth`, `groundRock` on steep slopes and high up.
  Color groundDry{0.32f, 0.49f, 0.12f, 1.0f};
  Color groundEarth{0.27f, 0.24f, 0.15f, 1.0f};
  Color groundRock{0.44f, 0.41f, 0.36f, 1.0f};
  float rockLine = 18.0f;   // metres above the ground's base where bare rock takes over gentle slopes
  float snowCover = 0.0f;   // 0..1: how much of the gentle ground, rocks and trees lies under snow
  float snowLine = 1.0e4f;  // metres above the ground's base above which all but steep faces are white
  // What grows: "jungle" (broad-leaved trees, grass tufts), "pines" (conifers, grass), "snow_pines"
  // (conifers under snow, no tufts), "desert" (cacti and dry shrubs), "none". A "tree" mesh is drawn as
  // this kind's tree; tufts and scenery clusters follow it.
  std::string vegetation = "jungle";
  float grassDensity = 1.0f;    // tufts near the camera, 0 none, 1 the usual, up to 3
  float sceneryDensity = 1.0f;  // clusters of trees and rocks at the hunting ground's rim, 0 none, up to 3
  // Hills on the horizon: "hills", "mountains" (high, rocky, snow above snowLine), "dunes", "mesas"
  // (flat-topped canyon walls), "none"; from backdropDistance metres around the ground's centre.
  std::string backdrop = "hills";
  float backdropDistance = 220.0f;
  float backdropHeight = 30.0f;  // metres, the highest tops

  [[nodiscard]] static Environment* Active();
  static void Describe(TypeBuilder<Environment>& t);
};

}  // namespace platform
