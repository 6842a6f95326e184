/*
 * Binds the run-wide scene names and store links to field names, so that content can fill them;
 * the strings must match the content's keys.
 */
#include "game/core/constants.h"

#include "platform/scene/reflect.h"

namespace game {

void Constants::Describe(platform::TypeBuilder<Constants>& t) {
  t.Field("scene_Splash", &Constants::scene_Splash)
      .Field("scene_Menu", &Constants::scene_Menu)
      .Field("scene_Jungle", &Constants::scene_Jungle)
      .Field("scene_Desert", &Constants::scene_Desert)
      .Field("rateus", &Constants::rateus)
      .Field("moregames", &Constants::moregames);
}

}  // namespace game
