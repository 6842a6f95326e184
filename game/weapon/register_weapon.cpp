/*
 * Pairs each weapon component class with a text name in the one global type registry. Every class
 * named here needs its header above, because Register is a template that takes the class itself.
 */
#include "game/weapon/register_weapon.h"

#include "game/weapon/drag_rotate_slow_down.h"
#include "game/weapon/fps_collision.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/fps_input_controller.h"
#include "game/weapon/gun.h"
#include "game/weapon/gun_handdle.h"
#include "game/weapon/gun_ik_handler.h"
#include "game/weapon/gunstate.h"
#include "game/weapon/mouse_lock.h"
#include "game/weapon/player_rotate.h"
#include "game/weapon/rotation_ristrictor.h"
#include "game/weapon/sniper_animations_play.h"
#include "game/weapon/zoom_knob.h"
#include "game/weapon/zoomed_cam.h"
#include "platform/scene/reflect.h"

namespace game {

// A new weapon component needs an include and a line here. The strings are separate from the C++
// names: renaming a class leaves its string as it was, so the two must be kept in step by hand,
// odd spellings included.
void RegisterWeaponComponents() {
  platform::TypeRegistry& r = platform::TypeRegistry::Global();
  r.Register<Gun>("Gun");
  r.Register<GunHanddle>("GunHanddle");
  r.Register<gunstate>("gunstate");
  r.Register<GunIKHandler>("GunIKHandler");
  r.Register<sniperAnimationsPlay>("sniperAnimationsPlay");
  r.Register<FPSController>("FPSController");
  r.Register<FPSInputController>("FPSInputController");
  r.Register<PlayerRotate>("PlayerRotate");
  r.Register<ZoomedCam>("ZoomedCam");
  r.Register<RotationRistrictor>("RotationRistrictor");
  r.Register<DragRotateSlowDown>("DragRotateSlowDown");
  r.Register<ZoomKnob>("ZoomKnob");
  r.Register<FPSCollision>("FPSCollision");
  r.Register<MouseLock>("MouseLock");
}

}  // namespace game
