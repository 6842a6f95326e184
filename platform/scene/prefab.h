#pragma once
// Prefab: a designer field naming a template file under content/templates/ ("bullet" for
// content/templates/bullet.json). ContentLibrary::Instantiate makes a live copy of it.
#include <string>

namespace platform {

struct Prefab {
  std::string name;
  [[nodiscard]] bool IsSet() const noexcept { return !name.empty(); }
  bool operator==(const Prefab&) const = default;
};

}  // namespace platform
