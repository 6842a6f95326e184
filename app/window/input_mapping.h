#pragma once
// Desktop input for the engine: GLFW key codes and mouse buttons to the engine's keys and buttons, and
// window coordinates (top-left origin, screen units) to the engine's screen pixels (bottom-left origin,
// framebuffer pixels). The window front end feeds the engine's Input with these; the mouse also acts as
// a finger (Input's mouse-emulates-touch), so dragging on the right half turns the view through the
// "RightTouchPad" and clicks press interface buttons. A touch screen on a Linux desktop arrives as the
// mouse (GLFW has no touch events there), so it works the same way, one finger at a time.
// Pure functions of GLFW's constants; no window needed.
#include "platform/core/vec.h"
#include "platform/input/keys.h"

namespace app {

// The engine's key for a GLFW key code; Key::None for keys the game does not read.
[[nodiscard]] platform::Key KeyFromGlfw(int glfwKey) noexcept;
// 0 primary, 1 secondary, 2 middle; -1 for other buttons.
[[nodiscard]] int MouseButtonFromGlfw(int glfwButton) noexcept;
// A cursor position in window coordinates to engine screen pixels.
[[nodiscard]] platform::Vec2 WindowToScreen(double x, double y, int windowWidth, int windowHeight, int framebufferWidth,
                                            int framebufferHeight) noexcept;

}  // namespace app
