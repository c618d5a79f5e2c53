// Watches for the program's modal boxes.
#include "BoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

namespace kisera::test {

// Polling runs on the event loop, so it goes on inside the nested loop of a modal box.
BoxWatcher::BoxWatcher(int keepOpenMs) : keepOpenMs_(keepOpenMs)
{
    connect(&timer_, &QTimer::timeout, this, &BoxWatcher::poll);
    timer_.start(5);
}

std::vector<QString> BoxWatcher::texts() const
{
    std::vector<QString> out;
    for (const Seen& s : seen)
        out.push_back(s.text);
    return out;
}

void BoxWatcher::reset()
{
    // The known boxes are kept: one still open is not recorded a second time.
    seen.clear();
    mostOpenAtOnce = 0;
}

void BoxWatcher::poll()
{
    known_.erase(std::remove_if(known_.begin(), known_.end(), [](const auto& p) { return p.isNull(); }),
                 known_.end());
    int open = 0;
    bool otherShown = false;
    // A full pass comes first, so that otherShown does not depend on where a box stands in the
    // widget list.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!widget->isVisible())
            continue;
        if (!box) {
            otherShown = true;
            continue;
        }
        ++open;
    }
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        // A box is recorded once in its lifetime, even if it is hidden and shown again.
        if (std::any_of(known_.begin(), known_.end(), [box](const auto& p) { return p == box; }))
            continue;
        known_.emplace_back(box);
        seen.push_back({box->windowTitle(), box->text(), box->icon(), otherShown});
        // The box may be destroyed before the timer fires; the guard is then null and nothing is
        // clicked.
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(keepOpenMs_, this, [guard] {
            if (guard && guard->button(QMessageBox::Ok))
                guard->button(QMessageBox::Ok)->click();
        });
    }
}

} // namespace kisera::test
