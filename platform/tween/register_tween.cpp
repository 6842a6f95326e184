/*
 * The registration call has an empty body and changes nothing.
 */
#include "platform/tween/register_tween.h"

namespace platform {

void RegisterTweenComponents() {}

}  // namespace platform
