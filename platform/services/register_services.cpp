#include "platform/services/register_services.h"

namespace platform {

void RegisterServicesComponents() {
  // The analytics stand-in is a service object, not a component: nothing to register for it. The
  // services that scenes place as components (daily rewards, the cutscene player) register here.
}

}  // namespace platform
