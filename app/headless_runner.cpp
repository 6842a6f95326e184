#include "app/headless_runner.h"

#include <chrono>
#include <cstdio>

#include "app/boot.h"
#include "app/bot/ad_player.h"
#include "app/bot/autoplay.h"
#include "app/bot/bot_hands.h"
#include "platform/engine/engine.h"
#include "platform/services/platform_services.h"

namespace app {

int RunHeadless(const Options& options) {
  using Clock = std::chrono::steady_clock;
  const auto wallStart = Clock::now();
  // Options this runner cannot carry out yet are refused, not silently skipped: a run that ignored
  // them would report success for something it never did.
  const char* unsupported = !options.script.empty()     ? "--script"
                            : !options.screenshot.empty() ? "--screenshot (it needs the window)"
                                                          : nullptr;
  if (unsupported) {
    std::fprintf(stderr, "longshot: %s is not available in the headless runner yet\n", unsupported);
    return 2;
  }
  // The bot plays the chosen level, or every level, to its end (app/bot/autoplay.h).
  if (options.autoplay) return bot::RunAutoplay(options);

  Boot boot(BootSettingsFrom(options));
  std::string error;
  if (!boot.Run(error)) {
    std::fprintf(stderr, "longshot: %s\n", error.c_str());
    return 2;
  }
  platform::Engine& engine = boot.engine();
  const auto booted = Clock::now();

  const float dt = 1.0f / 60.0f;
  long long frames = 0;
  bot::BotHands hands;
  bot::AdPlayer adPlayer;
  const long long maxFrames = options.frames >= 0 ? options.frames : (options.seconds >= 0 ? -1 : 600);
  while (true) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (options.seconds >= 0 && engine.clock().unscaledTime() >= options.seconds - 1e-9) break;
    hands.Feed(engine.input());
    engine.Frame(dt);
    adPlayer.AfterFrame(engine.services().ads(), hands);  // nobody watches: advertisements are closed as a player would
    ++frames;
    if (frames == 1 && options.stats) {
      // Start-up: from the runner's start (right after the command line was read) to the end of the
      // first frame, and how much of it was the boot (content, services, the level's scene). The end is
      // also given on the system clock, so that whoever started the process can tell the whole start
      // (loading the executable and its libraries included).
      const auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - wallStart).count(); };
      const double systemSeconds =
          std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      std::printf("headless: start-up: boot %.2f ms, first frame done %.2f ms after start, at %.6f s\n", ms(booted),
                  ms(Clock::now()), systemSeconds);
    }
    if (engine.services().device().quitRequested()) break;  // the game's own exit (the menu's QUIT)
    if (!engine.scenes().lastLoadError().empty()) {
      std::fprintf(stderr, "longshot: %s\n", engine.scenes().lastLoadError().c_str());
      return 2;
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::printf("headless: scene %s, %lld frames, %.2f s of game time, %.3f s wall, %.0f frames/s\n",
              engine.scenes().activeScene().name().c_str(), frames, engine.clock().time(), wall,
              wall > 0 ? static_cast<double>(frames) / wall : 0.0);
  return 0;
}

}  // namespace app
