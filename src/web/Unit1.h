// The main window on the page: the form's front end, carried out by the DOM through kisera.js.
#pragma once

#include "Form.h"
#include "FormTimer.h"
#include "FrontEnd.h"
#include "MusicPlayer.h"

#include <optional>
#include <string>

class TForm1 : public kisera::FrontEnd {
public:
    TForm1() : form_(*this) {}

    kisera::Form& form() { return form_; }

    // Start-up (FormCreate), then the window appears, or at the 20th start the program ends.
    // May wait (a greeting, the counter's storage): the page goes on meanwhile.
    void start();
    // The close box or Ctrl+Q: FormClose, then the window goes and the program ends (FormDestroy).
    void close();
    // The song's open has an outcome that nothing waited for.
    void songNews();

    // The front end the form acts through.
    void loadPicture(const std::string& path) override;
    void redraw(kisera::Rect place, bool now) override;
    bool drawn() const override { return shown_; }
    kisera::Size wishSize() override;
    void setCaption(const std::string& text) override;
    void hidePanel() override;
    bool windowHasFocus() const override;
    void showFocusMark() override;
    void closeWindow() override { close(); }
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
    void drawWish(kisera::Wish wish);
    void end();

    kisera::FormTimer Timer;
    kisera::MusicPlayer MediaPlayer;
    bool shown_ = false;
    bool ended_ = false;
    kisera::Form form_; // acts through everything above
};

// The one window.
extern TForm1 Form1;
