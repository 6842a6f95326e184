#pragma once
// The desktop window: GLFW with an OpenGL ES 3.0 context made through EGL (the same GLSL ES 3.00 shaders
// then serve WebGL 2 in the browser), resizable, with its events handed to a listener: keys, the mouse
// (window coordinates, top-left origin), the wheel, focus, minimising and the framebuffer's size.
// One window per process. Knows nothing of the engine or the game.
#include <string>

struct GLFWwindow;

namespace app {

struct WindowSettings {
  std::string title = "longshot";
  int width = 1280, height = 720;  // screen coordinates
  bool visible = true;             // false: a hidden window (screenshots, tests)
  bool vsync = true;               // wait for the display between frames
};

// What the window reports. Every callback is optional.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void OnKey(int /*glfwKey*/, bool /*down*/) {}
  virtual void OnCursor(double /*x*/, double /*y*/) {}  // window coordinates, origin top-left
  virtual void OnMouseButton(int /*glfwButton*/, bool /*down*/) {}
  virtual void OnScroll(double /*notches*/) {}          // positive: away from the user
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnMinimised(bool /*minimised*/) {}
  virtual void OnFramebufferSize(int /*widthPx*/, int /*heightPx*/) {}
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current. False with the reason in `error` (no display, no
  // OpenGL ES 3.0).
  bool Open(const WindowSettings& settings, std::string* error);
  void Close() noexcept;
  [[nodiscard]] bool IsOpen() const noexcept { return window_ != nullptr; }

  void SetListener(WindowListener* listener) noexcept { listener_ = listener; }
  // Hands pending events to the listener; with waitSeconds > 0 it sleeps until an event comes or the time
  // is up (used while minimised).
  void PollEvents(double waitSeconds = 0.0);
  void SwapBuffers();
  // Frames the swap waits for (0: no vertical sync).
  void SetSwapInterval(int interval);
  // Hides the system pointer over the window (it still moves and clicks), or shows it again.
  void SetCursorHidden(bool hidden);
  [[nodiscard]] bool ShouldClose() const;
  void RequestClose();

  // Sizes: the framebuffer in pixels, the window in screen coordinates (they differ on high-density screens).
  [[nodiscard]] int framebufferWidth() const noexcept { return fbWidth_; }
  [[nodiscard]] int framebufferHeight() const noexcept { return fbHeight_; }
  [[nodiscard]] int windowWidth() const noexcept { return winWidth_; }
  [[nodiscard]] int windowHeight() const noexcept { return winHeight_; }
  [[nodiscard]] bool minimised() const noexcept { return minimised_; }
  [[nodiscard]] bool focused() const noexcept { return focused_; }
  // Seconds since GLFW started (monotonic).
  [[nodiscard]] static double Now();
  // The GL_RENDERER and GL_VERSION strings of the context.
  [[nodiscard]] std::string RendererName() const;

 private:
  static void KeyCallback(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void CursorCallback(GLFWwindow* w, double x, double y);
  static void ButtonCallback(GLFWwindow* w, int button, int action, int mods);
  static void ScrollCallback(GLFWwindow* w, double dx, double dy);
  static void FocusCallback(GLFWwindow* w, int focused);
  static void IconifyCallback(GLFWwindow* w, int iconified);
  static void FramebufferCallback(GLFWwindow* w, int width, int height);
  static void WindowSizeCallback(GLFWwindow* w, int width, int height);
  static Window* From(GLFWwindow* w);

  GLFWwindow* window_ = nullptr;
  bool cursorHidden_ = false;
  WindowListener* listener_ = nullptr;
  int fbWidth_ = 0, fbHeight_ = 0, winWidth_ = 0, winHeight_ = 0;
  bool minimised_ = false, focused_ = true;
};

}  // namespace app
