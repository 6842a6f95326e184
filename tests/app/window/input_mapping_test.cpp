// Desktop keys, mouse buttons and cursor positions as the engine reads them.
#include "app/window/input_mapping.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

using platform::Key;

TEST(InputMapping, TheKeysTheGameReadsMapToEngineKeys) {
  // Both Enter keys share Return, so the engine cannot tell them apart. Caps Lock and GLFW's
  // unknown key must give None rather than some other key.
  const struct {
    int glfw;
    Key key;
  } cases[] = {{GLFW_KEY_A, Key::A},           {GLFW_KEY_Z, Key::Z},         {GLFW_KEY_R, Key::R},
               {GLFW_KEY_0, Key::Alpha0},      {GLFW_KEY_9, Key::Alpha9},    {GLFW_KEY_SPACE, Key::Space},
               {GLFW_KEY_ESCAPE, Key::Escape}, {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
               {GLFW_KEY_ENTER, Key::Return},  {GLFW_KEY_KP_ENTER, Key::Return}, {GLFW_KEY_UP, Key::UpArrow},
               {GLFW_KEY_F1, Key::F1},         {GLFW_KEY_F12, Key::F12},     {GLFW_KEY_LEFT_CONTROL, Key::LeftControl},
               {GLFW_KEY_CAPS_LOCK, Key::None}, {GLFW_KEY_UNKNOWN, Key::None}};
  for (const auto& c : cases) EXPECT_EQ(app::KeyFromGlfw(c.glfw), c.key) << c.glfw;
}

TEST(InputMapping, MouseButtonsAreNumberedAsTheEngineCountsThem) {
  EXPECT_EQ(app::MouseButtonFromGlfw(GLFW_MOUSE_BUTTON_LEFT), 0);
  EXPECT_EQ(app::MouseButtonFromGlfw(GLFW_MOUSE_BUTTON_RIGHT), 1);
  EXPECT_EQ(app::MouseButtonFromGlfw(GLFW_MOUSE_BUTTON_MIDDLE), 2);
  // Buttons without an engine number give -1, which callers have to tell apart from button 0, the
  // left one.
  EXPECT_EQ(app::MouseButtonFromGlfw(GLFW_MOUSE_BUTTON_5), -1);
}

TEST(InputMapping, CursorPositionsTurnIntoBottomLeftFramebufferPixels) {
  const platform::Vec2 p = app::WindowToScreen(100, 20, 1280, 720, 1280, 720);
  EXPECT_FLOAT_EQ(p.x, 100);
  // GLFW measures the cursor from the top left and the engine from the bottom left: 720 - 20 =
  // 700.
  EXPECT_FLOAT_EQ(p.y, 700);
  // A high-density screen: the framebuffer has twice the window's units.
  const platform::Vec2 q = app::WindowToScreen(100, 20, 640, 360, 1280, 720);
  // The scale is 1280 / 640 = 2, so x is 200. For y the scaling comes before the flip: 20 * 2 =
  // 40, and 720 - 40 = 680.
  EXPECT_FLOAT_EQ(q.x, 200);
  EXPECT_FLOAT_EQ(q.y, 680);
}

}  // namespace
