// longshot in a browser page: reads the page's address as the command line (app/web/url_options.h),
// loads the stored progress, then runs the game from the browser's animation frames. What goes wrong
// before or while the game runs is shown on the page as well as on the console.
// The page's test hook, window.longshotState() in shell.html, reads longshot_state_json(): the frame
// count, canvas size, pause, camera direction, analytics events, sounds played, the progress kept in the
// preferences and the bot's result lines.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/web/url_options.h"
#include "app/web/web_app.h"
#include "app/web/web_storage.h"
#include "platform/core/log.h"

namespace {

app::Options g_options;
std::unique_ptr<app::web::WebApp> g_app;
bool g_shownFailure = false;

// clang-format off
EM_JS(void, longshot_js_show_message, (const char* text), {
  if (Module.longshotShowMessage) Module.longshotShowMessage(UTF8ToString(text));
});
EM_JS(char*, longshot_js_query, (), {
  return stringToNewUTF8(window.location.search || "");
});
// clang-format on

void ShowMessage(const std::string& text) { longshot_js_show_message(text.c_str()); }

void Frame() {
  app::web::WebApp& game = *g_app;
  game.Update();
  game.Draw();
  if (!game.failure().empty() && !g_shownFailure) {
    g_shownFailure = true;
    ShowMessage("longshot stopped: " + game.failure());
  }
}

void Start() {
  g_app = std::make_unique<app::web::WebApp>();
  if (!g_app->Init(g_options)) {
    ShowMessage("longshot cannot start: " + g_app->failure());
    g_shownFailure = true;
    return;
  }
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_state_json() {
  static std::string state;
  state = g_app ? g_app->StateJson() : std::string("{\"frames\":0,\"running\":false}");
  if (g_app) {
    // The saving flag belongs to the page, not the game; it is added here.
    state.pop_back();
    state += app::web::SavingDataFolder() ? ",\"saving\":true}" : ",\"saving\":false}";
  }
  return state.c_str();
}

int main() {
  char* query = longshot_js_query();
  const std::string search = query ? query : "";
  std::free(query);
  std::string error;
  if (!app::web::ParseQuery(search, g_options, error)) {
    std::fprintf(stderr, "longshot: %s\n", error.c_str());
    ShowMessage("longshot cannot start: " + error);
    return 0;
  }
  if (g_options.help) {
    ShowMessage(std::string("The address takes the game's options as parameters, ?start=0,2,0&autoplay for "
                            "--start 0,2,0 --autoplay:\n") +
                app::UsageText());
    return 0;
  }
  platform::SetLogVerbose(g_options.verbose);
  g_options.dataDir = app::web::kDataFolder;
  app::web::LoadDataFolder(Start);
  return 0;
}
