#pragma once
// The three rifles the player can own, built from primitives, in rifle space: x right, y up, z towards
// the muzzle, the receiver at the origin (the metal parts and the stock of one rifle share it).
//   "rifle_hunter"    bolt-action hunting rifle: round receiver, slim tapered barrel to z 0.67, medium
//                     scope on two rings, bolt handle with a ball knob, hinged floorplate
//   "rifle_marksman"  heavy long-range rifle: flat-top receiver, thick fluted barrel to z 0.82 with a
//                     muzzle brake, long wide scope, deep box magazine, folded bipod
//   "rifle_tactical"  semi-automatic carbine: boxy upper and lower receiver, top rail, short barrel to
//                     z 0.57 with a flash hider, compact sight, curved magazine, pistol grip
// Each has its furniture apart, "<rifle>_stock" (wood-line stock, chassis stock with cheek riser, or
// skeleton stock with handguard), so a skin recolours only the furniture: its colour comes from the
// renderer's material and a pattern baked into the vertex colours as light and dark tones, chosen after a
// colon: "rifle_hunter_stock:camo". Patterns: "plain" (a faint grain, the default), "camo" (blotches),
// "tiger" (slanted stripes), "digital" (square pixels).
// The metal parts carry their own colours (gunmetal, scope blue, lens glass); draw them in white.
// Pure CPU, no GL.
#include <optional>
#include <string_view>
#include <vector>

#include "app/gfx/mesh_data.h"

namespace app {

enum class RifleModel { Hunter, Marksman, Tactical };
enum class StockPattern { Plain, Camo, Tiger, Digital };

[[nodiscard]] MeshData MakeRifleMetal(RifleModel model);
[[nodiscard]] MeshData MakeRifleStock(RifleModel model, StockPattern pattern);

// The mesh for a rifle name ("rifle_hunter", "rifle_tactical_stock:tiger", ...), or nothing when the name
// is not a rifle's (or names an unknown pattern).
[[nodiscard]] std::optional<MeshData> BuildRifleMesh(std::string_view name);
// The rifle base names ("rifle_hunter", "rifle_hunter_stock", ...).
[[nodiscard]] const std::vector<std::string_view>& RifleMeshNames();

}  // namespace app
