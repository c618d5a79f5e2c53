// What a player who listens is told as a night goes on.
#include "access/Announcer.h"

#include "SpokenText.h"
#include "Texts.h"
#include "access/HostAccessible.h"

#include <QAccessible>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kisera {

namespace {

QWidget* quietWindow = nullptr;
QAccessible::UpdateHandler otherHandler = nullptr;
QWidget* retitledWindow = nullptr;
bool nameTold = false;

// Tells `event` as if no handler were installed, then puts `self` back.
void passOn(QAccessibleEvent* event, QAccessible::UpdateHandler self)
{
    QAccessible::installUpdateHandler(otherHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

// Runs `change` with `handler` seeing every event assistive technology would be told; the
// handler installed before is back afterwards, whatever `change` does.
void whileWatching(QAccessible::UpdateHandler handler, const std::function<void()>& change)
{
    otherHandler = QAccessible::installUpdateHandler(handler);
    struct Restore {
        ~Restore() { QAccessible::installUpdateHandler(otherHandler); }
    } restore;
    change();
}

// Passes every event on, except the quiet window's focus.
void withoutQuietWindowFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() == quietWindow)
        return;
    passOn(event, withoutQuietWindowFocus);
}

// Passes every event on, noting whether the retitled window's new name went by.
void notingNameChange(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged && event->object() == retitledWindow)
        nameTold = true;
    passOn(event, notingNameChange);
}

// Morae and pauses of a reading in katakana: every kana but the small ones (which join the one
// before) is a mora; 、 is a pause.
struct Count {
    int morae = 0;
    int pauses = 0;
};

Count count(std::string_view kana)
{
    static const QString small = QStringLiteral("ャュョァィゥェォヮ");
    Count counted;
    for (QChar c : QString::fromUtf8(kana.data(), static_cast<qsizetype>(kana.size()))) {
        if (c == QChar(u'、'))
            ++counted.pauses;
        else if (!small.contains(c))
            ++counted.morae;
    }
    return counted;
}

} // namespace

Announcer::Announcer(QWidget& host, std::size_t firstWish, std::size_t firstNotification)
    : host_(host), firstWish_(firstWish), firstNotification_(firstNotification)
{
}

void Announcer::notifyWish(std::size_t wish, QAccessible::Event event) const
{
    HostAccessible::notify(&host_, firstWish_ + wish, event);
}

void Announcer::tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo)
{
    auto words = narration_.look(scene);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 tells a screen reader the window's new name as text, and Orca says it at once: the
    // notification would only say the clear again, ahead of it.
    if (words && scene.cleared && !scene.starUp)
        words.reset();
#endif
    if (words)
        words = SpokenText::lastWords(*words);
    // Words a wish took the focus with hold while it keeps the focus and nothing newer is said.
    if (newsWish_ && (words || (focusTo && focusTo != newsWish_) || !scene.starUp)) {
        const std::size_t old = *std::exchange(newsWish_, std::nullopt);
        news_.clear();
        notifyWish(old, QAccessible::DescriptionChanged);
    }
    if (!words)
        return;
    if (focusTo) {
        newsWish_ = focusTo;
        news_ = QString::fromStdString(*words);
        // Told before the focus moves: a screen reader may read it from what it was last told.
        notifyWish(*focusTo, QAccessible::DescriptionChanged);
        return;
    }
    // Each in the next notification, round and round: Orca 48 drops an event when a later one of
    // the same kind for the same object waits behind it, and so said only the last of words that
    // came close together through one notification.
    nextSaid_ = (nextSaid_ + 1) % said_.size();
    said_[nextSaid_] = QString::fromStdString(*words);
    const std::size_t index = firstNotification_ + nextSaid_;
    // The new words first: the accessibility library keeps the last ones it was told of, and a
    // screen reader may read them from there (Orca 48 does).
    HostAccessible::notify(&host_, index, QAccessible::DescriptionChanged);
    HostAccessible::notify(&host_, index, QAccessible::ObjectShow);
}

QString Announcer::wishDescription(std::size_t wish, bool made) const
{
    if (made)
        return QString::fromStdString(SpokenText::lastWords(text::WishMade));
    return newsWish_ == wish ? news_ : QString();
}

void Announcer::withoutWindowFocus(QWidget& window, const std::function<void()>& change)
{
    quietWindow = &window;
    whileWatching(withoutQuietWindowFocus, change);
    quietWindow = nullptr;
}

void Announcer::retitle(QWidget& window, const QString& title)
{
    retitledWindow = &window;
    nameTold = false;
    whileWatching(notingNameChange, [&window, &title] { window.setWindowTitle(title); });
    retitledWindow = nullptr;
    if (!nameTold) {
        QAccessibleEvent changed(&window, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

int Announcer::voiceMs(std::initializer_list<std::string_view> words)
{
    Count total;
    for (std::string_view word : words) {
        const std::string said = SpokenText::of(word);
        const auto found = std::find_if(std::begin(text::Readings), std::end(text::Readings),
                                        [&said](const text::Reading& r) { return r.said == said; });
        if (found == std::end(text::Readings))
            throw std::logic_error("no reading for " + said);
        const Count counted = count(found->kana);
        total.morae += counted.morae;
        total.pauses += counted.pauses;
    }
    total.pauses += static_cast<int>(words.size()) - 1;
    return VoiceFixedMs + static_cast<int>(std::lround(VoicePerMoraMs * total.morae)) + VoicePerPauseMs * total.pauses;
}

Pace Announcer::gentlePace()
{
    // As a screen reader (Orca) says them, each line one utterance: it says a control's
    // description, and a notification's text, as an utterance of their own, and ends its own
    // words with a full stop, which the voice reads out; the program's end with a pause instead.
    const std::string star = text::starArrived(WishCount);
    const std::string allMade = text::wishMade(0);
    // A later star may come as soon as the one before has gone, while the window's name and the
    // star gone are still being said: they come before its words instead of the key's name.
    const int starGone = VoiceLatencyMs * 3 + voiceMs({text::FormCaption, "フレーム", "ピリオド"}) +
                         voiceMs({"通知", "ピリオド"}) + voiceMs({text::StarGone});
    const int before = std::max(VoiceLatencyMs + voiceMs({"return"}), starGone);
    const int wishWords = VoiceLatencyMs * 2 + voiceMs({text::WishCaption, "プッシュボタン", "ピリオド"}) + voiceMs({star});
    const int player = ReactionMs + 2 * KeyGapMs;
    const int lastPress = VoiceLatencyMs * 3 + voiceMs({"return"}) + voiceMs({"通知", "ピリオド"}) +
                          voiceMs({allMade});
    return Pace{before + wishWords + player + lastPress + SlackMs};
}

} // namespace kisera
