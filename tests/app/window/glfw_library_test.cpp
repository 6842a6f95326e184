// The window library is opened by the first GLFW call, not loaded with the executable: a run without a
// window never pays for GLFW and the X11 libraries under it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

bool GlfwInProcess() {
  void* lib = dlopen("libglfw.so.3", RTLD_LAZY | RTLD_NOLOAD);
  if (lib) dlclose(lib);
  return lib != nullptr;
}

// Looked at while the process starts, before any test called GLFW.
const bool glfwAtStart = GlfwInProcess();

TEST(GlfwLibrary, ComesWithTheFirstCallNotWithTheProcess) {
  EXPECT_FALSE(glfwAtStart) << "the executable loads GLFW at start: runs without a window pay for it";
  (void)glfwGetTime();  // any entry point; it needs no display
  EXPECT_TRUE(GlfwInProcess());
}

}  // namespace
