// The GL side under a real (virtual) display: a hidden GLFW window with an OpenGL ES 3.0 context draws
// into an offscreen framebuffer, and the tests read the pixels back. Skipped when there is no display.
// Run under Xvfb: `Xvfb :99 -screen 0 1280x720x24 & DISPLAY=:99 app_lowlevel_tests`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/gfx/font.h"
#include "app/gfx/gl.h"
#include "app/gfx/mesh_nature.h"
#include "app/gfx/renderer3d.h"
#include "app/gfx/screenshot.h"
#include "app/gfx/ui_painter.h"
#include "app/scene_view/ui_icons.h"
#include "app/scene_view/ui_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_host.h"

namespace {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::Vec3;

// The window, both renderbuffers, the read-back and the projection all use this size. Several
// tests also write pixel positions as plain numbers, such as the centre (160, 120), so changing it
// means changing those too.
constexpr int kWidth = 320, kHeight = 240;

// One pixel as read back, each channel 0 to 255; the alpha is dropped.
struct Rgb {
  int r, g, b;
};

// The environment variable wins when it is set and not empty; otherwise the directory fixed at
// build time is used.
std::string ContentDir() {
  const char* env = std::getenv("LONGSHOT_CONTENT_DIR");
  return env && *env ? env : LONGSHOT_SOURCE_CONTENT_DIR;
}

// The window, context and framebuffer are made once and shared by the whole suite through static
// members, while each test gets its own renderer, painter and pixel copy. A test must therefore
// leave the shared context without a pending GL error.
class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Returning before hasDisplay_ is set makes SetUp skip the tests. Any return further down
    // leaves hasDisplay_ true and window_ null, which SetUp reports as a failure instead.
    if (!(display && *display) && !(wayland && *wayland)) return;
    hasDisplay_ = true;
    // The last argument 0 keeps a value that the caller's environment already holds.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (!glfwInit()) return;
    // Hints apply only to windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(kWidth, kHeight, "longshot test", nullptr, nullptr);
    if (!window_) return;
    // Every gl call below needs a current context.
    glfwMakeContextCurrent(window_);
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, rbo_);
    // rbo_[0] holds the colour that the tests read back, rbo_[1] the depth.
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
    // The result is only stored here; SetUp asserts it, so an incomplete framebuffer fails each
    // test by itself.
    framebufferOk_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  static void TearDownTestSuite() {
    // The GL objects go first, while their context still exists; destroying the window takes the
    // context with it. Without a window nothing was created, so nothing is deleted.
    if (window_) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(2, rbo_);
      glfwDestroyWindow(window_);
      window_ = nullptr;
    }
    // GLFW is left initialised on purpose: terminating unloads Mesa's driver, whose few allocations kept
    // for the process's life would then be reported as leaks with no module left to name.
  }

  void SetUp() override {
    // Skipping returns from SetUp at once, so no GL call below runs without a context.
    if (!hasDisplay_) GTEST_SKIP() << "no DISPLAY: GL checks need a (virtual) display";
    ASSERT_NE(window_, nullptr) << "a display is set but no OpenGL ES 3.0 context could be made";
    ASSERT_TRUE(framebufferOk_);
    // Bound again for each test, so that drawing lands offscreen whatever framebuffer was bound
    // last.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    std::string error;
    ASSERT_TRUE(renderer_.Init(&error)) << error;
    ASSERT_TRUE(painter_.Init(&error)) << error;
  }
  // GoogleTest calls this even when SetUp skipped or failed, so both Shutdown calls can run on
  // objects that were never initialised, and glGetError is asked only when there is a context. It
  // catches GL errors left by the test body as well as by the shutdowns.
  void TearDown() override {
    renderer_.Shutdown();
    painter_.Shutdown();
    if (window_) {
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }

  // Camera at `eye` looking at `target`, 60 degrees high.
  static app::Camera3D LookAt(const Vec3& eye, const Vec3& target) {
    const Mat4 world = Mat4::TRS(eye, Quat::LookRotation(target - eye), {1, 1, 1});
    // The cast keeps the aspect ratio at 1.333; dividing the two integers would give 1.
    return app::Camera3D::FromWorld(world, 60.0f, static_cast<float>(kWidth) / kHeight, 0.1f, 1000.0f);
  }
  // Where a world point lands on screen, pixels with y down.
  static void Project(const app::Camera3D& camera, const Vec3& p, int& x, int& y) {
    // Normalised coordinates run from -1 to 1 with y up, so x is shifted and y is flipped: (0, 0)
    // gives pixel (160, 120), and y = 1 gives row 0. The result is not limited to the screen, so
    // callers pick points that the camera sees.
    const Vec3 ndc = camera.ViewProjection().MultiplyPoint(p);
    x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
    y = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
  }
  // Copies the framebuffer into pixels_. At looks only at that copy, so Read must follow the
  // drawing and be repeated for every new frame.
  void Read() { pixels_ = app::ReadPixelsTopDown(kWidth, kHeight); }
  [[nodiscard]] Rgb At(int x, int y) const {
    // Four bytes a pixel, rows from the top: (1, 2) starts at (2 * 320 + 1) * 4 = 2564. There is
    // no range check, so x and y must lie inside the frame.
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  static inline GLFWwindow* window_ = nullptr;
  static inline bool hasDisplay_ = false, framebufferOk_ = false;
  static inline GLuint fbo_ = 0, rbo_[2] = {0, 0};
  app::Renderer3D renderer_;
  app::UiPainter painter_;
  std::vector<unsigned char> pixels_;
};

TEST_F(GlTest, LandscapeWithSkyFogTreeBoxAndLabelIsDrawn) {
  app::Font font;
  std::string error;
  ASSERT_TRUE(font.LoadFromFile(ContentDir() + "/fonts/DejaVuSans.ttf", &error)) << error;
  const app::MeshId hills = renderer_.AddMesh("hills", app::MakeTerrain(65, 65, 2.0f, app::MakeHillHeights(65, 2.0f, 3, 2.0f)));
  // The view tilts down by about 12 degrees (2.5 over a distance of 12). With 30 degrees of view
  // above its middle, the top rows look about 18 degrees above the horizon, which is why the sky
  // is sampled there.
  const app::Camera3D camera = LookAt({0, 4, -12}, {0, 1.5f, 0});
  app::Environment env;
  std::vector<app::DrawItem> items = {
      {hills, Mat4::Translate({-64, -1.5f, -30}), Color::White()},
      {renderer_.FindMesh("tree"), Mat4::Translate({5, -1, 8}), Color::White()},
      {renderer_.FindMesh("box"), Mat4::TRS({0, 1.5f, 0}, Quat::Euler(0, 30, 0), {2, 2, 2}), {0.85f, 0.1f, 0.1f}},
  };
  // The order matters: the frame is started, sky and scene are drawn, and the label is painted
  // last so that it lies over them.
  renderer_.BeginFrame(kWidth, kHeight);
  renderer_.DrawSky(camera, env);
  renderer_.DrawItems(camera, env, items);
  painter_.Begin(kWidth, kHeight);
  app::TextStyle label;
  label.sizePx = 28;
  label.color = {1, 1, 0, 1};
  painter_.DrawText(font, "Deer 120 m", {8, 8, 300, 40}, label);
  painter_.End();
  Read();

  const Rgb sky = At(kWidth / 2, 2);
  EXPECT_GT(sky.b, sky.r) << "sky at the top should be blue";
  int bx = 0, by = 0;
  // The camera aims at this very point, so it projects to the middle of the screen, where the
  // box's near side shows.
  Project(camera, {0, 1.5f, 0}, bx, by);
  const Rgb box = At(bx, by);
  EXPECT_GT(box.r, box.g + 60) << "box centre should be red";
  EXPECT_GT(box.r, box.b + 60);
  const Rgb ground = At(kWidth / 2, kHeight - 4);
  EXPECT_GT(ground.g, ground.b) << "ground in front should be grassy";
  int yellow = 0;
  // The scanned area is the left part of the label's own rectangle, rows 8 to 47. The low limit on
  // blue keeps white and sky pixels out of the count.
  for (int y = 8; y < 48; ++y)
    for (int x = 8; x < 200; ++x) {
      const Rgb p = At(x, y);
      yellow += p.r > 200 && p.g > 200 && p.b < 90;
    }
  EXPECT_GT(yellow, 60) << "the label's yellow glyphs";
  std::set<int> colours;
  // Each pixel is packed into one integer, so the set counts distinct colours. More than 200 means
  // shading, sky and fog vary, which a few flat fills could not produce.
  for (size_t i = 0; i < pixels_.size(); i += 4) colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
  EXPECT_GT(colours.size(), 200u);
  // A grid of 65 by 65 points has 64 * 64 * 2 = 8192 triangles, so a total above 8000 fits the
  // terrain having been drawn.
  EXPECT_GT(renderer_.Stats().triangles, 8000);
}

TEST_F(GlTest, FrontFacesAreDrawnAndBackFacesCulled) {
  const app::Camera3D camera = LookAt({0, 0, 0}, {0, 0, 1});
  app::Environment env;
  // Fog would tint the quad, and the check below expects exactly 255.
  env.fogMode = app::FogMode::Off;
  const app::MeshId quad = renderer_.FindMesh("quad");
  for (bool turned : {false, true}) {
    // Half a turn about y shows the camera the quad's other side. If that is culled, the black
    // clear colour remains and green reads 0.
    const Quat r = turned ? Quat::Euler(0, 180, 0) : Quat::Identity();
    renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
    renderer_.DrawItems(camera, env, {{quad, Mat4::TRS({0, 0, 3}, r, {2, 2, 2}), {0, 1, 0}, false}});
    Read();
    const Rgb centre = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.g, turned ? 0 : 255) << (turned ? "the back of a quad must not be drawn" : "the front must be drawn");
  }
}

TEST_F(GlTest, SunlightBrightensTheSideThatFacesIt) {
  const app::Camera3D camera = LookAt({0, 0, 0}, {0, 0, 1});
  app::Environment env;
  env.fogMode = app::FogMode::Off;
  env.sun.direction = {1, 0, 0};  // shining from the left towards +X
  env.ambient = {0.1f, 0.1f, 0.1f};
  renderer_.BeginFrame(kWidth, kHeight);
  renderer_.DrawItems(camera, env, {{renderer_.FindMesh("sphere"), Mat4::TRS({0, 0, 4}, Quat::Identity(), {2, 2, 2}), Color::White()}});
  Read();
  int lx = 0, ly = 0, rx = 0, ry = 0;
  // Two mirrored points, 0.8 to either side of the sphere's middle and a little nearer the camera.
  // The light travels towards +X, so the left one faces it and the right one gets little more than
  // the ambient 0.1.
  Project(camera, {-0.8f, 0, 3.6f}, lx, ly);
  Project(camera, {0.8f, 0, 3.6f}, rx, ry);
  EXPECT_GT(At(lx, ly).r, At(rx, ry).r + 100);
}

TEST_F(GlTest, SeeThroughItemsBlendOverWhatIsBehind) {
  const app::Camera3D camera = LookAt({0, 0, 0}, {0, 0, 1});
  app::Environment env;
  env.fogMode = app::FogMode::Off;
  const app::MeshId quad = renderer_.FindMesh("quad");
  renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  // Listed near first: the renderer must still draw the far one first, so the near blue ends on top.
  renderer_.DrawItems(camera, env,
                      {{quad, Mat4::TRS({0, 0, 2}, Quat::Identity(), {1, 1, 1}), {0, 0, 1, 0.5f}, false},
                       {quad, Mat4::TRS({0, 0, 6}, Quat::Identity(), {8, 8, 8}), {1, 0, 0, 0.5f}, false}});
  Read();
  const Rgb centre = At(kWidth / 2, kHeight / 2);
  // Drawn far first, red covers black at half strength (128), then blue halves it again: red 64,
  // blue 128. The wrong order would swap the two numbers.
  EXPECT_NEAR(centre.r, 64, 3);
  EXPECT_NEAR(centre.b, 128, 3);
}

TEST_F(GlTest, FogPullsDistantThingsTowardsTheFogColour) {
  const app::Camera3D camera = LookAt({0, 0, 0}, {0, 0, 1});
  app::Environment env;
  env.fogMode = app::FogMode::Exponential;
  // With exponential fog, exp(-0.02 * 4.5) leaves about 91% of the near box's colour, while
  // exp(-0.02 * 135) leaves about 7% of the far one's.
  env.fogDensity = 0.02f;
  env.fogColor = {0, 0, 1, 1};
  const app::MeshId box = renderer_.FindMesh("box");
  renderer_.BeginFrame(kWidth, kHeight);
  renderer_.DrawItems(camera, env,
                      {{box, Mat4::TRS({-1.2f, 0, 5}, Quat::Identity(), {1, 1, 1}), {1, 0, 0}, false},
                       {box, Mat4::TRS({36, 0, 150}, Quat::Identity(), {30, 30, 30}), {1, 0, 0}, false}});
  Read();
  int nx = 0, ny = 0, fx = 0, fy = 0;
  // Both points lie on the boxes' front faces: 5 - 0.5 = 4.5 and 150 - 15 = 135. The ratios -1.2 /
  // 4.5 and 36 / 135 are both 0.267 in size, so the boxes appear equally far left and right of the
  // middle and neither hides the other.
  Project(camera, {-1.2f, 0, 4.5f}, nx, ny);
  Project(camera, {36, 0, 135}, fx, fy);
  const Rgb nearBox = At(nx, ny), farBox = At(fx, fy);
  EXPECT_GT(nearBox.r, nearBox.b) << "near: mostly its own colour";
  EXPECT_GT(farBox.b, farBox.r) << "far: mostly fog";
}

TEST_F(GlTest, TheGroundAloneIsAPatchworkOverItsOwnColour) {
  const app::Camera3D camera = LookAt({0, 60, 0}, {0, 0, 25});
  app::Environment env;
  env.fogMode = app::FogMode::Off;
  env.groundDry = {0.9f, 0.8f, 0.3f};
  const app::MeshId plane = renderer_.FindMesh("plane");
  const Color lush{0.2f, 0.5f, 0.1f};
  // The same plane is drawn twice with only the ground flag changed, so any difference in the
  // counts comes from that flag.
  for (bool ground : {true, false}) {
    app::DrawItem item{plane, Mat4::Scale({20, 1, 20}), lush};
    item.ground = ground;
    renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
    renderer_.DrawItems(camera, env, {item});
    Read();
    std::set<int> colours;
    int dry = 0, grass = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = At(x, y);
        colours.insert(p.r << 16 | p.g << 8 | p.b);
        // The plane's own colour has more green than red (0.5 to 0.2), so a pixel with more red
        // than green has to come from groundDry.
        dry += p.r > p.g;
        // Green above twice the red fits the plane's colour (0.5 against 0.4) but not the dry one
        // (0.8 against 1.8). The black background counts as neither, since both comparisons are
        // strict.
        grass += p.g > 2 * p.r;
      }
    // 320 * 240 = 76800 pixels, so a fiftieth is 1536 of each kind.
    const int pixels = kWidth * kHeight;
    if (ground) {
      EXPECT_GT(colours.size(), 500u) << "fine grain over the patches";
      EXPECT_GT(dry, pixels / 50) << "dry patches in the ground's palette";
      EXPECT_GT(grass, pixels / 50) << "the ground's own grass between them";
    } else {
      // The limit is above one to leave room for the clear colour and small rounding steps.
      EXPECT_LT(colours.size(), 8u) << "a plain lit plane keeps its one colour";
      EXPECT_EQ(dry, 0);
    }
  }
}

TEST_F(GlTest, FillAmountsCoverClockwiseFromTheTopAndFromTheLeft) {
  renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  painter_.Begin(kWidth, kHeight);
  // The square spans 20 to 120, so its middle is (70, 70), and the three samples below each sit in
  // a different quarter around it.
  painter_.FillImage({20, 20, 100, 100}, {1, 1, 1, 1}, app::ImageFill::Radial360, 0.25f);
  // Half of a width of 100 starting at 150 ends at x = 200: the sample at 170 is lit and the one
  // at 230 is not.
  painter_.FillImage({150, 20, 100, 40}, {1, 1, 1, 1}, app::ImageFill::Horizontal, 0.5f);
  painter_.FillImage({150, 100, 40, 40}, {1, 1, 1, 1}, app::ImageFill::Radial360, 0.0f);
  painter_.End();
  Read();
  EXPECT_EQ(At(95, 45).r, 255) << "first quarter: top right";
  EXPECT_EQ(At(45, 45).r, 0) << "top left is the last quarter";
  EXPECT_EQ(At(95, 95).r, 0) << "bottom right is the second quarter";
  EXPECT_EQ(At(170, 40).r, 255);
  EXPECT_EQ(At(230, 40).r, 0);
  EXPECT_EQ(At(170, 120).r, 0) << "an empty fill draws nothing";
}

TEST_F(GlTest, ScopeMaskIsBlackOutsideTheCircleWithARingAtItsEdge) {
  renderer_.BeginFrame(kWidth, kHeight, {0.5f, 0.5f, 0.5f, 1});
  painter_.Begin(kWidth, kHeight);
  app::ScopeStyle style;
  style.ring = {1, 0, 0, 1};
  style.ringWidthPx = 8;
  // Without crosshair lines the centre pixel shows the grey background, which the check on it
  // relies on.
  style.crosshairWidthPx = 0;
  painter_.ScopeMask({160, 120}, 80, style);
  painter_.End();
  Read();
  // With radius 80 and a ring 8 wide, the ring covers 72 to 80 from the centre: 76 falls in the
  // middle of it, and 60 in the clear view.
  const Rgb corner = At(5, 5), centre = At(160, 120), ring = At(160 + 76, 120), inside = At(160 + 60, 120);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
  EXPECT_NEAR(centre.r, 128, 2);
  EXPECT_GT(ring.r, 200);
  EXPECT_LT(ring.g, 40);
  EXPECT_NEAR(inside.g, 128, 2);
}

TEST_F(GlTest, ClipKeepsDrawingInsideItsRectangle) {
  renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  painter_.Begin(kWidth, kHeight);
  painter_.SetClip({0, 0, 100, 50});
  // The fill asks for the whole screen, so only the clip can keep the samples right of x = 100 and
  // below y = 50 black.
  painter_.FillRect({0, 0, kWidth, kHeight}, {1, 1, 1, 1});
  painter_.ClearClip();
  painter_.End();
  Read();
  EXPECT_EQ(At(50, 25).r, 255);
  EXPECT_EQ(At(150, 25).r, 0);
  EXPECT_EQ(At(50, 75).r, 0);
}

TEST_F(GlTest, AMaskOnTheCanvasClipsWhatItsChildrenDraw) {
  // A 100 x 60 masked frame at the screen's upper left holding a white child three times its width: the
  // child shows only inside the frame, and a sibling drawn after the frame is not clipped.
  platform::RegisterUiComponents();
  testing_support::TestHost host;
  host.engine().ui().SetScreenSize(kWidth, kHeight);
  platform::SceneObject* canvas = host.Create("canvas");
  auto* c = canvas->AddComponent<platform::Canvas>();
  // With a constant pixel size one canvas unit is one pixel, so the layout numbers can be compared
  // with pixel positions directly.
  c->scaleMode = platform::Canvas::ScaleMode::ConstantPixelSize;
  // Anchor and pivot both sit at the parent's upper left and y points up, so a position of (20,
  // -20) starts at pixel (20, 20). The sibling at (20, -150) with size 280 x 40 covers x 20 to 300
  // and rows 150 to 190.
  const auto rect = [&](const char* name, platform::SceneObject* parent, platform::Vec2 pos, platform::Vec2 size) {
    platform::SceneObject* o = host.Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<platform::RectTransform>();
    rt->SetAnchor({0, 1});
    rt->pivot = {0, 1};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  };
  platform::SceneObject* frame = rect("frame", canvas, {20, -20}, {100, 60});
  frame->AddComponent<platform::Image>()->color = {0, 0, 1, 1};
  // The frame's own blue image stays hidden, yet its rectangle must still clip the child.
  frame->AddComponent<platform::Mask>()->showMaskGraphic = false;
  rect("wide", frame, {0, 0}, {300, 60})->AddComponent<platform::Image>()->color = {1, 1, 1, 1};
  rect("after", canvas, {20, -150}, {280, 40})->AddComponent<platform::Image>()->color = {0, 1, 0, 1};
  host.Step();

  app::UiRenderer ui;
  std::string error;
  ASSERT_TRUE(ui.Init(ContentDir(), &error)) << error;
  renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
  ui.Collect(host.engine().ui());
  ui.Paint(kWidth, kHeight);
  // The pixels are copied before the UI renderer shuts down, so the checks below no longer depend
  // on it.
  Read();
  ui.Shutdown();
  EXPECT_EQ(At(60, 50).r, 255) << "inside the frame";
  // The child reaches from x = 20 to 320, so without the mask this pixel would be white; the frame
  // ends at 120.
  EXPECT_EQ(At(200, 50).r, 0) << "the child's part beyond the frame is clipped";
  EXPECT_EQ(At(60, 50).b, 255) << "white, not the hidden frame's blue";
  EXPECT_EQ(At(250, 170).g, 255) << "what follows the masked frame is drawn unclipped";
}

TEST_F(GlTest, EveryMenuPictureDrawsInsideItsSquareAndNothingOutside) {
  // Each picture in a 60-pixel square on black, in white: some of the square lit, nothing beyond it.
  const char* names[] = {"lock", "star", "star_empty", "rifle", "play", "back", "arrow_left", "arrow_right", "close",
                         "checkmark", "settings", "ad", "gift", "cart", "map_pin", "coin"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Each picture starts on a cleared frame, so pixels of the one before cannot be counted again.
    renderer_.BeginFrame(kWidth, kHeight, {0, 0, 0, 1});
    painter_.Begin(kWidth, kHeight);
    app::PaintIcon(painter_, name, {100, 80, 60, 60}, {1, 1, 1, 1});
    painter_.End();
    Read();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool lit = At(x, y).r > 40;
        // The square covers pixels 100 to 159 across and 80 to 139 down; one extra pixel on every
        // side allows for softened edges.
        const bool in = x >= 99 && x <= 160 && y >= 79 && y <= 140;
        (in ? inside : outside) += lit ? 1 : 0;
      }
    // At least a twelfth of the square, 3600 / 12 = 300 pixels, must be exceeded.
    EXPECT_GT(inside, 60 * 60 / 12) << "too little of the square drawn";
    EXPECT_LT(inside, 60 * 60) << "a solid square is no picture";
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(GlTest, ScreenshotWritesAPng) {
  renderer_.BeginFrame(kWidth, kHeight, {0.2f, 0.4f, 0.6f, 1});
  const std::string path = ::testing::TempDir() + "/longshot_gl_test.png";
  std::string error;
  ASSERT_TRUE(app::SaveScreenshotPng(path, kWidth, kHeight, &error)) << error;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[8] = {};
  EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
  std::fclose(f);
  std::remove(path.c_str());
  // These eight bytes are the signature that opens every PNG file.
  EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
  // At four bytes a pixel, 4 x 4 needs 64 bytes; a buffer of 10 must be refused, not read past its
  // end.
  EXPECT_FALSE(app::WritePng(path, 4, 4, std::vector<unsigned char>(10), &error));
  EXPECT_FALSE(app::SaveScreenshotPng("/no/such/dir/x.png", kWidth, kHeight, &error));
  // The message has to contain the path, so that a failed save can be traced to its target.
  EXPECT_NE(error.find("/no/such/dir/x.png"), std::string::npos);
}

TEST_F(GlTest, ShaderErrorsNameTheProgramAndStage) {
  app::ShaderProgram broken;
  std::string error;
  // The vertex shader is valid and the fragment shader uses an undeclared name, so the error must
  // point at the fragment stage. A failed compile is reported through the shader's status and not
  // through glGetError, so TearDown's check still holds.
  EXPECT_FALSE(broken.Build("broken", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
                            "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n", &error));
  EXPECT_FALSE(broken.Valid());
  EXPECT_NE(error.find("'broken'"), std::string::npos) << error;
  EXPECT_NE(error.find("fragment"), std::string::npos) << error;
}

TEST_F(GlTest, UnknownMeshNameIsRefused) {
  EXPECT_EQ(renderer_.FindMesh("spaceship"), app::kNoMesh);
  // Asking twice for one name must give the same id.
  EXPECT_EQ(renderer_.FindMesh("box"), renderer_.FindMesh("box"));
}

}  // namespace
