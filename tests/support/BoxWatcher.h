// Watches for the program's modal boxes, records what they say and dismisses them.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

namespace kisera::test {

class BoxWatcher : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool otherWindowShown; // whether any top-level window but a box was visible then
    };

    // Dismisses each box with its OK button `keepOpenMs` after it appeared.
    explicit BoxWatcher(int keepOpenMs = 0);

    std::vector<Seen> seen;
    int mostOpenAtOnce = 0;

    std::vector<QString> texts() const;
    void setKeepOpen(int milliseconds) { keepOpenMs_ = milliseconds; }
    // Forgets what was seen so far.
    void reset();

private:
    void poll();

    int keepOpenMs_;
    QTimer timer_;
    std::vector<QPointer<QMessageBox>> known_;
};

} // namespace kisera::test
