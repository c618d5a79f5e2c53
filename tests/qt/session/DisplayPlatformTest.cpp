// The platform the program asks Qt for: X11 only where Wayland would miss its plugin or its frame.
#include "session/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace kisera {
namespace {

TEST(DisplayPlatform, AsksForX11OnlyWhenWaylandWouldBeTriedWithoutItsPluginOrAFrame)
{
    struct Case {
        const char* name;
        // Filled by position in the rows below: Qt's environment decides, Wayland session, plugin
        // present, X display present, frames drawn by the desktop. Reordering the members of
        // Situation would change what the rows mean.
        DisplayPlatform::Situation situation;
        const char* chosen;
    };
    // Some rows differ in one flag, to pin that flag's effect: the third expects xcb, and setting
    // frames (second), clearing the X display (fourth) or setting the environment flag (sixth)
    // each turns that answer away.
    const Case cases[] = {
        {"Wayland session, no plugin, X display", {false, true, false, true, false}, "xcb"},
        {"Wayland session with the plugin, frames drawn by the desktop: native", {false, true, true, true, true}, ""},
        {"Wayland session with the plugin, no frames (GNOME): XWayland", {false, true, true, true, false}, "xcb"},
        {"no frames and no X display: native, Qt's own frame", {false, true, true, false, false}, ""},
        {"Wayland session, no plugin, no X display: Qt's own message", {false, true, false, false, false}, ""},
        {"Qt's environment decides (platform or decoration set)", {true, true, true, true, false}, ""},
        {"X11 session", {false, false, false, true, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT, not ASSERT, so one failing row does not hide the rest.
        EXPECT_EQ(DisplayPlatform::choose(c.situation), QString::fromLatin1(c.chosen));
    }
}

} // namespace
} // namespace kisera
