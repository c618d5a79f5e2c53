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

Announcer::Announcer(QWidget& host, std::size_t firstNotification)
    : host_(host), firstNotification_(firstNotification)
{
}

void Announcer::say(const std::string& words)
{
    // Each in the next notification, round and round: Orca 48 drops an event when a later one of
    // the same kind for the same object waits behind it, and so said only the last of words that
    // came close together through one notification.
    nextSaid_ = (nextSaid_ + 1) % said_.size();
    said_[nextSaid_] = QString::fromStdString(words);
    const std::size_t index = firstNotification_ + nextSaid_;
    // The new words first: the accessibility library keeps the last ones it was told of, and a
    // screen reader may read them from there (Orca 48 does).
    HostAccessible::notify(&host_, index, QAccessible::DescriptionChanged);
    HostAccessible::notify(&host_, index, QAccessible::ObjectShow);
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
