#pragma once
// The data folder (preferences, analytics log) in the browser: the page's file system folder is mounted
// on the browser's IndexedDB (emscripten's IDBFS), read from it once before the game starts, and copied
// back to it after each write. Copies never overlap: one asked for while another runs follows it.
// Without lasting storage (a private window, storage turned off) the game runs on and keeps its progress
// for the life of the page only; the console says so.
// Relies on: emscripten's FS and IDBFS (link with -lidbfs.js). Never: blocks a frame on the storage.
namespace app::web {

// The folder the game's data lives in inside the page.
inline constexpr const char* kDataFolder = "/data";

// Mounts kDataFolder and reads it from lasting storage; then calls `ready` (once, from the browser's event
// loop), whether or not the stored copy could be read.
void LoadDataFolder(void (*ready)());

// Copies kDataFolder to lasting storage (soon, not during the call).
void SaveDataFolder();

// True while a copy is being written.
[[nodiscard]] bool SavingDataFolder();

}  // namespace app::web
