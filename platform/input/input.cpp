#include "platform/input/input.h"

namespace platform {
Input::Input() = default;
Input::~Input() = default;
void Input::BeginFrame() {}
}  // namespace platform
