// Key and coordinate mapping.
#include "app/window/input_mapping.h"

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>  // key and button constants only

namespace app {

using platform::Key;

// Translates window-system input into the engine's terms through three stateless functions that
// can be called in any order. Keys and buttons without a counterpart come back as a sentinel,
// Key::None or -1, which the caller must test before feeding the engine.
Key KeyFromGlfw(int k) noexcept {
  // The offset arithmetic here and in the next two ranges needs Key's letters, digits and function
  // keys to be consecutive and in GLFW's order: GLFW_KEY_C becomes Key::A + 2.
  if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
  if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - GLFW_KEY_0));
  if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - GLFW_KEY_F1));
  switch (k) {
    case GLFW_KEY_SPACE: return Key::Space;
    // Both Enter keys share one engine key, so the game cannot tell them apart.
    case GLFW_KEY_ENTER: case GLFW_KEY_KP_ENTER: return Key::Return;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_DELETE: return Key::Delete;
    case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT: return Key::RightShift;
    case GLFW_KEY_LEFT_CONTROL: return Key::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL: return Key::RightControl;
    case GLFW_KEY_LEFT_ALT: return Key::LeftAlt;
    case GLFW_KEY_RIGHT_ALT: return Key::RightAlt;
    case GLFW_KEY_UP: return Key::UpArrow;
    case GLFW_KEY_DOWN: return Key::DownArrow;
    case GLFW_KEY_LEFT: return Key::LeftArrow;
    case GLFW_KEY_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

int MouseButtonFromGlfw(int b) noexcept {
  switch (b) {
    case GLFW_MOUSE_BUTTON_LEFT: return 0;
    case GLFW_MOUSE_BUTTON_RIGHT: return 1;
    case GLFW_MOUSE_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

platform::Vec2 WindowToScreen(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                              int framebufferHeight) noexcept {
  // The cast keeps the ratio fractional, and a window size of zero falls back to 1.0 instead of
  // dividing by zero.
  const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
  const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
  // Scale before flipping, since the height is in framebuffer pixels: at scale 2 and framebuffer
  // height 1440, y = 180 gives 1440 - 360 = 1080.
  return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight - y * sy)};
}

}  // namespace app
