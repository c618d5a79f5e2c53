// What a player who listens is told as a night goes on.
#include "access/Announcer.h"

#include "access/HostAccessible.h"

#include <QAccessible>

#include <functional>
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
    // Qt 6.8 tells a screen reader the window's new name as text, and Orca says it at once: the
    // notification would only say the clear again, ahead of it.
    const bool clearSaidByCaption = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    const Announcements::Told told = announcements_.tell(scene, focusTo, clearSaidByCaption);
    if (told.dropped)
        notifyWish(*told.dropped, QAccessible::DescriptionChanged);
    if (told.withWish) {
        // Told before the focus moves: a screen reader may read it from what it was last told.
        notifyWish(*told.withWish, QAccessible::DescriptionChanged);
        return;
    }
    if (!told.notice)
        return;
    // Each in the next notification, round and round: Orca 48 drops an event when a later one of
    // the same kind for the same object waits behind it, and so said only the last of words that
    // came close together through one notification.
    nextSaid_ = (nextSaid_ + 1) % said_.size();
    said_[nextSaid_] = QString::fromStdString(*told.notice);
    const std::size_t index = firstNotification_ + nextSaid_;
    // The new words first: the accessibility library keeps the last ones it was told of, and a
    // screen reader may read them from there (Orca 48 does).
    HostAccessible::notify(&host_, index, QAccessible::DescriptionChanged);
    HostAccessible::notify(&host_, index, QAccessible::ObjectShow);
}

QString Announcer::wishDescription(std::size_t wish, bool made) const
{
    return QString::fromStdString(announcements_.wishDescription(wish, made));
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

} // namespace kisera
