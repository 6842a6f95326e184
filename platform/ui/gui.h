#pragma once
// Gui: immediate-mode drawing for interface repaint callbacks (Behaviour::OnGUI), such as the rifle's
// crosshair. Each call records one command into the UiSystem's list for this frame; the front end draws
// the list after the canvases (on top of them), in call order, and the list starts empty each frame.
// Rectangles are screen pixels with the origin at the bottom-left corner, like everything else on the
// interface. Calls made while no engine runs are ignored.
#include <string>

#include "platform/core/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace platform {

struct GuiCommand {
  enum class Kind { Texture, Label };
  Kind kind = Kind::Texture;
  Rect rect;               // pixels
  std::string name;        // texture name (Texture) or the text (Label, colour markup allowed)
  Color color;             // tint (Texture) or text colour (Label)
  float fontSize = 16.0f;  // pixels (Label)
  TextAlignment alignment = TextAlignment::UpperLeft;
};

class Gui {
 public:
  static void DrawTexture(const Rect& screenRect, const std::string& textureName, const Color& tint = Color::White());
  static void Label(const Rect& screenRect, const std::string& text, const Color& color = Color::White(),
                    float fontSizePixels = 16.0f, TextAlignment alignment = TextAlignment::UpperLeft);
  // The screen the interface is laid out on, pixels.
  [[nodiscard]] static int ScreenWidth();
  [[nodiscard]] static int ScreenHeight();
};

}  // namespace platform
