#pragma once
// What a 3D pass is drawn with: the camera (view and projection matrices plus its world axes) and the
// environment (one directional light, ambient light, fog and the sky gradient). Plain data.
#include "platform/core/color.h"
#include "platform/core/mat4.h"
#include "platform/core/vec.h"

namespace app {

struct Camera3D {
  platform::Mat4 view;        // world to GL view space (looks down -Z)
  platform::Mat4 projection;  // GL clip space
  platform::Vec3 position;    // world, metres
  platform::Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // world, unit length

  // From the camera object's world matrix (it looks along its own +Z): view = Scale(1, 1, -1) * inverse.
  [[nodiscard]] static Camera3D FromWorld(const platform::Mat4& cameraToWorld, float fovYDegrees, float aspect,
                                          float nearMetres, float farMetres);
  [[nodiscard]] platform::Mat4 ViewProjection() const { return projection * view; }
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct DirectionalLight {
  platform::Vec3 direction{0.35f, -1.0f, 0.45f};  // the way the light travels; any length but zero
  platform::Color color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;  // multiplies the colour
};

struct Environment {
  DirectionalLight sun;
  platform::Color ambient{0.36f, 0.40f, 0.46f};
  FogMode fogMode = FogMode::Exponential;
  platform::Color fogColor{0.70f, 0.78f, 0.85f};
  float fogDensity = 0.008f;  // per metre (exponential modes)
  float fogStart = 30.0f;     // metres (linear mode)
  float fogEnd = 400.0f;      // metres (linear mode)
  platform::Color skyTop{0.28f, 0.48f, 0.78f};
  platform::Color skyHorizon{0.72f, 0.80f, 0.88f};
  // The land's palette (lit ground items; see platform/render/environment.h for what each means).
  platform::Color groundDry{0.32f, 0.49f, 0.12f};
  platform::Color groundEarth{0.27f, 0.24f, 0.15f};
  platform::Color groundRock{0.44f, 0.41f, 0.36f};
  float groundBase = 0.0f;   // metres: the height the rock and snow lines count from
  float rockLine = 18.0f;    // metres above groundBase
  float snowCover = 0.0f;    // 0..1
  float snowLine = 1.0e4f;   // metres above groundBase
};

}  // namespace app
