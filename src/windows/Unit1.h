// The main window on the Windows API: the form's front end, its controls, and the system's messages put in the form's terms.
#pragma once

#include "access/AccessibleObject.h"
#include "access/Announcer.h"
#include "controls/Density.h"
#include "controls/FormTimer.h"
#include "controls/PictureImage.h"
#include "controls/TitlePanel.h"
#include "controls/WishLabel.h"
#include "Form.h"
#include "FrontEnd.h"
#include "sound/MusicPlayer.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm1 : public kisera::FrontEnd {
public:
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
    kisera::Form& form() { return form_; }
    const kisera::Form& form() const { return form_; }

    // The front end the form acts through.
    void loadPicture(const std::string& path) override;
    void redraw(kisera::Rect place, bool now) override;
    bool drawn() const override { return true; } // a hidden window takes its repaints when shown
    kisera::Size wishSize() override;
    void setCaption(const std::string& text) override;
    void hidePanel() override;
    bool windowHasFocus() const override;
    void showFocusMark() override;
    void closeWindow() override;
    kisera::Ticker& ticker() override { return Timer; }
    void showBox(BoxIcon icon, const std::string& text) override;
    kisera::Song& song() override { return MediaPlayer; }
    void awaitSong() override;
    void soon() override;
    void tellWishShown(kisera::Wish wish, bool shown) override;
    void tellWishState(kisera::Wish wish) override;
    void tellDescription(kisera::Wish wish) override;
    void tellNotice(const std::string& words) override;
    void tellFocus(std::optional<kisera::Wish> wish) override;

private:
    static constexpr UINT AfterEventMessage = kisera::FormTimer::TickMessage + 1;
    static constexpr UINT SongOpenedMessage = kisera::FormTimer::TickMessage + 2;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
    // The caption bar's text as it stands.
    std::wstring caption() const;
    // The window and its controls at a (new) density: its size, keeping its top-left corner, the
    // fonts and the panel.
    void takeDensity(kisera::Density density);
    // What screen readers see of the window (MSAA).
    std::vector<kisera::AccessibleObject::Element> accessibleChildren();
    long accessibleState(kisera::Wish wish) const;

    HWND window_;
    kisera::Density density_;
    HFONT wishFont_;                // at 96 dpi: the wishes are measured in it
    HFONT wishPaintFont_ = nullptr; // at the window's density: they are drawn in it
    kisera::PictureImage Image1;
    kisera::FormTimer Timer;
    kisera::WishLabel wishLabel_; // draws each of the three wishes where the form has it
    std::unique_ptr<kisera::TitlePanel> Panel1; // a child window
    kisera::MusicPlayer MediaPlayer;
    kisera::Announcer announcer_;
    kisera::AccessibleObject* accessible_ = nullptr;
    kisera::Form form_; // acts through everything above
};

// The one window.
extern TForm1* Form1;
