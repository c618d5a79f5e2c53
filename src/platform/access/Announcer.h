// What a player who listens is told as a night goes on: the words, when, and through what.
#pragma once

#include "Game.h"
#include "Announcements.h"
#include "Narration.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace kisera {

// Carries out on Qt's accessibility what Announcements decides: words with a wish go in its
// description; words of their own in one of three notifications, which a screen reader speaks
// as they show.
class Announcer {
public:
    static constexpr std::size_t Notifications = 3;

    // `host` draws the wishes; its windowless controls number the wishes from `firstWish` and the
    // notifications from `firstNotification`.
    Announcer(QWidget& host, std::size_t firstWish, std::size_t firstNotification);

    // The scene after an event. `focusTo` is the wish (0 to 2) about to be told to take the focus
    // with this change, if any: the words go with it. Call before that focus event.
    void tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo);

    // Wish `wish`'s description: "かなえた" once made, else the words it took the focus with.
    QString wishDescription(std::size_t wish, bool made) const;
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
    void notifyWish(std::size_t wish, QAccessible::Event event) const;

    QWidget& host_;
    std::size_t firstWish_;
    std::size_t firstNotification_;
    Announcements announcements_;
    std::array<QString, Notifications> said_; // the newest at nextSaid_
    std::size_t nextSaid_ = 0;
};

} // namespace kisera
