/*
 * Moves the data folder between emscripten's in-memory file system and IndexedDB through
 * JavaScript functions embedded in C++. LoadDataFolder keeps its callback in g_ready, and the
 * script reports back through longshot_data_folder_loaded whether the read worked or not. Saves
 * share two flags on Module, so one FS.syncfs save runs at a time.
 */
#include "app/web/web_storage.h"

#include <emscripten.h>

namespace {

void (*g_ready)() = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void longshot_data_folder_loaded() {
  // Cleared before the call, so a repeated notification finds null and does nothing.
  if (void (*ready)() = g_ready) {
    g_ready = nullptr;
    ready();
  }
}

// clang-format off
EM_JS(void, longshot_js_load_data_folder, (const char* folder), {
  var path = UTF8ToString(folder);
  try { FS.mkdir(path); } catch (e) { /* already there */ }
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn('longshot: no lasting storage (' + e + '); progress lasts as long as the page');
    _longshot_data_folder_loaded();
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.warn('longshot: the stored progress cannot be read (' + err + '); the game starts without it');
    _longshot_data_folder_loaded();
  });
});

EM_JS(void, longshot_js_save_data_folder, (), {
  if (Module.longshotSaving) { Module.longshotSaveAgain = true; return; }
  Module.longshotSaving = true;
  var done = function(err) {
    if (err) console.warn('longshot: progress could not be stored (' + err + ')');
    // Three requests during one copy leave a single flag and cause one further copy.
    // longshotSaving stays set meanwhile, so SavingDataFolder keeps answering true.
    if (Module.longshotSaveAgain) {
      Module.longshotSaveAgain = false;
      FS.syncfs(false, done);
      return;
    }
    Module.longshotSaving = false;
  };
  FS.syncfs(false, done);
});

EM_JS(int, longshot_js_saving_data_folder, (), {
  return Module.longshotSaving ? 1 : 0;
});
// clang-format on

namespace app::web {

void LoadDataFolder(void (*ready)()) {
  g_ready = ready;
  longshot_js_load_data_folder(kDataFolder);
}

void SaveDataFolder() { longshot_js_save_data_folder(); }

bool SavingDataFolder() { return longshot_js_saving_data_folder() != 0; }

}  // namespace app::web
