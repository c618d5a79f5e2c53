// The main window on the page.
#include "Unit1.h"

#include "BitmapCheck.h"
#include "Failure.h"
#include "FileText.h"
#include "Page.h"
#include "Texts.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

using kisera::Form;
using kisera::Rect;
using kisera::Size;
using kisera::Wish;

namespace {

using Held = std::unique_ptr<char, decltype(&std::free)>;

// The largest picture file read, as on the desktops.
constexpr std::size_t PictureLimit = 256u << 20;

// Edges are half-open, so rectangles that only touch do not overlap: with a at left 0, width 10
// and b at left 10, the test 10 < 0 + 10 fails.
bool overlaps(Rect a, Rect b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

} // namespace

void TForm1::start()
{
    form_.create();
    if (form_.endRequested()) {
        end();
        return;
    }
    // Until this is set, redraw() returns at once, so whatever create() asked to have redrawn
    // reaches the page through the drawing below.
    shown_ = true;
    kisera_page_show();
    kisera_page_picture_draw();
    for (const Wish wish : kisera::AllWishes)
        drawWish(wish);
}

// A second call, or one after start() has already ended the program, does nothing.
void TForm1::close()
{
    if (ended_)
        return;
    form_.close();
    end();
}

// Reached from start() and from close(). The flags change and the timer stops before destroy(), so
// a redraw() asked for from there on draws nothing.
void TForm1::end()
{
    ended_ = true;
    shown_ = false;
    Timer.stop();
    kisera_page_end();
    form_.destroy();
}

// outcome() throws a failed open's Failure only once, so this stays quiet when awaitSong() has
// already met it.
void TForm1::songNews()
{
    form_.run([this] { MediaPlayer.outcome(); });
}

void TForm1::loadPicture(const std::string& path)
{
    const std::string native = kisera::FileText::nativePath(path);
    char* bytes = nullptr;
    std::size_t size = 0;
    char* url = nullptr;
    const int answer = kisera_page_picture_bytes(native.c_str(), &bytes, &size, &url);
    // Taken over before the first throw, so both buffers are freed on every way out; url is still
    // alive when the failure text is built from it.
    const Held heldBytes(bytes, &std::free), heldUrl(url, &std::free);
    if (answer != 0)
        throw kisera::Failure(kisera::FileText::cannotOpen(url, answer == 1 ? ENOENT : EIO));
    // A file of exactly 256 MiB (268435456 bytes) still passes.
    if (size > PictureLimit)
        throw kisera::Failure(kisera::FileText::cannotOpen(url, EFBIG));
    // An empty file clears the picture to the form's black, as on the desktops.
    if (size != 0)
        kisera::BitmapCheck::check(std::string_view(bytes, size));
    // The bytes above serve only the check; the page finds its own decoded picture by the same
    // path.
    if (!kisera_page_picture_show(native.c_str()))
        throw kisera::Failure(std::string(kisera::text::InvalidBitmap));
}

void TForm1::redraw(Rect place, bool)
{
    // The canvas and the wishes' buttons reach the screen at the page's next frame either way.
    if (!shown_)
        return;
    if (overlaps(place, Form::PicturePlace))
        kisera_page_picture_draw();
    for (const Wish wish : kisera::AllWishes)
        if (overlaps(place, form_.wishPlace(wish)))
            drawWish(wish);
}

// Sends the wish's whole state, visibility included, so each of the tell calls about a wish can
// end here whatever changed.
void TForm1::drawWish(Wish wish)
{
    const auto& state = form_.wish(wish);
    const Rect place = form_.wishPlace(wish);
    kisera_page_wish(static_cast<int>(wish), place.left, place.top, place.width, place.height,
                     static_cast<unsigned>(state.colour), state.visible, form_.wishMade(wish),
                     form_.focusMarkOn(wish), form_.wishDescription(wish).c_str());
}

Size TForm1::wishSize()
{
    int width = 0;
    int height = 0;
    kisera_page_measure(std::string(kisera::text::WishCaption).c_str(), Form::WishFontHeight, &width, &height);
    return Size{width, height};
}

void TForm1::setCaption(const std::string& text)
{
    kisera_page_caption(text.c_str());
}

void TForm1::hidePanel()
{
    kisera_page_hide_panel();
}

bool TForm1::windowHasFocus() const
{
    return kisera_page_window_has_focus();
}

void TForm1::showFocusMark()
{
    kisera_page_focus_mark();
}

void TForm1::showBox(BoxIcon icon, const std::string& text)
{
    kisera_page_box(icon == BoxIcon::Error, text.c_str());
}

// A failure leaves here as an exception and then counts as told.
void TForm1::awaitSong()
{
    // When the song cannot be opened, that is reported instead of the greeting.
    MediaPlayer.outcome();
}

void TForm1::soon()
{
    kisera_page_soon();
}

// The flag is not needed: drawWish() reads the visibility from the form.
void TForm1::tellWishShown(Wish wish, bool)
{
    drawWish(wish);
}

void TForm1::tellWishState(Wish wish)
{
    drawWish(wish);
}

void TForm1::tellDescription(Wish wish)
{
    drawWish(wish);
}

void TForm1::tellNotice(const std::string& words)
{
    kisera_page_notice(words.c_str());
}

// No wish becomes -1, which puts the focus on the window itself.
void TForm1::tellFocus(std::optional<Wish> wish)
{
    kisera_page_focus(wish ? static_cast<int>(*wish) : -1);
}
