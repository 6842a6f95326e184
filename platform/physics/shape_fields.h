#pragma once
// ShapeFields: a collider's shape fields (centre, radius, size...) packed bit for bit, so that the
// physics world can tell that they have not changed since it last built the collider's shape.
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace platform {

struct ShapeFields {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t v[8] = {};
  [[nodiscard]] bool operator==(const ShapeFields&) const = default;
  // Packs up to eight numbers in order.
  void Pack(std::initializer_list<float> values) noexcept {
    size_t i = 0;
    for (float f : values)
      if (i < 8) std::memcpy(&v[i++], &f, sizeof f);  // (the web build's library has no std::bit_cast)
  }
};

}  // namespace platform
