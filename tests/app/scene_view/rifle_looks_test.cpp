// The rifles as the content draws them: every mesh and material the gameplay rig and the menu's turntable
// name is one the front end knows (an unknown one would draw as a plain white shape), and the three skins
// of each rifle differ in pattern or material.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gfx/mesh_library.h"
#include "app/scene_view/materials.h"

namespace {

using nlohmann::json;

std::string ContentDir() {
  const char* env = std::getenv("LONGSHOT_CONTENT_DIR");
  return env && *env ? env : "content";
}

json Template(const std::string& name) {
  std::ifstream in(ContentDir() + "/templates/" + name + ".json");
  EXPECT_TRUE(in.good()) << name;
  return in.good() ? json::parse(in) : json::object();
}

// Calls `visit` for every object with its id and its MeshRenderer (if any), depth first.
void ForEachRenderer(const json& o, const std::string& skin,
                     const std::function<void(const std::string& skin, const json& renderer)>& visit) {
  const std::string id = o.value("id", "");
  // The objects named for a skin ("r2_skin3", "gun2Skin3") hold that skin's pieces.
  const bool isSkin = (id.find("_skin") != std::string::npos || id.find("Skin") != std::string::npos) &&
                      id.find("small") == std::string::npos && id.find("Stock") == std::string::npos &&
                      id.find("Metal") == std::string::npos && id.find("_stock") == std::string::npos;
  const std::string here = isSkin ? id : skin;
  if (o.contains("components"))
    for (const json& c : o["components"])
      if (c.value("type", "") == "MeshRenderer") visit(here, c);
  if (o.contains("children"))
    for (const json& c : o["children"]) ForEachRenderer(c, here, visit);
}

TEST(RifleLooks, EveryRifleMeshAndMaterialIsKnownAndEachSkinLooksItsOwn) {
  for (const char* name : {"player_rig", "menu_weapon_selection"}) {
    SCOPED_TRACE(name);
    const json t = Template(name);
    ASSERT_TRUE(t.contains("object"));
    std::map<std::string, std::string> looks;  // skin object -> its furniture's mesh and material
    ForEachRenderer(t["object"], "", [&](const std::string& skin, const json& r) {
      const std::string mesh = r.value("mesh", "box");
      const std::string material = r.value("material", "");
      EXPECT_TRUE(app::BuildNamedMesh(mesh).has_value()) << "no mesh named " << mesh;
      if (!material.empty()) {
        EXPECT_TRUE(app::FindMaterial(material).has_value()) << "no material named " << material;
      }
      if (!skin.empty() && mesh.find("_stock") != std::string::npos) looks[skin] = mesh + " " + material;
    });
    // Three rifles, three skins each, and no two skins of a rifle alike.
    ASSERT_EQ(looks.size(), 9u);
    std::map<char, std::set<std::string>> byRifle;  // the rifle's digit: "r2_skin3", "gun2Skin3"
    for (const auto& [skin, look] : looks) byRifle[skin[0] == 'r' ? skin[1] : skin[3]].insert(look);
    ASSERT_EQ(byRifle.size(), 3u);
    for (const auto& [rifle, distinct] : byRifle) EXPECT_EQ(distinct.size(), 3u) << "rifle " << rifle;
  }
}

}  // namespace
