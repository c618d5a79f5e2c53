// The main window on the Windows API: its controls, their event wiring, and the view the game acts through.
#pragma once

#include "controls/ClickTracker.h"
#include "controls/FormTimer.h"
#include "controls/PictureImage.h"
#include "controls/TitlePanel.h"
#include "controls/WishLabel.h"
#include "Game.h"
#include "GameView.h"
#include "sound/MusicPlayer.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

class TForm1 : public kisera::GameView {
public:
    static constexpr int ClientWidth = 183;
    static constexpr int ClientHeight = 161;
    static constexpr int PictureHeight = 145;
    static constexpr int StartInterval = 180;
    static inline const std::string MusicFile = ".\\dat\\rezizidaz.mp3";
    static constexpr const wchar_t* ClassName = L"TForm1";

    // Creates the window hidden, at the screen's corner, and runs start-up (FormCreate) before it
    // is first shown.
    TForm1();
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
    void Panel1Click();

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
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
    kisera::WishLabel& label(kisera::Wish wish) { return *wishes_[static_cast<std::size_t>(wish)]; }
    const kisera::WishLabel& label(kisera::Wish wish) const { return *wishes_[static_cast<std::size_t>(wish)]; }
    void invalidate(const RECT& place) const;
    kisera::ClickTracker::Control wishControl(kisera::Wish wish);

    HWND window_;
    HFONT wishFont_;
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
    bool endRequested_ = false;
};

// The one window.
extern TForm1* Form1;
