#pragma once
// Registers the interface's component classes (RectTransform, Canvas, CanvasGroup, RectMask2D, Image,
// Text, Button, Toggle, Slider, ScrollRect, EventTrigger, TouchPad, Joystick, UiTweenPosition, UiTweenScale,
// PanelAnimation) with the type registry so that content can name them. Safe to call more than once.
namespace platform {
void RegisterUiComponents();
}
