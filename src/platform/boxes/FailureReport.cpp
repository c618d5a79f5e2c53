// The failure report.
#include "boxes/FailureReport.h"

#include "boxes/ModalBox.h"
#include "FailureText.h"

#include <QCoreApplication>
#include <QTimer>

namespace kisera {

// Keeps open_ set while the box runs its own event loop, from which handlers can call show again;
// showLater copies the text, which must outlive its caller.
void FailureReport::show(const std::string& text)
{
    if (open_)
        return;
    open_ = true;
    ModalBox::show(QMessageBox::Critical, QString::fromStdString(FailureText::withFullStop(text)));
    open_ = false;
}

void FailureReport::showLater(const std::string& text)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { show(text); });
}

} // namespace kisera
