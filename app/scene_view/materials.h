#pragma once
// Named looks a MeshRenderer may ask for instead of (or on top of) its colour: rifle skins, blood, glass,
// glowing markers. A material may replace the colour, make the item see-through, or draw it unlit (it
// still fades into the fog). Unknown names keep the renderer's own colour and are reported once by the
// caller. Pure lookup table: no GL, no scene.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace app {

struct MaterialLook {
  std::optional<platform::Color> color;  // none: keep the renderer's colour
  bool lit = true;
};

// The look of a material name; nothing for a name that is not one of ours.
[[nodiscard]] std::optional<MaterialLook> FindMaterial(std::string_view name) noexcept;
// Every material name FindMaterial knows.
[[nodiscard]] const std::vector<std::string_view>& MaterialNames();

}  // namespace app
