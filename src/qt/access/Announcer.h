// How the night's words reach a listening player through Qt's accessibility, and the window's name and focus as told.
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace kisera {

// Carries out on Qt's accessibility what the form decides to say: words with a wish go in its
// description (the form's, told by the window); words of their own in one of three notifications,
// which a screen reader speaks as they show.
class Announcer {
public:
    static constexpr std::size_t Notifications = 3;
    // Qt 6.8 tells a screen reader the window's new name as text, and Orca says it at once: a
    // notification would only say the clear again, ahead of it.
    static constexpr bool CaptionSaysClear = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    // `host` draws the wishes; its windowless controls number the notifications from
    // `firstNotification`.
    Announcer(QWidget& host, std::size_t firstNotification);

    // Words said on their own (UTF-8).
    void say(const std::string& words);
    // What notification `i` says; empty while it is hidden.
    QString notification(std::size_t i) const { return said_[i]; }

    // Runs `change` without telling assistive technology that `window` takes the focus: when the
    // title panel goes, the window's name would be said before the first wish, and delay it.
    static void withoutWindowFocus(QWidget& window, const std::function<void()>& change);

    // Gives `window` the title and tells assistive technology its new name once. Qt 6.8 tells it
    // itself; Qt 6.4 and 6.11 tell nothing of a new title, and a screen reader would not hear of
    // "クリア!": there the name change is sent here.
    static void retitle(QWidget& window, const QString& title);

private:
    QWidget& host_;
    std::size_t firstNotification_;
    std::array<QString, Notifications> said_; // the newest at nextSaid_
    std::size_t nextSaid_ = 0;
};

} // namespace kisera
