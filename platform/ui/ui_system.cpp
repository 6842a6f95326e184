#include "platform/ui/ui_system.h"

namespace platform {
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;
void UiSystem::SetScreenSize(int, int) {}
void UiSystem::ProcessInput(Input&) {}
}  // namespace platform
