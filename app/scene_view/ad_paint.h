#pragma once
// What the player sees of the simulated advertisements, as 2D paint operations drawn over the game and
// its interface (window pixels, origin top-left, y down, as the interface's paint list):
//   banners      a rectangle of the banner's size (320 x 50 or 300 x 250 dp, scaled to the screen) at its
//                anchor, with a clear "Test advertisement" label, the network and the size;
//   full screen  a dark cover over everything with a card naming the kind; an interstitial's or
//                app-open's close button once it is there; a rewarded one's countdown to its reward (the
//                close button is there from the start: closing early gives no reward).
// Reads only the engine layer's AdServices. Pure CPU: no GL.
#include <vector>

#include "app/scene_view/ui_paint_list.h"

namespace platform {
class AdServices;
}

namespace app {

// Appends the advertisements' operations for a screen of `widthPx` x `heightPx`.
void AddAdvertisements(const platform::AdServices& ads, int widthPx, int heightPx, std::vector<UiPaintOp>& out);

}  // namespace app
