// The failure report: the error box that shows a failure's text.
#pragma once

#include <QString>

#include <string>

namespace kisera {

class FailureReport {
public:
    // Adds "." when the text is not empty and its last character sorts after "."
    // (compared as a UTF-16 code unit; any non-ASCII character does), so "...(0)" stays as it is.
    static QString withFullStop(const QString& text);

    // Shows the report now and waits for it to be dismissed. While one report is
    // open a further one is dropped, so a failure on every tick cannot pile them up.
    static void show(const std::string& text);

    // Shows the report once the current event handler has returned, so that the
    // handler (a timer tick, say) is over and ticks go on while the box is open.
    static void showLater(const std::string& text);

    // For the tests, which watch that reports never pile up.
    static bool isOpen() { return open_; }

private:
    static inline bool open_ = false;
};

} // namespace kisera
