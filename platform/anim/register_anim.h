#pragma once
// Registers the animation components: "Animator" (Animator) and "Animation" (LegacyAnimation).
namespace platform {
void RegisterAnimComponents();
}
