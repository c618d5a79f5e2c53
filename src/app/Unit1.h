// The main window: its controls, their event wiring, and the view the game acts through.
#pragma once

#include "controls/ClickTracker.h"
#include "controls/FormTimer.h"
#include "Game.h"
#include "GameView.h"
#include "controls/ImageControl.h"
#include "KeyboardFocus.h"
#include "controls/LabelControl.h"
#include "sound/MusicPlayer.h"
#include "controls/TitlePanel.h"
#include "access/Announcer.h"
#include "access/WindowlessHost.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TForm1 : public QWidget, public kisera::GameView, public kisera::WindowlessHost {
public:
    static constexpr int ClientWidth = 183;
    static constexpr int ClientHeight = 161;
    static constexpr int PictureHeight = 145;
    static constexpr int StartInterval = 180;
    static inline const std::string MusicFile = ".\\dat\\rezizidaz.mp3";

    // Creating the window runs start-up (FormCreate) before it is first shown.
    TForm1();
    // Destroying it runs FormDestroy.
    ~TForm1() override;

    // Start-up asked for the program to end without showing the window.
    bool endRequested() const { return endRequested_; }
    const kisera::Game& game() const { return game_; }
    const kisera::FormTimer& timer() const { return Timer; }
    const kisera::LabelControl& wishLabel(kisera::Wish wish) const
    {
        return *wishes_[static_cast<std::size_t>(wish)];
    }
    const kisera::ImageControl& picture() const { return Image1; }
    const QWidget& titlePanel() const { return *Panel1; }
    const kisera::MusicPlayer& music() const { return MediaPlayer; }
    // The wish that has the keyboard focus, if any.
    std::optional<kisera::Wish> focusedWish() const;

    // The event handlers.
    void TimerTimer();
    void FormCreate();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Image1Click();
    void FormClose();
    void FormDestroy();
    void Panel1Click(kisera::Pace pace = kisera::Pace::asDrawn());

    // The view the game acts through.
    void loadPicture(const std::string& path) override;
    void repaintPicture() override;
    void setWishVisible(kisera::Wish wish, bool visible) override;
    void setWishPlace(kisera::Wish wish, int left, int top) override;
    kisera::Colour wishColour(kisera::Wish wish) const override;
    void setWishColour(kisera::Wish wish, kisera::Colour colour) override;
    void setCaption(const std::string& text) override;
    void setTimerInterval(int milliseconds) override;
    void setTimerEnabled(bool enabled) override;
    void hideTitlePanel() override;

    // The picture, the three wishes and the announcements, as assistive technology sees them.
    std::vector<kisera::WindowlessAccessible::Description> windowlessControls() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kisera::LabelControl& label(kisera::Wish wish) { return *wishes_[static_cast<std::size_t>(wish)]; }
    void updateWish(const kisera::LabelControl& wish);
    // Runs a change of the keyboard focus, then repaints the focus mark and tells assistive
    // technology where the focus went.
    void moveFocus(const std::function<void()>& move);
    // After a handler that may have shown or hidden the wishes: the focus follows them.
    void followWishes();
    // Once the current event is done: tells assistive technology what the player would see changed.
    void narrateSoon();
    // The scene as the player sees it, for the announcements.
    kisera::Narration::Scene scene() const;
    void keyboardUsed();
    // The window's first paint (or a greeting standing in for it): what it did not wait for follows.
    void windowIsUp();
    bool wishHasFocus(kisera::Wish wish) const;
    bool wishMade(kisera::Wish wish) const;
    // A wish as the mouse, the keyboard and assistive technology see it: its place, whether it
    // is shown, and its click handler run through the event boundary.
    kisera::WindowlessControl wishControl(kisera::Wish wish);
    // The same wish as the keyboard's focus sees it.
    kisera::KeyboardFocus::Control focusControl(kisera::Wish wish);

    kisera::ImageControl Image1;
    kisera::FormTimer Timer;
    kisera::LabelControl Label1;
    kisera::LabelControl Label2;
    kisera::LabelControl Label3;
    kisera::TitlePanel* Panel1; // a child window, owned by the form
    kisera::MusicPlayer MediaPlayer;

    // The wishes in the game's order, so that each is reached the same way.
    const std::array<kisera::LabelControl*, kisera::WishCount> wishes_{&Label1, &Label2, &Label3};
    kisera::Game game_;
    kisera::ClickTracker clicks_;
    kisera::KeyboardFocus focus_; // among the wishes, once the title panel is gone
    bool keyboardUsed_ = false;   // the focus mark shows from the first key on
    bool windowUp_ = false;
    kisera::Announcer announcer_;
    bool narrationDue_ = false;
    bool endRequested_ = false;
};

// The one window.
extern TForm1* Form1;
