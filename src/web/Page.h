// The page's half of the front end: the calls of kisera.js, the DOM, the sound and the timer that
// C++ cannot reach. Every call comes on the page's one thread.
#pragma once

#include <cstddef>

extern "C" {
// ---- the window
// The window appears (the title panel on top, its caption shown); until then only boxes are.
void kisera_page_show();
// The window goes for good and the page says the program has ended, with a way to start again.
void kisera_page_end();
void kisera_page_caption(const char* text);
void kisera_page_hide_panel();
bool kisera_page_window_has_focus();
void kisera_page_focus_mark();
// The keyboard's focus to wish 0 to 2, or to the window itself for -1.
void kisera_page_focus(int wish);
// A wish as the form has it: place, size, colour (0x00BBGGRR), shown, made, drawn with the mark.
void kisera_page_wish(int wish, int left, int top, int width, int height, unsigned colour, bool visible,
                      bool made, bool marked, const char* description);
// The width and the height of `text` in the wishes' font, `height` pixels high.
void kisera_page_measure(const char* text, int height, int* width, int* lineHeight);
void kisera_page_notice(const char* words);

// ---- the pictures the page fetched before start-up (dat/*.bmp of the site)
// 0 with the file's bytes (malloc'ed, the caller frees), or why not: 1 missing, 2 unreadable.
// `url` receives the file's whole address (malloc'ed) for the failure text.
int kisera_page_picture_bytes(const char* path, char** bytes, std::size_t* size, char** url);
// Shows the picture the browser decoded from those bytes, stretched over the sky; false when its
// decoder could not read them (the old picture stays).
bool kisera_page_picture_show(const char* path);
void kisera_page_picture_draw();

// ---- boxes: waits (Asyncify) until the player dismisses the box; `error` shows the error icon
void kisera_page_box(bool error, const char* text);

// ---- the timer: calls kisera_tick every `milliseconds` from now, until stopped or restarted
bool kisera_page_timer_start(int milliseconds);
void kisera_page_timer_stop();

// ---- the song (Web Audio)
// Starts fetching and decoding the file at `path` (relative to the page); the news comes through
// kisera_song_news when no one waits for it.
void kisera_page_song_open(const char* path);
// Waits (Asyncify) until the open has an outcome: 0 open, 1 missing, 2 unreadable, 3 not a song
// the browser can decode; `url` as for the pictures.
int kisera_page_song_outcome(char** url);
// Plays once, as soon as the page may sound (after the player's first press on the page).
void kisera_page_song_play();
void kisera_page_song_stop();
void kisera_page_song_close();

// ---- later: calls kisera_after_event once the current event is over and nothing waits
void kisera_page_soon();
}
