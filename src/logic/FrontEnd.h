// What a front end must do for the form: the platform's half of the window, one small table.
#pragma once

#include "Game.h"
#include "Geometry.h"
#include "Song.h"
#include "Ticker.h"

#include <optional>
#include <string>

namespace kisera {

// The form (Form) decides everything the window does; a front end carries it out on its platform
// and puts the player's input in the form's terms (Form's input calls). Every call comes on the
// window's thread. Places are in the form's client pixels (Form::ClientWidth × ClientHeight); a
// front end on a screen of another density scales them itself. Calls that may fail throw Failure
// with the text the player is shown; the form reports it.
class FrontEnd {
public:
    enum class BoxIcon { None, Error };

    virtual ~FrontEnd() = default;

    // ---- drawing
    // Reads the bitmap at a backslash path relative to the current folder (".\dat\1.bmp") through
    // BitmapCheck and the platform's decoder, and keeps it as the picture, stretched over
    // Form::PicturePlace. The old picture stays when the new one fails. Does not draw it.
    virtual void loadPicture(const std::string& path) = 0;
    // Draws `place` anew: at the next ordinary repaint, or before returning when `now`.
    virtual void redraw(Rect place, bool now) = 0;
    // Whether the window is on the screen (a redraw before then would do nothing, and the form
    // need not measure a wish for it).
    virtual bool drawn() const = 0;
    // The size "願い" takes in the wishes' font (Form::WishFontHeight); asked once, when the form
    // first needs a wish's place. The wishes are then drawn from Form::wish().
    virtual Size wishSize() = 0;
    virtual void setCaption(const std::string& text) = 0;
    // The title panel goes for good; the window itself keeps the keyboard's focus.
    virtual void hidePanel() = 0;

    // ---- the keyboard
    // The window itself (not its title panel) has the keyboard's focus.
    virtual bool windowHasFocus() const = 0;
    // The first key has been used: the panel shows its focus mark from now on, and the focused
    // wish is drawn with it (Form::focusMarkOn).
    virtual void showFocusMark() = 0;
    // Ctrl+Q: as the close box does (its close then calls Form::close).
    virtual void closeWindow() = 0;

    // ---- the timer, which calls Form::tick
    virtual Ticker& ticker() = 0;

    // ---- boxes: modal, captioned text::ApplicationTitle, one "OK"; returns once dismissed
    virtual void showBox(BoxIcon icon, const std::string& text) = 0;

    // ---- the song
    virtual Song& song() = 0;
    // Before a greeting, which stands for the window: waits until the song is sounding, or its
    // failure is known (thrown), or the platform's short patience has run out.
    virtual void awaitSong() = 0;

    // ---- later: calls Form::afterEvent once the current event has been handled to its end
    virtual void soon() = 0;

    // ---- screen readers (Form decides what to tell and when; the front end tells it)
    // The platform says the window's new name itself when the caption changes to "クリア!".
    virtual bool captionSaysClear() const { return false; }
    // A wish shown or hidden.
    virtual void tellWishShown(Wish wish, bool shown) = 0;
    // A wish made, or made anew: its state (checked) and description changed.
    virtual void tellWishState(Wish wish) = 0;
    // A wish's description (Form::wishDescription) changed.
    virtual void tellDescription(Wish wish) = 0;
    // Words said on their own, as a voice is to read them.
    virtual void tellNotice(const std::string& words) = 0;
    // The keyboard's focus is on `wish`, or back with the window itself.
    virtual void tellFocus(std::optional<Wish> wish) = 0;
};

} // namespace kisera
