#pragma once
// Registers the tweening module's component classes with the type registry. Tweens themselves are
// values inside the TweenManager, not components, so there are none today; the interface toolkit's
// tween components are registered by platform/ui.
namespace platform {

void RegisterTweenComponents();

}  // namespace platform
