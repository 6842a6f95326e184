#pragma once
// Camera-facing geometry built on the CPU each frame: trail and line strips (a ribbon through world
// points that turns its face to the camera) and particle quads. Output is a plain triangle list of
// unlit vertices that the renderer uploads and draws in one go. Pure CPU, no GL.
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace app {

struct BillboardVertex {
  platform::Vec3 position;  // world, metres
  platform::Vec2 uv;        // across the quad or ribbon, 0..1
  platform::Color color;
};

// A ribbon through `points` (world, metres); width and colour go linearly from the first point to the last.
struct TrailStrip {
  std::vector<platform::Vec3> points;
  float startWidth = 0.05f;  // metres
  float endWidth = 0.05f;    // metres
  platform::Color startColor = platform::Color::White();
  platform::Color endColor = platform::Color::White();
};

struct Particle {
  platform::Vec3 position;  // world, metres
  float size = 0.1f;        // edge length, metres
  platform::Color color = platform::Color::White();
};

// Appends 6 vertices per segment between consecutive distinct points; fewer than 2 distinct points
// append nothing.
void AppendTrail(const TrailStrip& trail, const platform::Vec3& cameraPosition, std::vector<BillboardVertex>& out);
// Appends 6 vertices per particle, spanned by the camera's world right and up directions (unit length).
void AppendParticles(const std::vector<Particle>& particles, const platform::Vec3& cameraRight,
                     const platform::Vec3& cameraUp, std::vector<BillboardVertex>& out);

}  // namespace app
