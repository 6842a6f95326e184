/*
 * Enters the interface's component classes in the global type registry. Each Register call ties a
 * class to the string by which content refers to it, so the code is a flat list whose order
 * matters where one class takes over another's fields.
 */
#include "platform/ui/register_ui.h"

#include "platform/scene/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel_animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/ui_tween.h"

namespace platform {

void RegisterUiComponents() {
  TypeRegistry& r = TypeRegistry::Global();
  // The string stands apart from the class name: renaming the class leaves it alone, while
  // changing the string cuts off content written with the old one.
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectMask2D>("RectMask2D");
  r.Register<Mask>("Mask");
  // Bases first: the classes below inherit their fields.
  r.Register<Graphic>("Graphic");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  // Button, Toggle and Slider pull in this class's fields through Inherits in their Describe, so
  // it stays ahead of them.
  r.Register<Selectable>("Selectable");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<Slider>("Slider");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<EventTrigger>("EventTrigger");
  r.Register<TouchPad>("TouchPad");
  r.Register<Joystick>("Joystick");
  r.Register<UiTweener>("UiTweener");
  r.Register<UiTweenPosition>("UiTweenPosition");
  r.Register<UiTweenScale>("UiTweenScale");
  r.Register<PanelAnimation>("PanelAnimation");
  r.Register<LayoutGroup>("LayoutGroup");
  r.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<GridLayoutGroup>("GridLayoutGroup");
  r.Register<ContentSizeFitter>("ContentSizeFitter");
  r.Register<LayoutElement>("LayoutElement");
}

}  // namespace platform
