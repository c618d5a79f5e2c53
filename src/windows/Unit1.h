// The main window on the Windows API: its controls, their event wiring, and the view the game acts through.
#pragma once

#include "access/AccessibleObject.h"
#include "access/Announcer.h"
#include "controls/ClickTracker.h"
#include "controls/Density.h"
#include "controls/FormTimer.h"
#include "controls/PictureImage.h"
#include "controls/TitlePanel.h"
#include "controls/WishLabel.h"
#include "Game.h"
#include "GameView.h"
#include "KeyboardFocus.h"
#include "sound/MusicPlayer.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TForm1 : public kisera::GameView {
public:
    static constexpr int ClientWidth = 183;
    static constexpr int ClientHeight = 161;
    static constexpr int PictureHeight = 145;
    static constexpr int StartInterval = 180;
    static inline const std::string MusicFile = ".\\dat\\rezizidaz.mp3";
    static constexpr const wchar_t* ClassName = L"TForm1";

    // Screen readers' numbers for the window's accessible children (MSAA child ids).
    static constexpr long PanelChild = 1;
    static constexpr long PictureChild = 2;
    static constexpr long FirstWishChild = 3;
    static constexpr long NoticeChild = FirstWishChild + kisera::WishCount;

    // Creates the window hidden, at the screen's corner, owned by `owner` (the application's
    // window, whose taskbar button stands for it), and runs start-up (FormCreate) before it is
    // first shown.
    explicit TForm1(HWND owner);
    // Destroying it runs FormDestroy, after the window has gone from the screen.
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    // Start-up asked for the program to end without showing the window.
    bool endRequested() const { return endRequested_; }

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

private:
    static constexpr UINT NarrateMessage = kisera::FormTimer::TickMessage + 1;
    static constexpr UINT SongOpenedMessage = kisera::FormTimer::TickMessage + 2;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
    kisera::WishLabel& label(kisera::Wish wish) { return *wishes_[static_cast<std::size_t>(wish)]; }
    const kisera::WishLabel& label(kisera::Wish wish) const { return *wishes_[static_cast<std::size_t>(wish)]; }
    // The caption bar's text as it stands.
    std::wstring caption() const;
    // Repaints a place given at 96 dpi.
    void invalidate(const RECT& place) const;
    kisera::ClickTracker::Control wishControl(kisera::Wish wish);
    kisera::KeyboardFocus::Control focusControl(kisera::Wish wish);

    // The window and its controls at a (new) density: its size, keeping its top-left corner, the
    // fonts and the panel.
    void takeDensity(kisera::Density density);
    // Keys that reach the window (the panel passes on what it does not take).
    void key(WPARAM key, LPARAM flags);
    void keyboardUsed();
    // Runs a change of the keyboard focus among the wishes, then repaints the focus mark and
    // tells screen readers where the focus went, the words of the change with it.
    void moveFocus(const std::function<void()>& move);
    // After a handler that may have shown or hidden the wishes: the focus follows them.
    void followWishes();
    // Once the current message is done: tells screen readers what the player would see changed.
    void narrateSoon();
    kisera::Narration::Scene scene() const;
    bool wishMade(kisera::Wish wish) const;
    std::optional<kisera::Wish> focusedWish() const;
    // What screen readers see of the window (MSAA).
    std::vector<kisera::AccessibleObject::Element> accessibleChildren();
    long accessibleState(kisera::Wish wish) const;

    HWND window_;
    kisera::Density density_;
    HFONT wishFont_;             // at 96 dpi: the wishes are measured in it
    HFONT wishPaintFont_ = nullptr; // at the window's density: they are drawn in it
    kisera::PictureImage Image1;
    kisera::FormTimer Timer;
    kisera::WishLabel Label1;
    kisera::WishLabel Label2;
    kisera::WishLabel Label3;
    std::unique_ptr<kisera::TitlePanel> Panel1; // a child window
    kisera::MusicPlayer MediaPlayer;

    const std::array<kisera::WishLabel*, kisera::WishCount> wishes_{&Label1, &Label2, &Label3};
    kisera::Game game_;
    kisera::ClickTracker clicks_;
    kisera::KeyboardFocus focus_; // among the wishes, once the title panel is gone
    kisera::Announcer announcer_;
    kisera::AccessibleObject* accessible_ = nullptr;
    bool keyboardUsed_ = false; // the focus rectangle shows from the first key on
    bool narrationDue_ = false;
    bool endRequested_ = false;
};

// The one window.
extern TForm1* Form1;
