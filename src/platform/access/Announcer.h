// What a player who listens is told as a night goes on: the words, when, and through what.
#pragma once

#include "Game.h"
#include "Narration.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace kisera {

// Told the scene after every event that may change it, it says what changed once (Narration),
// through the quickest way a screen reader has: with the wish that takes the focus in the same
// change, as that wish's description, which a screen reader reads right after its name and role,
// so that nothing queued between them delays the words; otherwise through one of three
// notifications, which a screen reader speaks as they show.
class Announcer {
public:
    static constexpr std::size_t Notifications = 3;

    // Open JTalk's pace at a screen reader's usual rate, fitted to its own speech of the program's
    // texts (docs/ACCESSIBILITY.md): a fixed part for each utterance, one per mora and one per pause.
    static constexpr int VoiceFixedMs = 944;
    static constexpr double VoicePerMoraMs = 117.8;
    static constexpr int VoicePerPauseMs = 494;
    // From a text's reaching the speech server to its sound's end, beyond the sound itself: the
    // voice's synthesis and the sound server (measured, docs/ACCESSIBILITY.md).
    static constexpr int VoiceLatencyMs = 250;
    // What a listening player needs to act: a reaction after the words, and a gap between presses.
    static constexpr int ReactionMs = 500;
    static constexpr int KeyGapMs = 400;
    // What a busy machine may add to all of it.
    static constexpr int SlackMs = 1000;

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

    // The pace of a night followed by ear: its wishes stand as long as a Japanese voice takes to
    // say what brings the first wish (what is still being said as the star comes: the panel's key,
    // or the window and the star before gone; then the wish, its role and the star), the player's
    // reaction and three presses, and what follows the last press (its key, the notification
    // saying every wish is made), so that the clear is said as it comes.
    static Pace gentlePace();
    // How long the voice takes to say `words`, each a text of text::Readings, in one utterance
    // with a pause between them.
    static int voiceMs(std::initializer_list<std::string_view> words);

private:
    void notifyWish(std::size_t wish, QAccessible::Event event) const;

    QWidget& host_;
    std::size_t firstWish_;
    std::size_t firstNotification_;
    Narration narration_;
    std::optional<std::size_t> newsWish_; // the wish that took the focus with words
    QString news_;
    std::array<QString, Notifications> said_; // the newest at nextSaid_
    std::size_t nextSaid_ = 0;
};

} // namespace kisera
