// The material table.
#include "app/scene_view/materials.h"

namespace app {

namespace {

// The name is a view that owns nothing, so it must point at text that outlives the table, as
// string literals do.
struct Entry {
  std::string_view name;
  MaterialLook look;
};

using platform::Color;

// Built on the first call and kept until the program ends, so references to it stay valid. An
// entry without a colour keeps the renderer's own; "glow" and "unlit" thus change only the
// lighting. An alpha below 1, such as 0.35 for "glass", is what makes an entry see-through.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      {"default", {std::nullopt, true}},
      {"skin_gold", {Color{0.95f, 0.74f, 0.22f}, true}},
      {"skin_silver", {Color{0.78f, 0.80f, 0.83f}, true}},
      {"skin_black", {Color{0.10f, 0.10f, 0.11f}, true}},
      {"skin_camo", {Color{0.36f, 0.40f, 0.24f}, true}},
      {"skin_desert", {Color{0.76f, 0.64f, 0.45f}, true}},
      {"skin_wood", {Color{0.45f, 0.28f, 0.14f}, true}},
      {"skin_red", {Color{0.62f, 0.10f, 0.10f}, true}},
      {"skin_blue", {Color{0.16f, 0.30f, 0.62f}, true}},
      {"skin_walnut", {Color{0.52f, 0.30f, 0.15f}, true}},
      {"skin_jungle", {Color{0.30f, 0.42f, 0.20f}, true}},
      {"skin_arctic", {Color{0.86f, 0.90f, 0.94f}, true}},
      {"skin_olive", {Color{0.40f, 0.42f, 0.26f}, true}},
      {"skin_tan", {Color{0.80f, 0.62f, 0.38f}, true}},
      {"skin_crimson", {Color{0.78f, 0.16f, 0.14f}, true}},
      {"skin_ocean", {Color{0.22f, 0.46f, 0.78f}, true}},
      {"skin_graphite", {Color{0.28f, 0.29f, 0.31f}, true}},
      {"metal", {Color{0.30f, 0.31f, 0.33f}, true}},
      {"blood", {Color{0.45f, 0.02f, 0.02f}, true}},
      {"glass", {Color{0.65f, 0.82f, 0.92f, 0.35f}, true}},
      {"water", {Color{0.20f, 0.42f, 0.58f, 0.8f}, true}},
      {"shadow", {Color{0.0f, 0.0f, 0.0f, 0.35f}, false}},
      {"glow", {std::nullopt, false}},
      {"unlit", {std::nullopt, false}},
      {"muzzle_flash", {Color{1.0f, 0.85f, 0.45f, 0.9f}, false}},
      {"marker", {Color{1.0f, 0.25f, 0.15f}, false}},
      {"highlight", {Color{1.0f, 0.92f, 0.3f}, false}},
  };
  return table;
}

}  // namespace

// Compares exact, case-sensitive names in table order, so the first of two equal names would win.
// "default" returns a look without a colour, which callers can tell from the empty result for an
// unknown name.
std::optional<MaterialLook> FindMaterial(std::string_view name) noexcept {
  for (const Entry& e : Table())
    if (e.name == name) return e.look;
  return std::nullopt;
}

const std::vector<std::string_view>& MaterialNames() {
  // Filled once from the same table the lookup scans, so a new entry appears here without further
  // work.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Entry& e : Table()) out.push_back(e.name);
    return out;
  }();
  return names;
}

}  // namespace app
