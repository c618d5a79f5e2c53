// The window's rules, once for every front end.
#include "Form.h"

#include "Failure.h"
#include "FailureText.h"
#include "LaunchCounter.h"
#include "ListeningPace.h"
#include "Milestone.h"
#include "Texts.h"

#include <exception>
#include <new>
#include <utility>

namespace kisera {

Form::Form(FrontEnd& frontEnd)
    : frontEnd_(frontEnd),
      caption_(text::FormCaption),
      game_(*this),
      // From the bottom of the stack to the top: the picture, then the wishes.
      clicks_({
          {[] { return PicturePlace; }, [] { return true; }, [this] { run([this] { Image1Click(); }); }},
          wishClicks(Wish::Label1),
          wishClicks(Wish::Label2),
          wishClicks(Wish::Label3),
      }),
      // The game places Label1 left of Label2 and Label2 left of Label3: the focus goes left to right.
      focus_({wishFocus(Wish::Label1), wishFocus(Wish::Label2), wishFocus(Wish::Label3)})
{
    for (Wish w : AllWishes)
        wishes_[index(w)].at = FirstWishPlaces[index(w)];
}

ClickTracker::Control Form::wishClicks(Wish wish)
{
    return {[this, wish] { return wishPlace(wish); }, [this, wish] { return this->wish(wish).visible; },
            [this, wish] { clickWish(wish); }};
}

KeyboardFocus::Control Form::wishFocus(Wish wish)
{
    return {[this, wish] { return this->wish(wish).visible; }, [this, wish] { clickWish(wish); },
            [this, wish] { return wishMade(wish); }};
}

// ---- the event boundary

void Form::run(const std::function<void()>& handler, Report when)
{
    std::string text;
    try {
        handler();
        return;
    } catch (const Failure& failure) {
        text = failure.what();
    } catch (const std::bad_alloc&) {
        text = text::OutOfMemory;
    } catch (const std::exception&) {
        // Only our own failures carry a text meant for the player; "std::..." never is one.
        text = text::UnknownError;
    }
    if (when == Report::Now) {
        report(text);
        return;
    }
    if (!reportDue_ && !reportOpen_) {
        reportDue_ = std::move(text);
        askSoon();
    }
}

void Form::report(const std::string& text)
{
    // One report at a time: a picture that fails on every tick cannot pile them up.
    if (std::exchange(reportOpen_, true))
        return;
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{reportOpen_};
    frontEnd_.showBox(FrontEnd::BoxIcon::Error, FailureText::withFullStop(text));
}

void Form::askSoon()
{
    if (!std::exchange(soonAsked_, true))
        frontEnd_.soon();
}

void Form::afterEvent()
{
    soonAsked_ = false;
    // After the event that changed the scene has run to its end, and so after the focus has
    // moved: a screen reader cuts short what it was saying when the focus moves.
    if (std::exchange(narrationDue_, false))
        tell(std::nullopt);
    if (reportDue_) {
        const std::string text = std::move(*reportDue_);
        reportDue_.reset();
        report(text);
    }
}

// ---- input

void Form::create()
{
    run([this] { FormCreate(); });
}

void Form::close()
{
    run([this] { FormClose(); });
}

void Form::destroy()
{
    run([this] { FormDestroy(); });
}

void Form::tick()
{
    run([this] { TimerTimer(); }, Report::AfterEvent);
    followWishes();
}

void Form::press(Point at)
{
    clicks_.press(at);
}

void Form::release(Point at)
{
    clicks_.release(at);
    followWishes();
}

void Form::doubleClick()
{
    clicks_.doubleClick();
}

void Form::panelPressed(By by)
{
    if (by == By::Key)
        noteKeyboard();
    const Pace pace = by == By::Mouse ? Pace::asDrawn() : ListeningPace::gentle();
    run([this, pace] { Panel1Click(pace); });
    followWishes();
}

void Form::key(Key key)
{
    noteKeyboard();
    if (key == Key::Close) {
        frontEnd_.closeWindow();
        return;
    }
    // Until the panel is pressed it keeps the focus, and the wishes take no key.
    if (panelShown_)
        return;
    if (key == Key::Press)
        moveFocus([this] { focus_.press(); });
    else if (key == Key::Tab || key == Key::BackTab)
        moveFocus([this, key] { focus_.step(key == Key::Tab); });
}

void Form::pressWish(Wish wish)
{
    clickWish(wish);
    followWishes();
}

void Form::clickWish(Wish wish)
{
    static constexpr void (Form::*Clicks[WishCount])() = {&Form::Label1Click, &Form::Label2Click,
                                                          &Form::Label3Click};
    run([this, wish] { (this->*Clicks[index(wish)])(); });
}

// ---- the handlers

void Form::FormCreate()
{
    game_.initialise();
    const std::int32_t count = LaunchCounter().update();
    frontEnd_.song().setFileName(MusicFile);
    frontEnd_.song().open();
    frontEnd_.song().play();
    if (const auto milestone = Milestone::forCount(count)) {
        // The greeting waits for the song, so that it plays while the greeting stands.
        frontEnd_.awaitSong();
        frontEnd_.showBox(FrontEnd::BoxIcon::None, milestone->message);
        if (milestone->endsProgram)
            endRequested_ = true;
    }
}

void Form::FormClose()
{
    if (!game_.Cleared())
        return;
    frontEnd_.showBox(FrontEnd::BoxIcon::None, std::string(text::ClosingWish));
    frontEnd_.showBox(FrontEnd::BoxIcon::None, std::string(text::ClosingDawn));
}

void Form::FormDestroy()
{
    frontEnd_.song().stop();
    frontEnd_.song().close();
}

// ---- the game's view

void Form::loadPicture(const std::string& path)
{
    frontEnd_.loadPicture(path);
    frontEnd_.redraw(PicturePlace, false);
}

void Form::repaintPicture()
{
    frontEnd_.redraw(PicturePlace, true);
}

void Form::setWishVisible(Wish wish, bool visible)
{
    wishes_[index(wish)].visible = visible;
    redrawWish(wish);
    narrationDue_ = true;
    askSoon();
    frontEnd_.tellWishShown(wish, visible);
}

void Form::setWishPlace(Wish wish, int left, int top)
{
    redrawWish(wish);
    wishes_[index(wish)].at = {left, top};
    redrawWish(wish);
}

void Form::setWishColour(Wish wish, Colour colour)
{
    wishes_[index(wish)].colour = colour;
    redrawWish(wish);
    narrationDue_ = true;
    askSoon();
    frontEnd_.tellWishState(wish);
}

void Form::setCaption(const std::string& text)
{
    if (text == caption_)
        return; // the cleared game sets it on every tick: screen readers hear of it once
    caption_ = text;
    frontEnd_.setCaption(text);
}

void Form::setTimerInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    restartTimer();
}

void Form::setTimerEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restartTimer();
}

void Form::restartTimer()
{
    // A changed value starts the period afresh; an interval of 0 never ticks.
    frontEnd_.ticker().stop();
    running_ = false;
    if (!enabled_ || interval_ <= 0)
        return;
    frontEnd_.ticker().start(interval_);
    running_ = true;
}

void Form::hideTitlePanel()
{
    panelShown_ = false;
    frontEnd_.hidePanel();
}

void Form::redrawWish(Wish wish)
{
    // Before the window is shown there is nothing to draw anew, and no wish need be measured.
    if (frontEnd_.drawn())
        frontEnd_.redraw(wishPlace(wish), false);
}

// ---- what the front end draws and tells

Rect Form::wishPlace(Wish wish) const
{
    if (!wishSize_)
        wishSize_ = frontEnd_.wishSize();
    return Rect(this->wish(wish).at, *wishSize_);
}

std::optional<Wish> Form::focusedWish() const
{
    if (const auto i = focus_.current())
        return static_cast<Wish>(*i);
    return std::nullopt;
}

std::string Form::wishDescription(Wish wish) const
{
    return announcements_.wishDescription(index(wish), wishMade(wish));
}

Narration::Scene Form::scene() const
{
    Narration::Scene scene;
    for (const WishState& w : wishes_)
        if (w.visible) {
            scene.starUp = true;
            scene.wishesLeft += wishMade(w) ? 0 : 1;
        }
    scene.cleared = game_.Cleared();
    return scene;
}

// ---- the keyboard and screen readers

void Form::noteKeyboard()
{
    if (std::exchange(keyboardUsed_, true))
        return;
    frontEnd_.showFocusMark();
    if (const auto wish = focusedWish())
        redrawWish(*wish);
}

void Form::moveFocus(const std::function<void()>& move)
{
    const auto before = focusedWish();
    move();
    const auto after = focusedWish();
    if (before == after)
        return;
    for (const auto& wish : {before, after})
        if (wish)
            redrawWish(*wish);
    if (!frontEnd_.windowHasFocus())
        return;
    if (!after) {
        // The star has gone, and the focus is back with the window. A screen reader hears of it
        // when the star went without a clear: the next star's first wish is then a new focus to
        // it, which it says (it says nothing of a focus it believes it has). After a clear there
        // is no next star, and the window's name would only delay "クリア".
        if (!game_.Cleared())
            frontEnd_.tellFocus(std::nullopt);
        return;
    }
    // The words for this change go with the wish that takes the focus, told first.
    tell(after);
    frontEnd_.tellFocus(after);
}

void Form::followWishes()
{
    moveFocus([this] { focus_.follow(); });
}

void Form::tell(std::optional<Wish> focusTo)
{
    std::optional<std::size_t> to;
    if (focusTo)
        to = index(*focusTo);
    const Announcements::Told told = announcements_.tell(scene(), to, frontEnd_.captionSaysClear());
    if (told.dropped)
        frontEnd_.tellDescription(static_cast<Wish>(*told.dropped));
    // Told before the focus moves: a screen reader may read it from what it was last told.
    if (told.withWish)
        frontEnd_.tellDescription(static_cast<Wish>(*told.withWish));
    if (told.notice)
        frontEnd_.tellNotice(*told.notice);
}

} // namespace kisera
