// The game's executable in a window on the (virtual) display: `longshot --screenshot FILE --at FRAME`
// draws test scenes (tests/app/data/frontend_content) and the pictures are checked region by region:
// sky, ground, the HUD's panels, texts, fills and buttons, the crosshair, the scope's mask; a scripted
// press darkens the button it lands on; a plain window run and bad arguments end as they should.
// Skipped without a display (./test runs everything under xvfb-run).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"
#include "tests/support/test_host.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int Sum() const { return r + g + b; }
};

struct RunResult {
  int exitCode = -1;
  std::string output;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  [[nodiscard]] Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // How many pixels of the rectangle (window pixels, top-left origin) pass the test.
  template <class Test>
  [[nodiscard]] int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  [[nodiscard]] Rgb Mean(int x0, int y0, int x1, int y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const Rgb p = At(x, y);
        r += p.r, g += p.g, b += p.b;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
};

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) GTEST_SKIP() << "no DISPLAY: the window needs a (virtual) display";
  }

  // Runs the executable with these arguments (and a data folder of its own); stdout and stderr together.
  RunResult Longshot(const std::string& args) {
    // The leak checker's stop-the-world now and then fails outright ("LeakSanitizer has encountered a
    // fatal error") with the software renderer's many threads alive at exit; the window runs keep every
    // other sanitizer check, and the game's own code is leak-checked by the other suites.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(LONGSHOT_EXECUTABLE) +
                                " --data-dir " + data.path() + " " + args + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  // A screenshot of a test scene at a frame; fails the test when there is none.
  Picture Shot(const std::string& scene, int frame, const std::string& extra = "") {
    const std::string path = data.path() + "/" + scene + std::to_string(frame) + ".png";
    const RunResult run = Longshot("--content-dir " + std::string(LONGSHOT_FRONTEND_CONTENT_DIR) + " --scene " + scene +
                             " --screenshot " + path + " --at " + std::to_string(frame) + " " + extra);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Load(path);
  }
  static Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) {
      ADD_FAILURE() << "no picture at " << path;
      return p;
    }
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(pixels);
    return p;
  }

  testing_support::TempDir data;
};

bool Red(const Rgb& p) { return p.r > 140 && p.g < 90 && p.b < 90; }
bool White(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Black(const Rgb& p) { return p.Sum() < 30; }

TEST_F(WindowRun, AVantagePointShowsSkyGroundAndEveryPartOfTheHud) {
  const Picture p = Shot("Vantage", 10);
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  std::set<int> colours;
  for (size_t i = 0; i < p.rgb.size(); i += 3) colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
  EXPECT_GT(colours.size(), 1000u) << "a landscape, not a blank picture";

  const Rgb sky = p.Mean(500, 120, 780, 160);
  EXPECT_GT(sky.b, sky.r + 30) << "blue sky above the hills";
  const Rgb ground = p.Mean(300, 620, 700, 700);
  EXPECT_GT(ground.g, ground.b + 30) << "grass in front";
  // Targets panel, top left: darker than the sky it covers, with white text and a coloured count.
  const Rgb panel = p.Mean(250, 25, 335, 40);
  EXPECT_LT(panel.Sum(), sky.Sum() - 150);
  EXPECT_GT(p.Count(30, 30, 220, 85, White), 80) << "the label's glyphs";
  EXPECT_GT(p.Count(140, 30, 175, 85, [](Rgb c) { return c.r > 200 && c.g > 140 && c.b < 110; }), 15)
      << "the count in its markup colour";
  // Timer, top right: the radial fill covers its right side (it starts at 12 o'clock, clockwise).
  const Rgb timerRight = p.At(1248, 68), timerLeft = p.At(1180, 45);
  EXPECT_TRUE(timerRight.r > 200 && timerRight.g > 90 && timerRight.g < 190 && timerRight.b < 90);
  EXPECT_LT(timerLeft.r, 120) << "the last third is still empty";
  // Health bar, bottom left: 70 % green.
  EXPECT_GT(p.At(60, 687).g, 180);
  EXPECT_LT(p.At(300, 687).g, 120);
  // Fire button, bottom right, with its label.
  EXPECT_TRUE(Red(p.At(1130, 560)));
  EXPECT_GT(p.Count(1120, 585, 1210, 625, White), 40);
  // The crosshair in the middle.
  EXPECT_GT(p.Count(600, 350, 680, 370, Red), 20);
}

TEST_F(WindowRun, TheScopeMasksAllButItsCircleAndTheHudStaysOnTop) {
  const Picture p = Shot("Scope", 10);
  for (auto [x, y] : {std::pair{5, 5}, std::pair{1275, 715}, std::pair{100, 360}, std::pair{1180, 360}})
    EXPECT_TRUE(Black(p.At(x, y))) << x << ", " << y << " is outside the scope";
  EXPECT_GT(p.Count(700, 420, 900, 520, [](Rgb c) { return c.Sum() > 150; }), 15000) << "the view through the glass";
  EXPECT_LT(p.At(640 + 300, 360).Sum() * 3, p.At(640 + 300, 330).Sum()) << "the reticle's post";
  EXPECT_TRUE(Red(p.At(1130, 560))) << "the fire button over the mask";
  // The stag stands in the middle of the scope: brown fur around the crosshair.
  EXPECT_GT(p.Count(560, 250, 720, 470, [](Rgb c) { return c.r > c.g + 20 && c.g > c.b + 10 && c.r > 90; }), 300);
}

// The shipped first level, scoped by a player's taps (start, the objective's GO, the scope button) and
// zoomed on the slider: the reticle is on the glass at every zoom, dark posts on both centre lines.
TEST_F(WindowRun, TheRealGamesScopeShowsItsReticleAtEveryZoom) {
  struct Zoom {
    const char* name;
    const char* slider;  // the script line that sets the zoom ("" keeps 1X)
  };
  const Zoom zooms[] = {{"1X", ""},
                        {"6X", "at 245 tap 1215px 422px\n"},
                        {"11X", "at 245 drag 1215px 420px 1215px 620px 6\n"}};
  for (const Zoom& z : zooms) {
    SCOPED_TRACE(z.name);
    data.WriteFile("scope.txt", std::string("at 20 tap 0.5 0.19\nat 200 tap 0.5 0.29\nat 230 tap 0.72 0.15\n") + z.slider);
    const std::string path = data.path() + "/scope.png";
    const RunResult run = Longshot("--content-dir " + std::string(LONGSHOT_SOURCE_CONTENT_DIR) +
                                   " --start 0,2,0 --script " + data.path() + "/scope.txt --screenshot " + path +
                                   " --at 270 --size 1280x720");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture p = Load(path);
    ASSERT_EQ(p.width, kWidth);
    EXPECT_TRUE(Black(p.At(40, 360))) << "outside the glass";
    // On each of the four posts, halfway between the centre and the edge of the glass: the post is dark,
    // the view a little to its side is not.
    for (int d : {-230, 230}) {
      const Rgb hPost = p.At(640 + d, 360), hSide = p.At(640 + d, 360 + 25);
      const Rgb vPost = p.At(640, 360 + d * 3 / 4), vSide = p.At(640 + 25, 360 + d * 3 / 4);
      EXPECT_LT(hPost.Sum(), 60) << "horizontal post at " << d;
      EXPECT_GT(hSide.Sum(), hPost.Sum() + 60) << "beside the horizontal post at " << d;
      EXPECT_LT(vPost.Sum(), 60) << "vertical post at " << d;
      EXPECT_GT(vSide.Sum(), vPost.Sum() + 60) << "beside the vertical post at " << d;
    }
    EXPECT_LT(p.At(640, 360 - 60).Sum(), p.At(640 + 12, 360 - 60).Sum()) << "the thin line towards the centre";
  }
}

// The land's look comes from the scene's Environment: a scene of its own per look (a flat green ground, a
// camera 2 m up looking north, level), drawn and read back where the ground and the horizon are.
TEST_F(WindowRun, TheEnvironmentsLookFieldsPaintTheGroundAndTheHorizon) {
  struct Look {
    const char* name;
    const char* fields;  // Environment fields besides the sky and fog
    bool whiteGround;    // the ground in front is under snow
    bool horizonRises;   // red-brown rock stands above the horizon
  };
  const Look looks[] = {
      {"plain", R"("backdrop": "none")", false, false},
      {"snow", R"("snowCover": 1, "backdrop": "none", "vegetation": "snow_pines")", true, false},
      {"mesas", R"("backdrop": "mesas", "backdropDistance": 120, "backdropHeight": 60, "groundRock": [0.7, 0.25, 0.1])",
       false, true},
      {"mountains", R"("backdrop": "mountains", "backdropDistance": 120, "backdropHeight": 80, "rockLine": 0, "groundRock": [0.7, 0.25, 0.1])",
       false, true},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    data.WriteFile("look/scenes.json", R"({"scenes": ["Look"]})");
    data.WriteFile("look/scenes/Look.json", std::string(R"({"objects": [
      {"id": "cam", "tag": "MainCamera", "position": [0, 2, 0], "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 600}]},
      {"id": "sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "color": [1, 1, 1], "intensity": 1}]},
      {"id": "env", "components": [{"type": "Environment", "skyTop": [0.2, 0.4, 0.9], "skyHorizon": [0.5, 0.7, 1.0],
        "fogColor": [0.5, 0.7, 1.0], "fogDensity": 0.0005, "grassDensity": 0, "sceneryDensity": 0, )") +
                                                   look.fields + R"(}]},
      {"id": "ground", "scale": [200, 1, 200], "components": [{"type": "MeshRenderer", "mesh": "terrain", "color": [0.2, 0.4, 0.13]}, {"type": "PlaneCollider"}]}
    ]})");
    const std::string path = data.path() + "/look.png";
    const RunResult run = Longshot("--content-dir " + data.path() + "/look --scene Look --screenshot " + path + " --at 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture p = Load(path);
    const Rgb ground = p.Mean(200, 600, 1080, 700);
    if (look.whiteGround) EXPECT_TRUE(ground.r > 170 && ground.g > 170 && ground.b > 170) << ground.r << " " << ground.g << " " << ground.b;
    else EXPECT_GT(ground.g, ground.b + 40) << "green ground";
    // Just above the horizon (the picture's middle row): sky, or the backdrop's rock.
    const Rgb above = p.Mean(0, 300, 1280, 350);
    if (look.horizonRises) EXPECT_GT(above.r, above.b) << "rock above the horizon";
    else EXPECT_GT(above.b, above.r + 60) << "open sky above the horizon";
  }
}

TEST_F(WindowRun, AFingerOrAMouseButtonOnAButtonDarkensIt) {
  const Picture idle = Shot("Vantage", 12);
  // The fire button's centre is 115 pixels above the bottom edge. A finger holds it from frame 2; the
  // mouse (which the window turns into a finger too) goes down on it at the frame that is saved.
  data.WriteFile("finger.txt", "at 2 hold 1165px 115px 30   # finger down on the fire button\n");
  data.WriteFile("mouse.txt", "at 12 click 1165px 115px\n");
  for (const char* script : {"finger.txt", "mouse.txt"}) {
    const Picture pressed = Shot("Vantage", 12, "--script " + data.path() + "/" + script);
    EXPECT_GT(idle.At(1130, 560).r - pressed.At(1130, 560).r, 25) << script;
    EXPECT_LT(std::abs(idle.At(640, 140).b - pressed.At(640, 140).b), 4) << "nothing else changed";
  }
}

TEST_F(WindowRun, TheGamesOwnFirstSceneAndFirstLevelOpenAndDraw) {
  for (const char* start : {"", " --start 0,0,0"}) {
    const std::string path = data.path() + "/game.png";
    const RunResult run = Longshot("--content-dir " + std::string(LONGSHOT_SOURCE_CONTENT_DIR) + start +
                                   " --screenshot " + path + " --at 30");
    ASSERT_EQ(run.exitCode, 0) << start << ": " << run.output;
    const Picture p = Load(path);
    std::set<int> colours;
    for (size_t i = 0; i < p.rgb.size(); i += 3) colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 10u) << start << ": a picture, not one colour";
  }
}

TEST_F(WindowRun, AWindowRunStopsAfterItsFramesAndReportsItsFrameTimes) {
  const RunResult run = Longshot("--content-dir " + std::string(LONGSHOT_FRONTEND_CONTENT_DIR) +
                           " --scene Vantage --frames 40 --stats");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Fixed 1/60 s frames, whatever the machine's pace: 40 frames are two thirds of a second of game time.
  EXPECT_NE(run.output.find("scene Vantage, 40 frames, 0.67 s of game time"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("frames/s"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("physics"), std::string::npos) << run.output;
}

TEST_F(WindowRun, BadScenesAndUnwritablePicturesEndWithAnError) {
  const std::string content = " --content-dir " + std::string(LONGSHOT_FRONTEND_CONTENT_DIR);
  const RunResult missing = Longshot(content + " --scene Nowhere --frames 2");
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_NE(missing.output.find("Nowhere"), std::string::npos) << missing.output;
  const RunResult unwritable = Longshot(content + " --scene Vantage --screenshot /no/such/folder/x.png --at 1");
  EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
  EXPECT_NE(unwritable.output.find("/no/such/folder/x.png"), std::string::npos) << unwritable.output;
  const RunResult early = Longshot(content + " --scene Vantage --frames 3 --screenshot " + data.path() + "/late.png --at 10");
  EXPECT_EQ(early.exitCode, 1) << "stopped before the frame it was to save: " << early.output;
}

}  // namespace
