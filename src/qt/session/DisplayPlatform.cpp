// Which of Qt's platform plugins the program asks for.
#include "session/DisplayPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>

#include <wayland-client.h>

#include <cstring>

namespace kisera {

namespace {

// Only where Qt would try Wayland first with an X display to fall back on does the Wayland
// side decide anything.
bool waylandDecides(const DisplayPlatform::Situation& situation)
{
    return !situation.platformSet && situation.waylandSession && situation.xDisplay;
}

bool hasWaylandPlugin()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        // A plain prefix test: a name filter would compile a regular expression for it.
        const QStringList plugins = QDir(folder + QStringLiteral("/platforms")).entryList(QDir::Files);
        for (const QString& plugin : plugins) {
            if (plugin.startsWith(QLatin1String("libqwayland")))
                return true;
        }
    }
    return false;
}

// Whether the compositor at WAYLAND_DISPLAY announces a decoration manager among its globals.
// No compositor to reach counts as none: Qt would fail there too and the X display is tried.
bool compositorDrawsFrames()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    bool frames = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0 ||
                std::strcmp(interface, "org_kde_kwin_server_decoration_manager") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &frames);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return frames;
}

} // namespace

QString DisplayPlatform::choose(const Situation& situation)
{
    if (!waylandDecides(situation) || (situation.waylandPlugin && situation.serverFrames))
        return {};
    return QStringLiteral("xcb");
}

DisplayPlatform::Situation DisplayPlatform::current()
{
    Situation situation;
    situation.platformSet =
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION");
    situation.waylandSession = qgetenv("XDG_SESSION_TYPE") == "wayland";
    situation.xDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The plugin folders and the compositor are asked only where they decide the choice: this
    // runs on every start, before the window.
    if (!waylandDecides(situation))
        return situation;
    situation.waylandPlugin = hasWaylandPlugin();
    if (situation.waylandPlugin)
        situation.serverFrames = compositorDrawsFrames();
    return situation;
}

} // namespace kisera
