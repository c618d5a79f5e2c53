// The failure report.
#include "boxes/FailureReport.h"

#include "boxes/ModalBox.h"

#include <QCoreApplication>
#include <QTimer>

namespace kisera {

QString FailureReport::withFullStop(const QString& text)
{
    if (text.isEmpty() || text.back() <= QChar('.'))
        return text;
    return text + QLatin1Char('.');
}

void FailureReport::show(const std::string& text)
{
    if (open_)
        return;
    open_ = true;
    ModalBox::show(QMessageBox::Critical, withFullStop(QString::fromStdString(text)));
    open_ = false;
}

void FailureReport::showLater(const std::string& text)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { show(text); });
}

} // namespace kisera
