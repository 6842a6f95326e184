// GLFW window with an OpenGL ES 3.0 context.
#include "app/window/window.h"

#include <cstdio>
#include <string>

#include "app/gfx/gl.h"
#include "platform/core/log.h"

namespace app {

namespace {

// While the window is being made, errors are held back here: a context the first way may fail and the
// second succeed, and then the first way's error is no news to the player.
std::string* g_heldErrors = nullptr;

void ErrorCallback(int code, const char* description) {
  char line[512];
  std::snprintf(line, sizeof line, "window: GLFW error 0x%x: %s", static_cast<unsigned>(code),
                description ? description : "");
  if (g_heldErrors) {
    g_heldErrors->append(line).push_back('\n');
    return;
  }
  platform::LogError("%s", line);
}

bool g_glfwReady = false;

}  // namespace

Window::~Window() { Close(); }

Window* Window::From(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

bool Window::Open(const WindowSettings& settings, std::string* error) {
  Close();
  if (!g_glfwReady) {
    glfwSetErrorCallback(ErrorCallback);
    if (!glfwInit()) {
      if (error) *error = "cannot start GLFW (is there a display? set DISPLAY, or run under xvfb-run)";
      return false;
    }
    // GLFW stays initialised until the process ends: terminating it unloads the GL driver, whose
    // process-lifetime allocations would then show as leaks in the sanitizer builds.
    g_glfwReady = true;
  }
  // The platform's own context first (GLX under X11): with a software renderer it hands each finished
  // picture to the X server through shared memory, where EGL's X11 path copies it over the socket (on
  // Xvfb with llvmpipe the swap of a 1920 x 1080 picture took 7 ms that way, under 1 ms this way). EGL
  // when the platform's own cannot make an OpenGL ES 3.0 context.
  std::string heldErrors;
  g_heldErrors = &heldErrors;
  for (const int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (window_) break;
  }
  g_heldErrors = nullptr;
  if (!heldErrors.empty()) heldErrors.pop_back();  // the last line's newline
  if (!window_) {
    if (!heldErrors.empty()) platform::LogError("%s", heldErrors.c_str());
    if (error) *error = "cannot open a window with an OpenGL ES 3.0 context";
    return false;
  }
  if (!heldErrors.empty())
    platform::LogInfo("window: the platform's own context failed, EGL made one:\n%s", heldErrors.c_str());
  glfwSetWindowUserPointer(window_, this);
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(settings.vsync ? 1 : 0);
  glfwSetKeyCallback(window_, KeyCallback);
  glfwSetCursorPosCallback(window_, CursorCallback);
  glfwSetMouseButtonCallback(window_, ButtonCallback);
  glfwSetScrollCallback(window_, ScrollCallback);
  glfwSetWindowFocusCallback(window_, FocusCallback);
  glfwSetWindowIconifyCallback(window_, IconifyCallback);
  glfwSetFramebufferSizeCallback(window_, FramebufferCallback);
  glfwSetWindowSizeCallback(window_, WindowSizeCallback);
  glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
  glfwGetWindowSize(window_, &winWidth_, &winHeight_);
  focused_ = !settings.visible || glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
  minimised_ = false;
  return true;
}

void Window::Close() noexcept {
  if (!window_) return;
  glfwMakeContextCurrent(nullptr);
  glfwDestroyWindow(window_);
  window_ = nullptr;
}

void Window::PollEvents(double waitSeconds) {
  if (waitSeconds > 0.0) glfwWaitEventsTimeout(waitSeconds);
  else glfwPollEvents();
}

void Window::SetCursorHidden(bool hidden) {
  if (!window_ || hidden == cursorHidden_) return;
  cursorHidden_ = hidden;
  glfwSetInputMode(window_, GLFW_CURSOR, hidden ? GLFW_CURSOR_HIDDEN : GLFW_CURSOR_NORMAL);
}

void Window::SwapBuffers() {
  if (window_) glfwSwapBuffers(window_);
}

void Window::SetSwapInterval(int interval) {
  if (window_) glfwSwapInterval(interval < 0 ? 0 : interval);
}

bool Window::ShouldClose() const { return !window_ || glfwWindowShouldClose(window_); }

void Window::RequestClose() {
  if (window_) glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

double Window::Now() { return glfwGetTime(); }

std::string Window::RendererName() const {
  if (!window_) return {};
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

void Window::KeyCallback(GLFWwindow* w, int key, int, int action, int) {
  Window* self = From(w);
  if (!self || !self->listener_ || action == GLFW_REPEAT) return;
  self->listener_->OnKey(key, action == GLFW_PRESS);
}

void Window::CursorCallback(GLFWwindow* w, double x, double y) {
  Window* self = From(w);
  if (self && self->listener_) self->listener_->OnCursor(x, y);
}

void Window::ButtonCallback(GLFWwindow* w, int button, int action, int) {
  Window* self = From(w);
  if (self && self->listener_) self->listener_->OnMouseButton(button, action == GLFW_PRESS);
}

void Window::ScrollCallback(GLFWwindow* w, double, double dy) {
  Window* self = From(w);
  if (self && self->listener_) self->listener_->OnScroll(dy);
}

void Window::FocusCallback(GLFWwindow* w, int focused) {
  Window* self = From(w);
  if (!self) return;
  self->focused_ = focused == GLFW_TRUE;
  if (self->listener_) self->listener_->OnFocus(self->focused_);
}

void Window::IconifyCallback(GLFWwindow* w, int iconified) {
  Window* self = From(w);
  if (!self) return;
  self->minimised_ = iconified == GLFW_TRUE;
  if (self->listener_) self->listener_->OnMinimised(self->minimised_);
}

void Window::FramebufferCallback(GLFWwindow* w, int width, int height) {
  Window* self = From(w);
  if (!self) return;
  self->fbWidth_ = width;
  self->fbHeight_ = height;
  if (self->listener_) self->listener_->OnFramebufferSize(width, height);
}

void Window::WindowSizeCallback(GLFWwindow* w, int width, int height) {
  Window* self = From(w);
  if (!self) return;
  self->winWidth_ = width;
  self->winHeight_ = height;
}

}  // namespace app
