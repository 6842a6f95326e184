/*
 * Turns each drawing call into a GuiCommand and moves it into the current engine's UiSystem. Both
 * kinds share the name field, which holds a texture name or the label's text, and a texture
 * command leaves the font fields at their defaults.
 */
#include "platform/ui/gui.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Gui::DrawTexture(const Rect& screenRect, const std::string& textureName, const Color& tint) {
  if (!Engine::HasCurrent()) return;
  GuiCommand c;
  c.kind = GuiCommand::Kind::Texture;
  c.rect = screenRect;
  c.name = textureName;
  c.color = tint;
  Engine::Current().ui().AddGuiCommand(std::move(c));
}

void Gui::Label(const Rect& screenRect, const std::string& text, const Color& color, float fontSizePixels,
                TextAlignment alignment) {
  if (!Engine::HasCurrent()) return;
  GuiCommand c;
  c.kind = GuiCommand::Kind::Label;
  c.rect = screenRect;
  c.name = text;
  c.color = color;
  c.fontSize = fontSizePixels;
  c.alignment = alignment;
  Engine::Current().ui().AddGuiCommand(std::move(c));
}

// Without an engine both sizes are 0, so check before dividing by them.
int Gui::ScreenWidth() { return Engine::HasCurrent() ? Engine::Current().ui().screenWidth() : 0; }
int Gui::ScreenHeight() { return Engine::HasCurrent() ? Engine::Current().ui().screenHeight() : 0; }

}  // namespace platform
