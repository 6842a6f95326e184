/*
 * Turns a grid of heights into a height-field shape that carries its lowest and highest sample.
 * Data comes in through SetHeights, which checks the sizes and measures the range, or straight
 * through the fields, which OnEnable validates first. BuildShape copies no samples: the shape
 * points into the vector, so it must not outlive that storage.
 */
#include "platform/physics/terrain_collider.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace platform {

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& t) {
  t.Inherits<Collider>();
  t.Field("heights", &TerrainCollider::heights);
  t.Field("countX", &TerrainCollider::countX);
  t.Field("countZ", &TerrainCollider::countZ);
  t.Field("cellSize", &TerrainCollider::cellSize);
  t.Field("origin", &TerrainCollider::origin);
}

bool TerrainCollider::IsValid() const noexcept {
  return countX >= 2 && countZ >= 2 && cellSize > 0.0f && std::isfinite(cellSize) &&
         heights.size() == static_cast<size_t>(countX) * static_cast<size_t>(countZ);
}

bool TerrainCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> values, float cell) {
  // Negating the comparison refuses a NaN cell size too. The counts are tested before the casts,
  // which would turn a negative one into a huge size.
  if (samplesX < 2 || samplesZ < 2 || !(cell > 0.0f) ||
      values.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
    LogError("TerrainCollider on \"%s\": SetHeights needs at least 2 × 2 samples, %d × %d values and a positive "
             "cell size (got %zu values, cell size %g); the terrain is unchanged",
             name().c_str(), samplesX, samplesZ, values.size(), static_cast<double>(cell));
    return false;
  }
  countX = samplesX;
  countZ = samplesZ;
  heights = std::move(values);
  cellSize = cell;
  reported_ = false;
  RefreshHeights();
  return true;
}

void TerrainCollider::RefreshHeights() {
  // Address and size mark which data the range belongs to. BuildShape reuses the range while both
  // match, so it cannot notice an edit in place.
  rangeOf_ = heights.data();
  rangeSize_ = heights.size();
  minHeight_ = maxHeight_ = 0.0f;
  bool first = true;
  for (float h : heights) {
    if (!std::isfinite(h)) continue;
    // The first finite sample sets both ends: heights 5 and 7 give 5 to 7, not 0 to 7.
    if (first || h < minHeight_) minHeight_ = h;
    if (first || h > maxHeight_) maxHeight_ = h;
    first = false;
  }
}

void TerrainCollider::Validate() {
  if (IsValid()) {
    for (float& h : heights)
      if (!std::isfinite(h)) {
        if (!reported_) LogError("TerrainCollider on \"%s\": field \"heights\" holds a value that is not a number; "
                                 "it reads as 0", name().c_str());
        reported_ = true;
        h = 0.0f;
      }
    // Runs after the repair so that the new zeros count: NaN, 5, 7 now gives 0 to 7.
    RefreshHeights();
    return;
  }
  // Nothing given yet (a terrain built in code fills itself in with SetHeights): no ground, no complaint.
  if (countX == 0 && countZ == 0 && heights.empty()) return;
  if (!reported_)
    LogError("TerrainCollider on \"%s\": fields \"countX\" %d × \"countZ\" %d need at least 2 × 2 samples and "
             "exactly that many \"heights\" (found %zu), and \"cellSize\" (%g) must be positive; the terrain has "
             "no ground",
             name().c_str(), countX, countZ, heights.size(), static_cast<double>(cellSize));
  reported_ = true;
}

void TerrainCollider::OnEnable() {
  Validate();
  Collider::OnEnable();
}

bool TerrainCollider::SampleHeight(float x, float z, float& height) const {
  Shape s = WorldShape();
  Vec3 n;
  // The kind is tested first because the field shares a union with the other shapes.
  return s.kind == ShapeKind::HeightField && s.field.Sample(x, z, height, n);
}

Shape TerrainCollider::BuildShape(const Mat4& m) const {
  if (!IsValid()) return {};
  HeightFieldView f;
  f.origin = m.GetPosition() + origin;
  f.cellSize = cellSize;
  f.countX = countX;
  f.countZ = countZ;
  f.heights = heights.data();
  if (rangeOf_ == heights.data() && rangeSize_ == heights.size()) {
    f.minHeight = minHeight_;
    f.maxHeight = maxHeight_;
  } else {
    // The vector was replaced without RefreshHeights: measure now (this collider's data only).
    float lo = heights[0], hi = heights[0];
    for (float h : heights) {
      // fmin and fmax return the other operand when one is NaN, so such a sample does not spoil
      // the range.
      lo = std::fmin(lo, h);
      hi = std::fmax(hi, h);
    }
    f.minHeight = lo;
    f.maxHeight = hi;
  }
  return Shape::Of(f);
}

}  // namespace platform
