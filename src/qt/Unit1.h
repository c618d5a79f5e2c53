// The main window on Qt: the form's front end, its controls, and the platform's events put in the form's terms.
#pragma once

#include "access/Announcer.h"
#include "access/WindowlessHost.h"
#include "controls/FormTimer.h"
#include "controls/ImageControl.h"
#include "controls/LabelControl.h"
#include "controls/TitlePanel.h"
#include "Form.h"
#include "FrontEnd.h"
#include "sound/MusicPlayer.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class TForm1 : public QWidget, public kisera::FrontEnd, public kisera::WindowlessHost {
public:
    // Creating the window runs start-up (FormCreate) before it is first shown.
    TForm1();
    // Destroying it runs FormDestroy.
    ~TForm1() override;

    kisera::Form& form() { return form_; }
    const kisera::Form& form() const { return form_; }
    const kisera::FormTimer& timer() const { return Timer; }
    const kisera::ImageControl& picture() const { return Image1; }
    const QWidget& titlePanel() const { return *Panel1; }
    const kisera::MusicPlayer& music() const { return MediaPlayer; }
    // Where a wish stands in the window.
    QRect wishPlace(kisera::Wish wish) const;

    // The picture, the three wishes and the announcements, as assistive technology sees them.
    std::vector<kisera::WindowlessAccessible::Description> windowlessControls() override;

    // The front end the form acts through.
    void loadPicture(const std::string& path) override;
    void redraw(kisera::Rect place, bool now) override;
    bool drawn() const override { return isVisible(); }
    kisera::Size wishSize() override;
    void setCaption(const std::string& text) override;
    void hidePanel() override;
    bool windowHasFocus() const override { return hasFocus(); }
    void showFocusMark() override;
    void closeWindow() override { close(); }
    kisera::Ticker& ticker() override { return Timer; }
    void showBox(BoxIcon icon, const std::string& text) override;
    kisera::Song& song() override { return MediaPlayer; }
    void awaitSong() override;
    void soon() override;
    bool captionSaysClear() const override { return kisera::Announcer::CaptionSaysClear; }
    void tellWishShown(kisera::Wish wish, bool shown) override;
    void tellWishState(kisera::Wish wish) override;
    void tellDescription(kisera::Wish wish) override;
    void tellNotice(const std::string& words) override { announcer_.say(words); }
    void tellFocus(std::optional<kisera::Wish> wish) override;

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
    // The window's first paint (or a greeting standing in for it): what it did not wait for follows.
    void windowIsUp();

    kisera::ImageControl Image1;
    kisera::FormTimer Timer;
    kisera::LabelControl wishLabel_; // draws each of the three wishes where the form has it
    kisera::TitlePanel* Panel1;     // a child window, owned by the form
    kisera::MusicPlayer MediaPlayer;
    kisera::Announcer announcer_;
    bool windowUp_ = false;
    kisera::Form form_; // acts through everything above
};

// The one window.
extern TForm1* Form1;
