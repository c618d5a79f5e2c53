// The program on the page: the one window, and the page's events in the form's terms (kisera.js
// calls these; the browser's own event loop is the program's).
#include "Unit1.h"

#include <emscripten/emscripten.h>

using kisera::Form;

TForm1 Form1;

namespace {

// What kisera.js passes for each key and for who pressed the title panel.
constexpr Form::Key Keys[] = {Form::Key::Press, Form::Key::Tab, Form::Key::BackTab, Form::Key::Close,
                              Form::Key::Other};
constexpr Form::By Pressers[] = {Form::By::Mouse, Form::By::Key, Form::By::Reader};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kisera_tick() { Form1.form().tick(); }
EMSCRIPTEN_KEEPALIVE void kisera_press(int x, int y) { Form1.form().press({x, y}); }
EMSCRIPTEN_KEEPALIVE void kisera_release(int x, int y) { Form1.form().release({x, y}); }
EMSCRIPTEN_KEEPALIVE void kisera_double_click() { Form1.form().doubleClick(); }
EMSCRIPTEN_KEEPALIVE void kisera_panel(int by) { Form1.form().panelPressed(Pressers[by]); }
EMSCRIPTEN_KEEPALIVE void kisera_key(int key) { Form1.form().key(Keys[key]); }
EMSCRIPTEN_KEEPALIVE void kisera_press_wish(int wish) { Form1.form().pressWish(static_cast<kisera::Wish>(wish)); }
EMSCRIPTEN_KEEPALIVE void kisera_after_event() { Form1.form().afterEvent(); }
EMSCRIPTEN_KEEPALIVE void kisera_song_news() { Form1.songNews(); }
EMSCRIPTEN_KEEPALIVE void kisera_close() { Form1.close(); }

} // extern "C"

int main()
{
    // The page has fetched the pictures before it started the program; start-up may wait on the
    // browser (the count's storage, a greeting), and the page goes on meanwhile.
    Form1.start();
    return 0;
}
