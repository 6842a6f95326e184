#pragma once
// PoseSample: what an animation component shows right now, for the front end's procedural rigs. The
// renderer turns a pose name ("walk", "run", "idle", "strike", "fall", "recoil", "leap", "bite",
// "graze", "fly", "dead", ...) and a phase into limb angles; during a cross-fade it blends in the pose
// being faded out by its weight. Plain data; it knows nothing of meshes or bones.
#include <string>

namespace platform {

struct PoseSample {
  std::string pose;          // procedural pose being played; empty when nothing has played yet
  float phase = 0.0f;        // 0..1 through the pose (wrapped for looping poses, held at 1 at the end)
  std::string previousPose;  // the pose being faded out; empty when there is none
  float previousPhase = 0.0f;   // 0..1
  float previousWeight = 0.0f;  // 0..1: how much of previousPose still shows (0 when not fading)
};

}  // namespace platform
