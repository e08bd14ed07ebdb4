#pragma once

#include <cstdint>

// The page's side of the web backend, written in JavaScript (stage_web.js,
// linked with --js-library).
extern "C" {
// The page's events: the listeners call the stage_web_* functions that
// WebRuntime.cpp exports.
void stage_web_listen(const char* canvasSelector);
void stage_web_first_frame();
// The game has ended, or cannot start (the reason, for the page to show).
void stage_web_game_ended(const char* reason);
void stage_web_open_url(const char* url);
// The page's hidden typing field: focused over the game's field (CSS
// pixels from the canvas's top-left corner), or blurred (show 0).
void stage_web_keyboard(int show, float x, float y, float width, float height);
// The browser's languages, most preferred first (navigator.languages, as
// "hi-IN,en-GB"), into buffer as UTF-8 text cut to size bytes with its NUL.
void stage_web_languages(char* buffer, int size);

// localStorage. get returns a copy to free, or null when the key has none,
// its length in *length (a NUL in the stored text is a byte of it); *status
// is -1 when storage cannot be used at all. copy stores the text of one key
// under another, as it is; set and copy return whether storage took it.
char* stage_web_storage_get(const char* key, int* status, int* length);
int stage_web_storage_set(const char* key, const char* text);
int stage_web_storage_copy(const char* from, const char* to);
void stage_web_storage_remove(const char* key);

// The asset packs (stage_packs.js). file: 0 when no pack holds the path, 1
// while its pack is on the way (which moves it to the front; width and
// height, where asked, get a picture's size), 2 once it is there. waiting:
// what has arrived of the packs waited for, 0 to 1, or -1 when none is.
// show_wait: the page's progress bar at that fraction; -1 hides it.
int stage_packs_file(const char* path, int* width, int* height);
double stage_packs_waiting();
void stage_packs_show_wait(double fraction);
// Fetches the pack of the path, showing the progress bar meanwhile, then
// calls the exported C function of that name (once at once when it is there).
void stage_packs_then(const char* path, const char* function);
// Fetches the pack of the path, showing the progress bar meanwhile, then
// loads the page again; nothing when it is there already.
void stage_packs_reload_with(const char* path);

// The text shaper's module (WasmShaper). load instantiates it from the
// file at the path (once its pack is there) and then calls the exported C
// function of that name; open gives a face of the font bytes, -1 when the
// module is not there or they are no font; shape writes, for each glyph of
// the line up to max, its number, advance and x and y offsets, and returns
// how many there are; glyph_name writes a glyph's name, cut to size bytes.
void stage_shaper_load(const char* path, const char* function);
int stage_shaper_open(const unsigned char* bytes, int size);
int stage_shaper_shape(int face, const char* text, int size, int32_t* glyphs, int max);
void stage_shaper_glyph_name(int face, int glyph, char* name, int size);

// Web Audio. open returns 0 when the browser has none. The `what` of
// effects and music: 0 stop, 1 pause, 2 resume.
int stage_audio_open();
void stage_audio_play_effect(uint32_t id, const char* path, int loop, float pan, float gain);
void stage_audio_stop_effect(uint32_t id);
void stage_audio_effects(int what);
void stage_audio_play_music(const char* path, int loop);
void stage_audio_music(int what);
void stage_audio_music_volume(float volume);
}
