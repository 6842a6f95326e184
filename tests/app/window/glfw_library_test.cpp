// The window library is opened by the first GLFW call, not loaded with the executable: a run without a
// window never pays for GLFW and the X11 libraries under it.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "tests/support/library_in_process.h"

namespace {

bool GlfwInProcess() { return testing_support::LibraryInProcess("libglfw.so.3"); }

// Looked at while the process starts, before any test called GLFW.
const bool glfwAtStart = GlfwInProcess();

TEST(GlfwLibrary, ComesWithTheFirstCallNotWithTheProcess) {
  EXPECT_FALSE(glfwAtStart) << "the executable loads GLFW at start: runs without a window pay for it";
  (void)glfwGetTime();  // any entry point; it needs no display
  EXPECT_TRUE(GlfwInProcess());
}

}  // namespace
