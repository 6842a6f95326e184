#include "platform/tween/tween_manager.h"

namespace platform {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(TweenUpdate, float, float) {}
}  // namespace platform
