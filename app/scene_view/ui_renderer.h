#pragma once
// Paints the interface over the 3D picture: the paint list of ui_paint_list.h through the interface
// painter, with the bundled font. Needs a current GL context from Init to Shutdown.
#include <string>

#include "app/gfx/font.h"
#include "app/gfx/ui_painter.h"
#include "app/scene_view/ad_paint.h"
#include "app/scene_view/ui_paint_list.h"

namespace platform {
class UiSystem;
}

namespace app {

class UiRenderer {
 public:
  // Loads the font (the content folder's fonts/DejaVuSans.ttf, else the system's DejaVu Sans) and the
  // painter. False with the reason in `error` when the painter cannot start; a missing font only costs
  // the texts (reported in the log).
  bool Init(const std::string& contentDir, std::string* error);
  void Shutdown() noexcept;

  // Reads the interface (separate from Paint so that the loop can time it).
  void Collect(platform::UiSystem& ui) { list_.Build(ui); }
  // Adds what the advertisements show, on top of everything (after Collect).
  void CollectAdvertisements(const platform::AdServices& ads, int widthPx, int heightPx) {
    list_.Append([&](std::vector<UiPaintOp>& ops) { AddAdvertisements(ads, widthPx, heightPx, ops); });
  }
  void Paint(int widthPx, int heightPx);

  [[nodiscard]] const UiPaintList& list() const noexcept { return list_; }
  [[nodiscard]] const Font& font() const noexcept { return font_; }

 private:
  UiPainter painter_;
  Font font_;
  UiPaintList list_;
  std::vector<ColoredSpan> spans_;
};

}  // namespace app
