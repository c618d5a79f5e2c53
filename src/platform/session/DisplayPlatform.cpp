// Which of Qt's platform plugins the program asks for.
#include "session/DisplayPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>

namespace kisera {

namespace {

// Only where Qt would try Wayland first with an X display to fall back on does the Wayland
// plugin decide anything.
bool pluginDecides(const DisplayPlatform::Situation& situation)
{
    return !situation.platformSet && situation.waylandSession && situation.xDisplay;
}

} // namespace

QString DisplayPlatform::choose(const Situation& situation)
{
    if (!pluginDecides(situation) || situation.waylandPlugin)
        return {};
    return QStringLiteral("xcb");
}

DisplayPlatform::Situation DisplayPlatform::current()
{
    Situation situation;
    situation.platformSet = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    situation.waylandSession = qgetenv("XDG_SESSION_TYPE") == "wayland";
    situation.xDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The plugin folders are read only where the plugin decides the choice: this runs on
    // every start, before the window.
    if (!pluginDecides(situation))
        return situation;
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        // A plain prefix test: a name filter would compile a regular expression for it.
        const QStringList plugins = QDir(folder + QStringLiteral("/platforms")).entryList(QDir::Files);
        for (const QString& plugin : plugins) {
            if (plugin.startsWith(QLatin1String("libqwayland"))) {
                situation.waylandPlugin = true;
                return situation;
            }
        }
    }
    return situation;
}

} // namespace kisera
