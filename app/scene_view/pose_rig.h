#pragma once
// Procedural rigs: how animals, dinosaurs and the rifle move when they are drawn. A figure is a hierarchy
// of objects whose names say their role ("model", "body", "neck", "head", "jaw", "tail", "leg_fl",
// "leg_fr", "leg_bl", "leg_br", "arm_l", "arm_r", "wing_l", "wing_r", "bolt"); each role object is a joint
// (its origin is where the limb turns: the hip, the shoulder, the base of the neck) and everything under
// it follows. The pose of the nearest animation component up the hierarchy (a pose name and a phase)
// gives every role a small rotation and offset in the joint's own axes, applied on top of the local
// pose when the figure is drawn; the scene itself is never written to.
// Pose names are matched by keyword so that state names work as they are: "walk", "run" (also "gallop",
// "trot", "chase"), "idle", "strike" ("attack", "atk"), "bite", "roar", "recoil" ("hit", "shoot", "fire"),
// "reload", "bolt", "leap" ("jump"), "graze" ("eat"), "fly", "fall" ("death", "die"), "dead".
// Pure functions: no scene, no GL.
#include <string_view>

#include "platform/anim/pose_sample.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace app {

enum class RigRole {
  None,
  Model,  // the whole figure, pivot on the ground under its middle: falls, rears, recoils
  Body,   // the trunk: bobs and rocks
  Neck,
  Head,
  Jaw,
  Tail,
  LegFL, LegFR, LegBL, LegBR,  // front left, front right, back left, back right; pivot at the hip
  ArmL, ArmR,                  // a biped's or a dinosaur's small arms; pivot at the shoulder
  WingL, WingR,                // pivot at the shoulder, the wing spreading along +x (left: -x)
  Bolt,                        // the rifle's bolt handle
};

// The role an object's name gives it; None for any other name. Names compare exactly (lower case).
[[nodiscard]] RigRole RigRoleFromName(std::string_view objectName) noexcept;

enum class PoseKind { None, Idle, Walk, Run, Strike, Bite, Roar, Recoil, Reload, Bolt, Leap, Graze, Fly, Fall, Dead };

// The pose a name stands for, by the keywords above (case does not matter); None for an empty or unknown name.
[[nodiscard]] PoseKind PoseKindFromName(std::string_view poseName) noexcept;

// What a pose adds to a joint: a turn after its own local rotation and a shift in its parent's axes.
struct PoseOffset {
  platform::Quat rotation = platform::Quat::Identity();
  platform::Vec3 translation;  // metres, in the parent's axes
};

// The offset of `role` in `pose` at `phase` (0..1 through the pose; looping poses repeat each 1).
[[nodiscard]] PoseOffset SamplePose(RigRole role, PoseKind pose, float phase);
// The same for what an animation component shows, with the pose being faded out blended in by its weight.
[[nodiscard]] PoseOffset SamplePose(RigRole role, const platform::PoseSample& sample);
// The same with the sample's two pose names already read (PoseKindFromName of `sample.pose` and of
// `sample.previousPose`): a figure's parts share one sample, so its names are read once per figure.
[[nodiscard]] PoseOffset SamplePose(RigRole role, const platform::PoseSample& sample, PoseKind pose,
                                    PoseKind previousPose);

}  // namespace app
