// The window's rules, once for every front end: start-up, the close, the handlers, the clicks,
// the keyboard's focus, the night's words, the timer and the failure report.
#pragma once

#include "Announcements.h"
#include "ClickTracker.h"
#include "FrontEnd.h"
#include "Game.h"
#include "GameView.h"
#include "Geometry.h"
#include "KeyboardFocus.h"
#include "Narration.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace kisera {

// Holds the game and acts for it on a FrontEnd (Game → Form as its GameView → FrontEnd). The
// front end passes the player's input in through the calls under "input", each of which runs its
// handler through the one event boundary (run): a failure ends the handler where it was raised,
// the failure report shows its text, and the event loop goes on.
class Form : public GameView {
public:
    static constexpr int ClientWidth = 183;
    static constexpr int ClientHeight = 161;
    static constexpr int PictureHeight = 145;
    static constexpr Rect PicturePlace{0, 0, ClientWidth, PictureHeight};
    static constexpr int StartInterval = 180;    // the timer's interval until the first star
    static constexpr int FormFontHeight = 12;    // the fonts' heights in pixels
    static constexpr int WishFontHeight = 10;
    static constexpr int TitleFontHeight = 15;
    // Where the wishes stand before start-up hides them; every star places them anew.
    static constexpr std::array<Point, WishCount> FirstWishPlaces{{{39, 144}, {13, 140}, {65, 144}}};
    static inline const std::string MusicFile = ".\\dat\\rezizidaz.mp3";

    // Who pressed the title panel: a night begun by key or by a screen reader's action is one to
    // follow by ear, and its stars fly at the gentle pace (ListeningPace).
    enum class By { Mouse, Key, Reader };
    // The keys the form takes, as the front end tells them apart: Enter or Space (a first press,
    // not a repeat, without Ctrl or Alt), Tab, Shift+Tab, Ctrl+Q, and any other key.
    enum class Key { Press, Tab, BackTab, Close, Other };
    // When a failure is reported: at once, or once the event is over (a tick's: the timer goes on
    // while the report waits for the player).
    enum class Report { Now, AfterEvent };

    struct WishState {
        Point at;
        bool visible = true; // the wishes are created visible; start-up hides them
        Colour colour = clYellow;
    };

    explicit Form(FrontEnd& frontEnd);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // ---- input: each runs through the event boundary
    // Start-up, before the window is first shown: FormCreate.
    void create();
    // The close box (or the system's close): FormClose. The front end then closes the window.
    void close();
    // The window has gone: FormDestroy.
    void destroy();
    // A tick of the front end's timer.
    void tick();
    // The left button, at a point of the client area; a double click's second press.
    void press(Point at);
    void release(Point at);
    void doubleClick();
    void panelPressed(By by);
    void key(Key key);
    // A screen reader's action on a wish: what a click on it does.
    void pressWish(Wish wish);
    // What was left for after the event (FrontEnd::soon): the night's words, a failure report.
    void afterEvent();
    // Runs a front end's own handler (the song's news, say) through the event boundary. A Failure
    // is shown with its text, a failed allocation as text::OutOfMemory, any other exception as
    // text::UnknownError; while a report stands a further one is dropped.
    void run(const std::function<void()>& handler, Report when = Report::Now);

    // ---- the handlers, as the window's events call them (raw: a Failure reaches the caller)
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void TimerTimer() { game_.TimerTimer(); }
    void Panel1Click(Pace pace = Pace::asDrawn()) { game_.Panel1Click(pace); }
    void Image1Click() { game_.Image1Click(); }
    void Label1Click() { game_.Label1Click(); }
    void Label2Click() { game_.Label2Click(); }
    void Label3Click() { game_.Label3Click(); }

    // ---- what the front end draws and tells
    const Game& game() const { return game_; }
    // Start-up asked for the program to end without showing the window.
    bool endRequested() const { return endRequested_; }
    const std::string& caption() const { return caption_; }
    bool panelShown() const { return panelShown_; }
    const WishState& wish(Wish wish) const { return wishes_[index(wish)]; }
    // Where the wish stands: its corner and the size of its text (measured once, when first asked).
    Rect wishPlace(Wish wish) const;
    bool wishMade(Wish w) const { return wishMade(wish(w)); }
    // The wish that has the keyboard's focus, if any.
    std::optional<Wish> focusedWish() const;
    // Whether `wish` is drawn with the focus mark: it has the focus and a key has been used.
    bool focusMarkOn(Wish wish) const { return keyboardUsed_ && focusedWish() == wish; }
    bool keyboardUsed() const { return keyboardUsed_; }
    // What a screen reader reads as the wish's description.
    std::string wishDescription(Wish wish) const;
    // The scene as the player sees it.
    Narration::Scene scene() const;
    int timerInterval() const { return interval_; }
    bool timerEnabled() const { return enabled_; }
    // The front end's timer is ticking.
    bool timerRunning() const { return running_; }
    bool reportOpen() const { return reportOpen_; }

    // ---- the view the game acts through (the form's properties, as the game sets them)
    void loadPicture(const std::string& path) override;
    void repaintPicture() override;
    void setWishVisible(Wish wish, bool visible) override;
    void setWishPlace(Wish wish, int left, int top) override;
    Colour wishColour(Wish wish) const override { return this->wish(wish).colour; }
    void setWishColour(Wish wish, Colour colour) override;
    void setCaption(const std::string& text) override;
    // A value that differs from the current one starts the period afresh; the same value
    // changes nothing; an interval of 0 never ticks.
    void setTimerInterval(int milliseconds) override;
    void setTimerEnabled(bool enabled) override;
    void hideTitlePanel() override;

private:
    static std::size_t index(Wish wish) { return static_cast<std::size_t>(wish); }
    static bool wishMade(const WishState& wish) { return isMade(wish.colour); }

    // A wish as the click rule and the keyboard's focus see it.
    ClickTracker::Control wishClicks(Wish wish);
    KeyboardFocus::Control wishFocus(Wish wish);
    void clickWish(Wish wish);
    void restartTimer();
    void redrawWish(Wish wish);
    void report(const std::string& text);
    void askSoon();
    void noteKeyboard();
    // Runs a change of the keyboard's focus among the wishes, then redraws the focus mark and
    // tells screen readers where the focus went, with the words for the change.
    void moveFocus(const std::function<void()>& move);
    // After input that may have shown or hidden the wishes: the focus follows them.
    void followWishes();
    // Tells screen readers what changed; `focusTo` is the wish about to take the focus with it.
    void tell(std::optional<Wish> focusTo);

    FrontEnd& frontEnd_;
    std::array<WishState, WishCount> wishes_;
    mutable std::optional<Size> wishSize_;
    std::string caption_;
    bool panelShown_ = true;
    int interval_ = StartInterval;
    bool enabled_ = false;
    bool running_ = false;
    bool keyboardUsed_ = false;
    bool endRequested_ = false;
    bool soonAsked_ = false;
    bool narrationDue_ = false;
    std::optional<std::string> reportDue_;
    bool reportOpen_ = false;
    Game game_;
    ClickTracker clicks_;
    KeyboardFocus focus_; // among the wishes, once the title panel is gone
    Announcements announcements_;
};

} // namespace kisera
