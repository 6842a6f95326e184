// The GLFW entry points the window uses, opened from the library when the first one is called instead
// of being linked into the executable: a run without a window (the headless runner, the bot, the content
// check) never loads GLFW and the X11 libraries under it, which is a good part of a headless start.
// Each function here has GLFW's own name and signature and hands the call on, so the callers are plain
// GLFW code. A GLFW function the front end starts to use needs its line here (the link says which).
// Without the library, glfwInit fails (said once on stderr) and the rest do nothing.
#include <dlfcn.h>

#include <cstdio>

#define GLFW_INCLUDE_NONE  // only GLFW's own declarations
#include <GLFW/glfw3.h>

namespace {

constexpr const char* kGlfwLibraryName = "libglfw.so.3";

void* GlfwLibrary() {
  static void* const lib = [] {
    void* l = ::dlopen(kGlfwLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!l) std::fprintf(stderr, "longshot: the window library %s cannot be loaded: %s\n", kGlfwLibraryName, ::dlerror());
    return l;
  }();
  return lib;
}

void* GlfwSymbol(const char* name) {
  void* lib = GlfwLibrary();
  return lib ? ::dlsym(lib, name) : nullptr;
}

}  // namespace

// RETURN NAME(PARAMS): looked up once, then called; `fallback` when the library or the name is missing.
#define LONGSHOT_GLFW_CALL(ret, name, params, args, fallback)                  \
  ret name params {                                                           \
    using Fn = ret(*) params;                                                 \
    static const Fn fn = reinterpret_cast<Fn>(GlfwSymbol(#name));             \
    if (!fn) return fallback;                                                 \
    return fn args;                                                           \
  }

extern "C" {

LONGSHOT_GLFW_CALL(int, glfwInit, (void), (), GLFW_FALSE)
LONGSHOT_GLFW_CALL(GLFWerrorfun, glfwSetErrorCallback, (GLFWerrorfun callback), (callback), nullptr)
LONGSHOT_GLFW_CALL(void, glfwDefaultWindowHints, (void), (), void())
LONGSHOT_GLFW_CALL(void, glfwWindowHint, (int hint, int value), (hint, value), void())
LONGSHOT_GLFW_CALL(GLFWwindow*, glfwCreateWindow,
                   (int width, int height, const char* title, GLFWmonitor* monitor, GLFWwindow* share),
                   (width, height, title, monitor, share), nullptr)
LONGSHOT_GLFW_CALL(void, glfwDestroyWindow, (GLFWwindow * window), (window), void())
LONGSHOT_GLFW_CALL(void, glfwMakeContextCurrent, (GLFWwindow * window), (window), void())
LONGSHOT_GLFW_CALL(void, glfwSwapInterval, (int interval), (interval), void())
LONGSHOT_GLFW_CALL(void, glfwSwapBuffers, (GLFWwindow * window), (window), void())
LONGSHOT_GLFW_CALL(void, glfwPollEvents, (void), (), void())
LONGSHOT_GLFW_CALL(void, glfwWaitEventsTimeout, (double timeout), (timeout), void())
LONGSHOT_GLFW_CALL(double, glfwGetTime, (void), (), 0.0)
LONGSHOT_GLFW_CALL(int, glfwWindowShouldClose, (GLFWwindow * window), (window), GLFW_TRUE)
LONGSHOT_GLFW_CALL(void, glfwSetWindowShouldClose, (GLFWwindow * window, int value), (window, value), void())
LONGSHOT_GLFW_CALL(int, glfwGetWindowAttrib, (GLFWwindow * window, int attrib), (window, attrib), 0)
LONGSHOT_GLFW_CALL(void, glfwGetWindowSize, (GLFWwindow * window, int* width, int* height), (window, width, height),
                   void())
LONGSHOT_GLFW_CALL(void, glfwGetFramebufferSize, (GLFWwindow * window, int* width, int* height),
                   (window, width, height), void())
LONGSHOT_GLFW_CALL(void, glfwSetWindowUserPointer, (GLFWwindow * window, void* pointer), (window, pointer), void())
LONGSHOT_GLFW_CALL(void*, glfwGetWindowUserPointer, (GLFWwindow * window), (window), nullptr)
LONGSHOT_GLFW_CALL(void, glfwSetInputMode, (GLFWwindow * window, int mode, int value), (window, mode, value), void())
LONGSHOT_GLFW_CALL(GLFWkeyfun, glfwSetKeyCallback, (GLFWwindow * window, GLFWkeyfun callback), (window, callback),
                   nullptr)
LONGSHOT_GLFW_CALL(GLFWmousebuttonfun, glfwSetMouseButtonCallback, (GLFWwindow * window, GLFWmousebuttonfun callback),
                   (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWcursorposfun, glfwSetCursorPosCallback, (GLFWwindow * window, GLFWcursorposfun callback),
                   (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWscrollfun, glfwSetScrollCallback, (GLFWwindow * window, GLFWscrollfun callback),
                   (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWwindowsizefun, glfwSetWindowSizeCallback, (GLFWwindow * window, GLFWwindowsizefun callback),
                   (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWframebuffersizefun, glfwSetFramebufferSizeCallback,
                   (GLFWwindow * window, GLFWframebuffersizefun callback), (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWwindowfocusfun, glfwSetWindowFocusCallback, (GLFWwindow * window, GLFWwindowfocusfun callback),
                   (window, callback), nullptr)
LONGSHOT_GLFW_CALL(GLFWwindowiconifyfun, glfwSetWindowIconifyCallback,
                   (GLFWwindow * window, GLFWwindowiconifyfun callback), (window, callback), nullptr)

}  // extern "C"
