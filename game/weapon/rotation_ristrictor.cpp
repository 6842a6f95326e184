/*
 * Start records this object's own pose, and Update then builds a new one each frame from the
 * copied object and those recorded values. Without an object to copy, this one stays where it is.
 */
#include "game/weapon/rotation_ristrictor.h"

#include "platform/scene/reflect.h"

namespace game {

void RotationRistrictor::Start() {
  oriPosition = transform().position();
  oriRotation = transform().eulerAngles();
}

void RotationRistrictor::Update() {
  if (!objToCopy) return;
  platform::Vec3 p = objToCopy->transform().position();
  platform::Vec3 e = objToCopy->transform().eulerAngles();
  // The locks change a local copy, not the source. With xPos set, a start x of 2 and a source at
  // (7, 1, 4), the result is (2, 1, 4).
  if (xPos) p.x = oriPosition.x;
  if (yPos) p.y = oriPosition.y;
  if (zPos) p.z = oriPosition.z;
  if (xRot) e.x = oriRotation.x;
  if (yRot) e.y = oriRotation.y;
  if (zRot) e.z = oriRotation.z;
  transform().SetPosition(p);
  transform().SetEulerAngles(e);
}

void RotationRistrictor::Describe(platform::TypeBuilder<RotationRistrictor>& t) {
  t.Field("objToCopy", &RotationRistrictor::objToCopy)
      .Field("xPos", &RotationRistrictor::xPos)
      .Field("yPos", &RotationRistrictor::yPos)
      .Field("zPos", &RotationRistrictor::zPos)
      .Field("xRot", &RotationRistrictor::xRot)
      .Field("yRot", &RotationRistrictor::yRot)
      .Field("zRot", &RotationRistrictor::zRot);
}

}  // namespace game
